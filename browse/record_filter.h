// The record filter: while filter_active is set, the query dialog shows only
// albums that meet every criterion given in find_criteria.
#pragma once

#include "catalogue/album.h"

// 1 if `album` passes the filter (always, while the filter is off), else 0.
// Texts match where the criterion occurs within the album's field, byte for
// byte and case-sensitively; numbers and codes match when equal. An empty
// text and a 0 number or code give no criterion.
int album_passes_filter(const AlbumRecord& album);
