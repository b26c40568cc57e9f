#include "engine/lock.h"

#include <thread>

#include "engine/format.h"
#include "engine/store.h"

int lock_byte_region(HFILE file, bool take) {
    int result = take ? file_lock_byte(file, HDR_LOCK_BYTE) : file_unlock_byte(file, HDR_LOCK_BYTE);
    return result == 0 ? 0 : -1;
}

int lock_byte_read(HFILE file, std::uint8_t& value) {
    return file_read_at(file, HDR_LOCK_BYTE, &value, 1) == 1 ? 0 : RS_CANNOT_READ;
}

int lock_byte_write(HFILE file, std::uint8_t value) {
    return file_write_at(file, HDR_LOCK_BYTE, &value, 1) == 1 ? 0 : RS_CANNOT_WRITE;
}

namespace {

// lock_byte of a relation: once an operation of the handle has mapped the
// file, through the mapping; before that, through the system. A poll learns
// the file's length afresh first, under the region lock, for the operation
// that follows it.
int relation_lock_byte_read(Relation& relation, std::uint8_t& value, bool learn_length) {
    if (relation.map.file != relation.file) return lock_byte_read(relation.file, value);
    if (learn_length) learn_file_length(relation);
    long got = file_map_read(relation.map, relation.file, HDR_LOCK_BYTE, &value, 1);
    return got == 1 ? 0 : RS_CANNOT_READ;
}

int relation_lock_byte_write(Relation& relation, std::uint8_t value) {
    if (relation.map.file != relation.file) return lock_byte_write(relation.file, value);
    long put = file_map_write(relation.map, relation.file, HDR_LOCK_BYTE, &value, 1);
    return put == 1 ? 0 : RS_CANNOT_WRITE;
}

// Polls LK_TEMP. Returns 0 with the region lock still held when the bit was
// found clear (after setting it when `take`), 1 when it stayed set, −1 on a
// failure kept in the relation.
int poll_temp_lock(Relation& relation, bool take) {
    for (int poll = 1;; ++poll) {
        if (lock_byte_region(relation.file, true) != 0) {
            set_fault(relation, RS_CANNOT_WRITE);
            return -1;
        }
        std::uint8_t value = 0;
        int status = relation_lock_byte_read(relation, value, true);
        if (status == 0 && (value & LK_TEMP) == 0) {
            if (take) status = relation_lock_byte_write(relation, value | LK_TEMP);
            if (status == 0) return 0;
        }
        lock_byte_region(relation.file, false);
        if (status != 0) {
            set_fault(relation, status);
            return -1;
        }
        if (poll >= TEMP_LOCK_POLLS) return 1;
        std::this_thread::sleep_for(TEMP_LOCK_PAUSE);
    }
}

}  // namespace

int temp_lock_acquire(Relation& relation, bool take) {
    int result = poll_temp_lock(relation, take);
    if (result == 0) lock_byte_region(relation.file, false);
    return result;
}

int temp_lock_release(Relation& relation) {
    int status = lock_byte_region(relation.file, true) == 0 ? 0 : RS_CANNOT_WRITE;
    std::uint8_t value = 0;
    if (status == 0) {
        status = relation_lock_byte_read(relation, value, false);
        if (status == 0) {
            status =
                relation_lock_byte_write(relation, value & static_cast<std::uint8_t>(~LK_TEMP));
        }
        lock_byte_region(relation.file, false);
    }
    if (status == 0) return 0;
    set_fault(relation, RS_CANNOT_WRITE);
    return -1;
}

int reader_lock_acquire(Relation& relation) {
    return poll_temp_lock(relation, false);
}

void reader_lock_release(Relation& relation) {
    lock_byte_region(relation.file, false);
}
