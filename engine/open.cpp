#include "engine/open.h"

#include <cstdint>
#include <new>

#include "engine/descriptors.h"
#include "engine/format.h"
#include "engine/lock.h"
#include "engine/registry.h"
#include "engine/store.h"

namespace {

Relation* fail_open(int status) {
    rel_set_status(status);
    return nullptr;
}

// Adds this open to the user count, unless another process has meanwhile
// filled the count or set the exclusive lock (then the byte stays as it is).
int count_user(FileAccess& access, HFILE file) {
    int refusal = 0;
    int status = update_lock_byte(access, file, [&refusal](std::uint8_t& value) {
        if (value & LK_EXCLUSIVE) refusal = RS_LOCKED;
        if ((value & LK_USERS) == LK_USERS) refusal = RS_TOO_MANY_USERS;
        if (refusal != 0) return false;
        value = static_cast<std::uint8_t>(value + 1);
        return true;
    });
    return status != 0 ? status : refusal;
}

}  // namespace

int read_signature(FileAccess& access, HFILE file, std::uint8_t* lock_byte) {
    unsigned char start[2];
    if (access.read_at(file, 0, start, 2) != 2) return RS_CANNOT_READ;
    if (start[0] != RELATION_SIGNATURE) return RS_BAD_FORMAT;
    *lock_byte = start[1];
    return 0;
}

HFILE probe_relation_file(const char* file_name, FileAccess& access) {
    registry_prepare();
    if (!registry_has_room()) {
        rel_set_status(RS_TOO_MANY_RELATIONS);
        return HFILE_ERROR;
    }
    HFILE file = access.open(file_name, OF_READWRITE);
    if (file == HFILE_ERROR) {
        rel_set_status(RS_CANNOT_OPEN);
        return HFILE_ERROR;
    }
    std::uint8_t lock_byte = 0;
    int status = read_signature(access, file, &lock_byte);
    if (status == 0 && (lock_byte & LK_EXCLUSIVE)) status = RS_LOCKED;
    if (status == 0 && (lock_byte & LK_USERS) == LK_USERS) status = RS_TOO_MANY_USERS;
    if (status != 0) {
        access.close(file);
        rel_set_status(status);
        return HFILE_ERROR;
    }
    return file;
}

int release_file(OpenRelation& relation) {
    int status = 0;
    if (!relation.read_only) {
        status = update_lock_byte(*relation.access, relation.file, [](std::uint8_t& value) {
            std::uint8_t users = value & LK_USERS;
            if (users > 0) --users;
            value = static_cast<std::uint8_t>((value & LK_TEMP) | users);
            return true;
        });
    }
    file_map_release(relation.map);
    relation.access->close(relation.file);
    relation.file = HFILE_ERROR;
    return status == 0 ? 0 : RS_CANNOT_WRITE;
}

namespace {

// The handle's own copy of its current record, sized by the layout just read.
bool make_current_copy(OpenRelation& relation) {
    relation.current_copy.reset(new (std::nothrow) unsigned char[relation.record_length + 1u]);
    return relation.current_copy != nullptr;
}

// Registers an opened relation: its handle, or nullptr with the status set
// (the file closed) when the registry is full after all.
Relation* enter_registry(std::unique_ptr<OpenRelation> relation) {
    Relation* handle = registry_store(std::move(relation));
    rel_set_status(handle != nullptr ? RS_OK : RS_TOO_MANY_RELATIONS);
    return handle;
}

}  // namespace

Relation* rel_open(const char* file_name, FileAccess& access) {
    HFILE file = probe_relation_file(file_name, access);
    if (file == HFILE_ERROR) return nullptr;

    std::unique_ptr<OpenRelation> relation(new (std::nothrow) OpenRelation);
    if (!relation) {
        access.close(file);
        return fail_open(RS_NO_MEMORY);
    }
    relation->file = file;  // closed with the relation from here on
    relation->access = &access;
    auto discard = [](int status) { return fail_open(status); };

    int wait = temp_lock_acquire(*relation, false);
    if (wait == 1) return discard(RS_TEMP_LOCKED);
    if (wait < 0) return discard(relation->op.fault);

    // The descriptors are checked before the user is counted, so that a file
    // this engine cannot hold is refused with its lock_byte as it was found.
    if (int status = read_descriptors(file, *relation)) return discard(status);
    if (!make_current_copy(*relation)) return discard(RS_NO_MEMORY);

    if (int status = count_user(access, file)) return discard(status);
    // Seen by other processes as a live user for as long as the file is open
    // here, whatever the count in lock_byte says. Without a free slot (4096
    // opens at once) the handle still works; it is only not seen.
    take_user_slot(access, file);
    return enter_registry(std::move(relation));
}

Relation* rel_open_read_only(const char* file_name, FileAccess& access) {
    registry_prepare();
    if (!registry_has_room()) return fail_open(RS_TOO_MANY_RELATIONS);
    HFILE file = access.open(file_name, OF_READ);
    if (file == HFILE_ERROR) return fail_open(RS_CANNOT_OPEN);
    std::uint8_t lock_byte = 0;
    int status = read_signature(access, file, &lock_byte);
    std::unique_ptr<OpenRelation> relation(status == 0 ? new (std::nothrow) OpenRelation : nullptr);
    if (status == 0 && !relation) status = RS_NO_MEMORY;
    if (status == 0) {
        relation->file = file;  // closed with the relation from here on
        relation->access = &access;
        relation->read_only = true;
        status = read_descriptors(file, *relation);
    }
    if (status == 0 && !make_current_copy(*relation)) status = RS_NO_MEMORY;
    if (status != 0) {
        if (!relation) access.close(file);
        return fail_open(status);
    }
    return enter_registry(std::move(relation));
}

int rel_close(Relation* handle) {
    std::unique_ptr<OpenRelation> relation = registry_release(handle);
    if (!relation) {
        rel_set_status(RS_BAD_RELATION);
        return -1;
    }
    int status = release_file(*relation);
    rel_set_status(status);
    return status == 0 ? 0 : -1;
}

std::int32_t rel_count(Relation* handle) {
    OpenRelation* relation = registry_resolve(handle);
    if (relation == nullptr) {
        rel_set_status(RS_BAD_RELATION);
        return -1;
    }
    unsigned char bytes[4];
    // A count past the signed 32-bit range would come back negative, as if
    // the call had failed but with RS_OK: it can only be a damaged header.
    if (relation->access->read_at(relation->file, HDR_NUM_RECORDS, bytes, 4) != 4 ||
        get_u32(bytes) > static_cast<std::uint32_t>(INT32_MAX)) {
        rel_set_status(RS_BAD_FORMAT);
        return -1;
    }
    rel_set_status(RS_OK);
    return static_cast<std::int32_t>(get_u32(bytes));
}

const RelationLayout* rel_layout(Relation* handle) {
    OpenRelation* relation = registry_resolve(handle);
    rel_set_status(relation != nullptr ? RS_OK : RS_BAD_RELATION);
    return relation;
}

bool rel_is_file(Relation* handle, const char* name) {
    OpenRelation* relation = registry_resolve(handle);
    return relation != nullptr && file_is_same(relation->file, name);
}
