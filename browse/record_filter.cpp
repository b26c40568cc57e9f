/*
 * Checks an album against find_criteria field by field, stopping at the first criterion it fails.
 */
#include "browse/record_filter.h"

#include <string_view>

#include "appstate/query_state.h"
#include "browse/album_fields.h"

namespace {

template <std::size_t N>
bool text_meets(const char (&criterion)[N], const char (&field)[N]) {
    // Both arrays have the same size N, so a criterion is only compared with its own field. For
    // example, the criterion "Blue" meets the title "Kind of Blue".
    std::string_view wanted = field_text(criterion);
    return wanted.empty() || field_text(field).find(wanted) != std::string_view::npos;
}

bool number_meets(std::int16_t criterion, std::int16_t value) {
    return criterion == 0 || criterion == value;
}

}  // namespace

int album_passes_filter(const AlbumRecord& album) {
    // With the filter off, find_criteria is not read at all.
    if (filter_active == 0) return 1;
    const AlbumRecord& c = find_criteria;
    const bool passes =
        text_meets(c.album_title, album.album_title) && text_meets(c.artist, album.artist) &&
        text_meets(c.label, album.label) && number_meets(c.release_date, album.release_date) &&
        text_meets(c.record_ref, album.record_ref) &&
        number_meets(c.num_tracks, album.num_tracks) && text_meets(c.comments, album.comments) &&
        number_meets(c.style, album.style) && number_meets(c.record_media, album.record_media);
    return passes ? 1 : 0;
}
