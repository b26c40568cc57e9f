// The album record: the one record layout of a catalogue, read and written by
// every part of the application, and the unit of the archive file. Its bytes
// are exactly the record data of a catalogue's relation file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "catalogue/codes.h"

// Texts are NUL-terminated when shorter than their field; numbers are
// little-endian. The empty album (all zero bytes) has empty texts and zeros.
struct AlbumRecord {
    std::int32_t seq_num;       // serial number given by the engine when the album is added
    char album_title[45];       // at most 44 characters
    char artist[45];            // at most 44 characters
    char record_ref[15];        // the catalogue reference, at most 14 characters
    char label[15];             // record label, at most 14 characters
    char comments[256];         // at most 255 characters; line breaks as CR LF
    std::int16_t release_date;  // the number typed, no calendar meaning
    std::int16_t num_tracks;
    std::int16_t record_media;  // media code (catalogue/codes.h)
    std::int16_t style;         // style code (catalogue/codes.h); 0 = never chosen
};

constexpr std::size_t ALBUM_RECORD_LENGTH = 388;

// The text a field holds: up to its NUL, or the whole field when a record
// read from a file (a damaged one) has none.
template <std::size_t N>
std::string_view field_text(const char (&field)[N]) {
    return {field, strnlen(field, N)};
}

// The layout the record layout rule gives the catalogue's field descriptors.
static_assert(sizeof(AlbumRecord) == ALBUM_RECORD_LENGTH);
static_assert(offsetof(AlbumRecord, seq_num) == 0);
static_assert(offsetof(AlbumRecord, album_title) == 4);
static_assert(offsetof(AlbumRecord, artist) == 49);
static_assert(offsetof(AlbumRecord, record_ref) == 94);
static_assert(offsetof(AlbumRecord, label) == 109);
static_assert(offsetof(AlbumRecord, comments) == 124);
static_assert(offsetof(AlbumRecord, release_date) == 380);
static_assert(offsetof(AlbumRecord, num_tracks) == 382);
static_assert(offsetof(AlbumRecord, record_media) == 384);
static_assert(offsetof(AlbumRecord, style) == 386);

// Field numbers: positions in the catalogue's field descriptor list.
constexpr int FIELD_SEQ_NUM = 0;
constexpr int FIELD_ALBUM_TITLE = 1;
constexpr int FIELD_ARTIST = 2;
constexpr int FIELD_RECORD_REF = 3;
constexpr int FIELD_LABEL = 4;
constexpr int FIELD_COMMENTS = 5;
constexpr int FIELD_RELEASE_DATE = 6;
constexpr int FIELD_NUM_TRACKS = 7;
constexpr int FIELD_RECORD_MEDIA = 8;
constexpr int FIELD_STYLE = 9;

// Index numbers: ix_album orders by title, ix_artist by artist; both allow
// equal keys, so the engine never refuses an album as a duplicate.
constexpr int IX_ALBUM = 0;
constexpr int IX_ARTIST = 1;

struct Relation;

// Whether an open relation is laid out as an album catalogue: the fields of
// AlbumRecord (types, offsets and sizes) and the two indexes, by title and by
// artist. Only such a relation may be read into or written from an AlbumRecord.
// False for a handle that stands for no open relation.
bool is_album_relation(Relation* relation);
