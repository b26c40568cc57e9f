// The engine's rules for the catalogue file commands (engine/relation.h).
#include "engine/descriptors.h"
#include "engine/format.h"
#include "engine/lock.h"
#include "engine/open.h"

// These work on files the caller opened with the system's calls.

int rel_probe_file(HFILE file, std::string* reason) {
    std::uint8_t lock_byte = 0;
    int status = read_signature(system_file_access(), file, &lock_byte);
    if (status == RS_BAD_FORMAT && reason != nullptr) *reason = "it does not start with '('";
    if (status == RS_CANNOT_READ && reason != nullptr) *reason = "it is too short to be one";
    if (status != 0) return status;
    OpenRelation layout;
    status = read_descriptors(file, layout, reason);
    layout.file = HFILE_ERROR;  // the caller's, not the layout's
    return status;
}

int rel_clear_lock_byte(HFILE file, std::uint8_t& found) {
    std::uint8_t before = 0;
    const int status = update_lock_byte(system_file_access(), file, [&before](std::uint8_t& value) {
        before = value;
        value = 0;
        return true;
    });
    found = before;
    return status;
}

long rel_live_users(HFILE file) {
    return live_users(system_file_access(), file);
}
