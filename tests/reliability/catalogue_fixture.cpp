/*
 * Implements the catalogue helpers declared in the header. Helpers that open a file report trouble
 * through gtest's ADD_FAILURE or EXPECT and return what they gathered up to that point.
 * random_album sets the title and then calls changed_album, so every album takes its draws from
 * the caller's mt19937 in a fixed order, and a given seed gives the same albums.
 */
#include "catalogue_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "catalogue/create_blast.h"
#include "catalogue/schema_image.h"
#include "engine/format.h"
#include "engine/store.h"
#include "platform/file/file.h"
#include "tests/support/open_relation_of.h"

namespace {

// Zero-fills the whole field and copies at most size - 1 bytes, so the last byte is always 0. For
// example, a 16-letter text in a 15-byte field keeps 14 letters and a terminator. size must be at
// least 1.
void put_text(char* field, std::size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

std::string random_text(std::mt19937& random, std::size_t max_length) {
    std::string text;
    // The length runs from 1 to max_length: with 12 it is 1..12 lowercase letters. max_length must
    // be above zero.
    std::size_t length = 1 + random() % max_length;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + random() % 26);
    return text;
}

}  // namespace

void make_catalogue(const std::string& path) {
    std::vector<unsigned char> image(SCHEMA_IMAGE.begin(), SCHEMA_IMAGE.end());
    image[HDR_LOCK_BYTE] = 0;
    put_file_bytes(path, image);
}

AlbumRecord random_album(const std::string& title, std::mt19937& random) {
    AlbumRecord album{};
    put_text(album.album_title, sizeof album.album_title, title);
    return changed_album(album, random);
}

AlbumRecord changed_album(const AlbumRecord& album, std::mt19937& random) {
    AlbumRecord changed = album;
    put_text(changed.artist, sizeof changed.artist, random_text(random, 12));
    put_text(changed.record_ref, sizeof changed.record_ref, random_text(random, 14));
    put_text(changed.label, sizeof changed.label, random_text(random, 14));
    put_text(changed.comments, sizeof changed.comments, random_text(random, 200));
    // The ranges are release year 1950..2024, tracks 0..29, media 0..8 and style 0..15. Reordering
    // these draws changes the albums any seed produces.
    changed.release_date = static_cast<std::int16_t>(1950 + random() % 75);
    changed.num_tracks = static_cast<std::int16_t>(random() % 30);
    changed.record_media = static_cast<std::int16_t>(random() % 9);
    changed.style = static_cast<std::int16_t>(random() % 16);
    return changed;
}

std::vector<AlbumRecord> stored_albums(const std::string& path) {
    std::vector<AlbumRecord> albums;
    Relation* relation = rel_open_read_only(path.c_str());
    if (relation == nullptr) {
        ADD_FAILURE() << path << ": " << rel_message;
        return albums;
    }
    EXPECT_EQ(state_of(relation).record_length, sizeof(AlbumRecord));
    // The record count is loaded within the operation begun here. Slots run from 1 to that count,
    // and the first slot that cannot be read ends the list early.
    begin_operation(state_of(relation));
    if (load_record_count(state_of(relation))) {
        for (std::uint32_t record = 1; record <= state_of(relation).op.records; ++record) {
            AlbumRecord album{};
            if (!read_record_data(state_of(relation), record, &album)) {
                ADD_FAILURE() << path << ": record " << record << " cannot be read";
                break;
            }
            albums.push_back(album);
        }
    }
    rel_close(relation);
    return albums;
}

bool same_album(const AlbumRecord& first, const AlbumRecord& second) {
    // Compares raw bytes, padding included. It is meaningful for albums built from a zeroed
    // AlbumRecord with fields filled through put_text.
    return std::memcmp(&first, &second, sizeof first) == 0;
}

std::string describe(const AlbumRecord& album) {
    char text[200];
    // %.44s caps each text, so the line fits in 200 characters even when a field has no
    // terminator.
    std::snprintf(text, sizeof text, "serial %d '%.44s' by '%.44s'", album.seq_num,
                  album.album_title, album.artist);
    return text;
}

std::uint8_t blast_file(const std::string& path) {
    HFILE file = file_open(path.c_str(), OF_READWRITE);
    if (file == HFILE_ERROR) {
        ADD_FAILURE() << path << " cannot be opened for Blast";
        return 0;
    }
    BlastResult result = blast_catalogue(file, path);
    file_close(file);
    EXPECT_EQ(result.outcome, BlastOutcome::blasted) << result.report;
    // A failed open also returns 0, the same as a lock byte of 0 that was found.
    return result.lock_byte;
}

std::vector<AlbumRecord> add_albums(const std::string& path, int count, const std::string& prefix,
                                    std::mt19937& random) {
    std::vector<AlbumRecord> added;
    Relation* relation = rel_open(path.c_str());
    if (relation == nullptr) {
        ADD_FAILURE() << path << ": " << rel_message;
        return added;
    }
    for (int number = 0; number < count; ++number) {
        AlbumRecord album = random_album(prefix + std::to_string(number), random);
        if (rel_add(relation, &album) != 0) {
            ADD_FAILURE() << "adding " << describe(album) << ": " << rel_message;
            break;
        }
        // The album is pushed after rel_add, so it keeps whatever rel_add wrote into it.
        added.push_back(album);
    }
    rel_close(relation);
    return added;
}
