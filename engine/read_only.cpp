/*
 * Opens a relation file for reading alone: it checks the signature, loads the descriptors and
 * gives the handle a copy buffer one byte longer than a record. Closing closes the file and frees
 * the handle.
 */
#include "engine/read_only.h"

#include <new>

#include "engine/descriptors.h"
#include "engine/format.h"
#include "engine/open.h"

Relation* rel_open_read_only(const char* file_name) {
    HFILE file = file_open(file_name, OF_READ);
    if (file == HFILE_ERROR) {
        rel_set_status(RS_CANNOT_OPEN);
        return nullptr;
    }
    std::uint8_t lock_byte = 0;
    int status = read_signature(file, &lock_byte);
    auto* relation = status == 0 ? new (std::nothrow) Relation : nullptr;
    if (status == 0 && relation == nullptr) status = RS_NO_MEMORY;
    if (status == 0) {
        relation->file = file;
        status = read_descriptors(file, *relation);
    }
    if (status == 0) {
        relation->current_copy.reset(
            new (std::nothrow) unsigned char[relation->record_length + 1u]);
        if (!relation->current_copy) status = RS_NO_MEMORY;
    }
    // One path undoes every failure: deleting a null relation does nothing, and the file is always
    // open here.
    if (status != 0) {
        delete relation;
        file_close(file);
        rel_set_status(status);
        return nullptr;
    }
    rel_set_status(RS_OK);
    return relation;
}

void rel_close_read_only(Relation* relation) {
    if (relation == nullptr) return;
    file_close(relation->file);
    delete relation;
}
