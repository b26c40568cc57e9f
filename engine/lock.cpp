#include "engine/lock.h"

#include <cerrno>

#include "engine/format.h"
#include "engine/store.h"

namespace {

std::chrono::milliseconds wait_limit = LOCK_WAIT_LIMIT;

LockDeadline deadline_from_now() {
    return std::chrono::steady_clock::now() + wait_limit;
}

// What a wait that did not get its lock tells the caller: 1 when the lock was
// still held at the deadline, −1 with `status` kept when the system refused.
int wait_failure(OpenRelation& relation, int status) {
    if (errno == EAGAIN) return 1;
    set_fault(relation, status);
    return -1;
}

// lock_byte of a relation: through its mapping once an operation has mapped
// the file, through the system before; either way other processes see it at once.
int relation_lock_byte_read(OpenRelation& relation, std::uint8_t& value) {
    if (relation.map.file != relation.file || file_map_broken(relation.map)) {
        return lock_byte_read(*relation.access, relation.file, value);
    }
    long got = file_map_read(relation.map, relation.file, HDR_LOCK_BYTE, &value, 1);
    return got == 1 ? 0 : RS_CANNOT_READ;
}

int relation_lock_byte_write(OpenRelation& relation, std::uint8_t value) {
    if (relation.map.file != relation.file || file_map_broken(relation.map)) {
        return lock_byte_write(*relation.access, relation.file, value);
    }
    long put = file_map_write(relation.map, relation.file, HDR_LOCK_BYTE, &value, 1);
    return put == 1 ? 0 : RS_CANNOT_WRITE;
}

// update_lock_byte through the relation's mapping.
template <typename Change>
int update_relation_lock_byte(OpenRelation& relation, Change change) {
    if (lock_guard_take(*relation.access, relation.file) != 0) return RS_CANNOT_WRITE;
    std::uint8_t value = 0;
    int status = relation_lock_byte_read(relation, value);
    if (status == 0 && change(value)) status = relation_lock_byte_write(relation, value);
    lock_guard_drop(*relation.access, relation.file);
    return status;
}

int clear_temp_bit(OpenRelation& relation) {
    return update_relation_lock_byte(relation, [](std::uint8_t& value) {
        value &= static_cast<std::uint8_t>(~LK_TEMP);
        return true;
    });
}

// LOCK_WRITER exclusive, queued through LOCK_GATE unless both are free at once.
int enter_as_writer(OpenRelation& relation, LockDeadline deadline) {
    HFILE file = relation.file;
    FileAccess& access = *relation.access;
    if (access.try_lock(file, LOCK_GATE, 2, LockKind::exclusive) != 0) {
        if (errno != EAGAIN) return wait_failure(relation, RS_CANNOT_WRITE);
        if (access.lock(file, LOCK_GATE, 1, LockKind::exclusive, deadline) != 0) {
            return wait_failure(relation, RS_CANNOT_WRITE);
        }
        if (access.lock(file, LOCK_WRITER, 1, LockKind::exclusive, deadline) != 0) {
            int result = wait_failure(relation, RS_CANNOT_WRITE);
            access.unlock(file, LOCK_GATE, 1);
            return result;
        }
    }
    access.unlock(file, LOCK_GATE, 1);
    return 0;
}

// The writer's hold, from LOCK_WRITER on. `take_over`: an LK_TEMP left set by
// a dead holder is taken over instead of reported.
int writer_acquire(OpenRelation& relation, bool take_over) {
    const LockDeadline deadline = deadline_from_now();
    if (int entered = enter_as_writer(relation, deadline)) return entered;
    bool abandoned = false;
    int status = update_relation_lock_byte(relation, [&](std::uint8_t& value) {
        if ((value & LK_TEMP) != 0 && !take_over) {
            abandoned = true;
            return false;
        }
        value |= LK_TEMP;
        return true;
    });
    if (status != 0 || abandoned) {
        relation.access->unlock(relation.file, LOCK_WRITER, 1);
        set_fault(relation, status != 0 ? status : RS_TEMP_ABANDONED);
        return -1;
    }
    // New readers see LK_TEMP and queue; those under way finish first.
    if (relation.access->lock(relation.file, LOCK_DATA, 1, LockKind::exclusive, deadline) != 0) {
        int result = wait_failure(relation, RS_CANNOT_WRITE);
        clear_temp_bit(relation);
        relation.access->unlock(relation.file, LOCK_WRITER, 1);
        return result;
    }
    relation.write_holds = 1;
    return 0;
}

// LOCK_DATA shared with LK_TEMP clear, waiting behind writers when needed.
int reader_enter(OpenRelation& relation) {
    HFILE file = relation.file;
    FileAccess& access = *relation.access;
    std::uint8_t value = 0;
    if (access.try_lock(file, LOCK_DATA, 1, LockKind::shared) == 0) {
        int status = relation_lock_byte_read(relation, value);
        if (status == 0 && (value & LK_TEMP) == 0) return 0;
        access.unlock(file, LOCK_DATA, 1);
        if (status != 0) {
            set_fault(relation, status);
            return -1;
        }
    } else if (errno != EAGAIN) {
        return wait_failure(relation, RS_CANNOT_READ);
    }
    // A writer works or waits, or one died: queue behind it.
    const LockDeadline deadline = deadline_from_now();
    if (access.lock(file, LOCK_GATE, 1, LockKind::shared, deadline) != 0) {
        return wait_failure(relation, RS_CANNOT_READ);
    }
    int got = access.lock(file, LOCK_WRITER, 2, LockKind::shared, deadline);
    int result = got == 0 ? 0 : wait_failure(relation, RS_CANNOT_READ);
    access.unlock(file, LOCK_GATE, 1);
    if (result != 0) return result;
    // No writer is alive now: LK_TEMP still set is a dead holder's. A
    // read-only handle reads on: nothing will change the file until repair.
    int status = relation_lock_byte_read(relation, value);
    if (status == 0 && (value & LK_TEMP) != 0) {
        if (relation.read_only) {
            relation.read_past_abandoned_lock = true;
        } else {
            status = RS_TEMP_ABANDONED;
        }
    }
    if (status != 0) {
        access.unlock(file, LOCK_WRITER, 2);
        set_fault(relation, status);
        return -1;
    }
    access.unlock(file, LOCK_WRITER, 1);
    return 0;
}

}  // namespace

