/*
 * Shared import steps: may_add_albums decides whether albums may go in, and add_albums then adds
 * them all in one engine call.
 */
#include "archive/transfer/import_steps.h"

#include "archive/transfer/archive_messages.h"
#include "engine/relation.h"

bool may_add_albums(Relation* relation, const ConfirmNotEmpty& confirm, ArchiveResult& result) {
    const std::int32_t existing = rel_count(relation);
    if (existing < 0) {
        result.error = rel_message;
        return false;
    }
    // With no confirm set, a non-empty catalogue is refused with no error, so the import ends
    // quietly.
    return existing == 0 || (confirm && confirm(NOT_EMPTY_QUESTION));
}

void add_albums(Relation* relation, AlbumRecord* albums, std::int32_t count,
                const ArchiveProgress* progress, ArchiveResult& result) {
    // building is told before rel_add_many, which may take long while indexes are built.
    if (progress != nullptr && progress->building) progress->building();
    if (rel_add_many(relation, albums, static_cast<std::uint32_t>(count)) != 0) {
        result.error = rel_message;
        return;
    }
    result.albums = count;
    result.complete = true;
}
