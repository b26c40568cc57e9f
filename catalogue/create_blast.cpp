#include "catalogue/create_blast.h"

#include "engine/relation.h"

namespace {

std::string quoted(std::string_view name) {
    return "'" + std::string(name) + "'";
}

// What the lock bits of the byte say, as the report words it.
const char* lock_text(std::uint8_t lock_byte) {
    const bool temp = lock_byte & LK_TEMP;
    const bool exclusive = lock_byte & LK_EXCLUSIVE;
    if (temp && exclusive) return ", a temp lock, and an exclusive lock\n";
    if (temp) return " and a temporary lock\n";
    if (exclusive) return " and an exclusive lock\n";
    return "";
}

}  // namespace

CreateOutcome write_empty_catalogue(HFILE file, std::span<const std::uint8_t> image,
                                    FileAccess& access) {
    if (image.size() < SCHEMA_IMAGE_SIZE) return CreateOutcome::no_image;
    const long written = access.write_at(file, 0, image.data(), SCHEMA_IMAGE_SIZE);
    if (written != static_cast<long>(SCHEMA_IMAGE_SIZE)) return CreateOutcome::write_failed;
    return CreateOutcome::created;
}

BlastResult blast_catalogue(HFILE file, std::string_view name) {
    BlastResult result;
    std::string fault;
    // The byte is written only into a file the engine would open: a text
    // that happens to start with '(' keeps its second character.
    result.status = rel_probe_file(file, &fault);
    if (result.status == RS_CANNOT_READ) {
        result.outcome = BlastOutcome::too_short;
        result.report = quoted(name) + " is too short to be a catalogue; nothing was changed.\n";
        return result;
    }
    if (result.status != RS_OK) {
        result.outcome = BlastOutcome::not_catalogue;
        result.report = quoted(name) + " is not a catalogue: " + fault + "; nothing was changed.\n";
        return result;
    }
    // Read and cleared in one step, so that the report tells what was
    // cleared, not what an engine in another process changed in between.
    result.status = rel_clear_lock_byte(file, result.lock_byte);
    if (result.status == RS_CANNOT_READ) {
        result.outcome = BlastOutcome::read_failed;
        result.report = quoted(name) + " could not be read; nothing was changed.\n";
        return result;
    }
    const int users = result.lock_byte & LK_USERS;
    result.report = quoted(name) + " had " + std::to_string(users) +
                    (users == 1 ? " user\n" : " users\n") + lock_text(result.lock_byte);
    if (result.status == RS_OK) {
        result.outcome = BlastOutcome::blasted;
        result.report += quoted(name) + " blasted successfully.\n";
    } else {
        result.outcome = BlastOutcome::write_failed;
        result.report += quoted(name) + " could not be written; its users and locks remain.\n";
    }
    return result;
}

long catalogue_users(HFILE file) {
    return rel_live_users(file);
}

long catalogue_users(const char* name) {
    const HFILE file = file_open(name, OF_READ);
    if (file == HFILE_ERROR) return 0;
    const long users = rel_live_users(file);
    file_close(file);
    return users;
}