std::chrono::milliseconds lock_wait_limit() {
    return wait_limit;
}

void set_lock_wait_limit(std::chrono::milliseconds limit) {
    wait_limit = limit;
}

int lock_guard_take(FileAccess& access, HFILE file) {
    return access.lock(file, LOCK_GUARD, 1, LockKind::exclusive, deadline_from_now());
}

void lock_guard_drop(FileAccess& access, HFILE file) {
    access.unlock(file, LOCK_GUARD, 1);
}

int lock_byte_read(FileAccess& access, HFILE file, std::uint8_t& value) {
    return access.read_at(file, HDR_LOCK_BYTE, &value, 1) == 1 ? 0 : RS_CANNOT_READ;
}

int lock_byte_write(FileAccess& access, HFILE file, std::uint8_t value) {
    return access.write_at(file, HDR_LOCK_BYTE, &value, 1) == 1 ? 0 : RS_CANNOT_WRITE;
}

int temp_lock_acquire(OpenRelation& relation, bool take) {
    if (relation.write_holds > 0) {
        if (take) ++relation.write_holds;
        return 0;
    }
    if (take) return writer_acquire(relation, false);
    int entered = reader_enter(relation);
    if (entered == 0) relation.access->unlock(relation.file, LOCK_DATA, 1);
    return entered;
}

int temp_lock_take_over(OpenRelation& relation) {
    if (relation.write_holds > 0) return temp_lock_acquire(relation, true);
    return writer_acquire(relation, true);
}

int temp_lock_release(OpenRelation& relation) {
    if (relation.write_holds == 0) return 0;
    if (--relation.write_holds > 0) return 0;
    int status = clear_temp_bit(relation);
    if (relation.read_holds > 0) {
        // A reader's hold of this handle goes on: back to shared.
        relation.access->lock(relation.file, LOCK_DATA, 1, LockKind::shared, deadline_from_now());
        relation.access->unlock(relation.file, LOCK_WRITER, 1);
    } else {
        relation.access->unlock(relation.file, LOCK_WRITER, 2);
    }
    if (status == 0) return 0;
    set_fault(relation, RS_CANNOT_WRITE);
    return -1;
}

int reader_lock_acquire(OpenRelation& relation) {
    // Held already, by this reader or as the writer: nothing more to wait for.
    if (relation.read_holds > 0 || relation.write_holds > 0) {
        ++relation.read_holds;
        return 0;
    }
    relation.read_past_abandoned_lock = false;
    int entered = reader_enter(relation);
    if (entered == 0) relation.read_holds = 1;
    return entered;
}

void reader_lock_release(OpenRelation& relation) {
    if (relation.read_holds == 0) return;
    if (--relation.read_holds == 0 && relation.write_holds == 0) {
        relation.access->unlock(relation.file, LOCK_DATA, 1);
    }
}

int take_user_slot(FileAccess& access, HFILE file) {
    for (std::uint64_t slot = 0; slot < LOCK_USER_SLOTS; ++slot) {
        if (access.try_lock(file, LOCK_USERS + slot, 1, LockKind::exclusive) == 0) return 0;
        if (errno != EAGAIN) return -1;
    }
    return -1;
}

long live_users(FileAccess& access, HFILE file) {
    return access.count_locks(file, LOCK_USERS, LOCK_USER_SLOTS);
}
