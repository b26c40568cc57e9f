/*
 * Checks whether an open relation has exactly the layout of AlbumRecord before any code copies its
 * records into or out of that struct. ALBUM_FIELDS holds the expected type, offset and size of
 * each field in descriptor order, and the two counts come from the table sizes. is_album_relation
 * compares the record length and counts first, then each field, then each index's key spec, and
 * fails on the first difference.
 */
#include "catalogue/album.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/relation.h"

namespace {

// One field's expected descriptor, which the relation's descriptor at the same position must equal
// in all three values.
struct AlbumField {
    int type;
    std::size_t offset;
    std::size_t size;
};

// In the order of the catalogue's field descriptors (FIELD_SEQ_NUM ...).
constexpr AlbumField ALBUM_FIELDS[] = {
    {FT_SERIAL, offsetof(AlbumRecord, seq_num), sizeof AlbumRecord::seq_num},
    {FT_CHAR, offsetof(AlbumRecord, album_title), sizeof AlbumRecord::album_title},
    {FT_CHAR, offsetof(AlbumRecord, artist), sizeof AlbumRecord::artist},
    {FT_CHAR, offsetof(AlbumRecord, record_ref), sizeof AlbumRecord::record_ref},
    {FT_CHAR, offsetof(AlbumRecord, label), sizeof AlbumRecord::label},
    {FT_CHAR, offsetof(AlbumRecord, comments), sizeof AlbumRecord::comments},
    {FT_SHORT, offsetof(AlbumRecord, release_date), sizeof AlbumRecord::release_date},
    {FT_SHORT, offsetof(AlbumRecord, num_tracks), sizeof AlbumRecord::num_tracks},
    {FT_SHORT, offsetof(AlbumRecord, record_media), sizeof AlbumRecord::record_media},
    {FT_SHORT, offsetof(AlbumRecord, style), sizeof AlbumRecord::style},
};
// Taken from the table, so this count (10) always agrees with the entries that the loop in
// is_album_relation checks.
constexpr int ALBUM_FIELD_COUNT = static_cast<int>(std::size(ALBUM_FIELDS));

// The one key field of IX_ALBUM and of IX_ARTIST.
constexpr int ALBUM_INDEX_KEYS[] = {FIELD_ALBUM_TITLE, FIELD_ARTIST};
// Two indexes; position 0 is IX_ALBUM and position 1 is IX_ARTIST.
constexpr int ALBUM_INDEX_COUNT = static_cast<int>(std::size(ALBUM_INDEX_KEYS));

}  // namespace

bool is_album_relation(Relation* handle) {
    const RelationLayout* layout = rel_layout(handle);
    if (layout == nullptr) return false;
    const RelationLayout& relation = *layout;
    // The counts are compared before the loops, so the loops read only field and index positions
    // that the relation declares.
    if (relation.record_length != ALBUM_RECORD_LENGTH ||
        relation.field_count != ALBUM_FIELD_COUNT || relation.index_count != ALBUM_INDEX_COUNT) {
        return false;
    }
    // Position matters: a relation with the same fields in another order fails here.
    for (int field = 0; field < ALBUM_FIELD_COUNT; ++field) {
        const AlbumField& album = ALBUM_FIELDS[field];
        if (relation.field_type[field] != album.type ||
            relation.field_offset[field] != album.offset ||
            relation.field_size[field] != album.size) {
            return false;
        }
    }
    for (int index = 0; index < ALBUM_INDEX_COUNT; ++index) {
        char key_spec[KEY_SPEC_SIZE];  // as the engine writes it: key count, then the key field
        // For IX_ALBUM this builds "001001" and for IX_ARTIST "001002". The exact strcmp rejects
        // an index with more keys or a different key field.
        std::snprintf(key_spec, sizeof key_spec, "%03d%03d", 1, ALBUM_INDEX_KEYS[index]);
        if (std::strcmp(relation.key_spec[index], key_spec) != 0) return false;
    }
    return true;
}
