#include "catalogue/create_blast.h"

#include "engine/descriptors.h"
#include "engine/format.h"
#include "engine/lock.h"
#include "engine/relation.h"

namespace {

constexpr std::uint64_t LOCK_BYTE_OFFSET = 1;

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

CreateOutcome write_empty_catalogue(HFILE file, std::span<const std::uint8_t> image) {
    if (image.size() < SCHEMA_IMAGE_SIZE) return CreateOutcome::no_image;
    const long written = file_write_at(file, 0, image.data(), SCHEMA_IMAGE_SIZE);
    if (written != static_cast<long>(SCHEMA_IMAGE_SIZE)) return CreateOutcome::write_failed;
    return CreateOutcome::created;
}

BlastResult blast_catalogue(HFILE file, std::string_view name) {
    BlastResult result;
    std::uint8_t head[2] = {};
    std::string fault;
    // Held around the read and the write so that the report tells what was
    // cleared, not what an engine in another process changed in between.
    const bool guarded = lock_guard_take(file) == 0;
    const long read = file_read_at(file, 0, head, sizeof head);
    if (read < 0) {
        result.outcome = BlastOutcome::read_failed;
        result.report = quoted(name) + " could not be read; nothing was changed.\n";
    } else if (read >= 1 && head[0] != RELATION_SIGNATURE) {
        result.outcome = BlastOutcome::not_catalogue;
        result.status = RS_BAD_FORMAT;
        result.report = quoted(name) + " is not a catalogue (it does not start with '('); " +
                        "nothing was changed.\n";
    } else if (read < 2) {
        result.outcome = BlastOutcome::too_short;
        result.report = quoted(name) + " is too short to be a catalogue; nothing was changed.\n";
    } else if (Relation layout; read_descriptors(file, layout, &fault) != 0) {
        // The byte is written only into a file the engine would open: a text
        // that happens to start with '(' keeps its second character.
        result.outcome = BlastOutcome::not_catalogue;
        result.status = RS_BAD_FORMAT;
        result.report = quoted(name) + " is not a catalogue: " + fault + "; nothing was changed.\n";
    } else {
        result.lock_byte = head[1];
        const int users = head[1] & LK_USERS;
        result.report = quoted(name) + " had " + std::to_string(users) +
                        (users == 1 ? " user\n" : " users\n") + lock_text(head[1]);
        const std::uint8_t cleared = 0;
        if (file_write_at(file, LOCK_BYTE_OFFSET, &cleared, 1) == 1) {
            result.outcome = BlastOutcome::blasted;
            result.status = RS_OK;
            result.report += quoted(name) + " blasted successfully.\n";
        } else {
            result.outcome = BlastOutcome::write_failed;
            result.status = RS_CANNOT_WRITE;
            result.report += quoted(name) + " could not be written; its users and locks remain.\n";
        }
    }
    if (guarded) lock_guard_drop(file);
    return result;
}

long catalogue_users(HFILE file) {
    return live_users(file);
}

long catalogue_users(const char* name) {
    const HFILE file = file_open(name, OF_READ);
    if (file == HFILE_ERROR) return 0;
    const long users = live_users(file);
    file_close(file);
    return users;
}
