// Album catalogues for the reliability tests: fresh files, albums drawn from
// a seeded random source, the albums a file holds read straight from its
// record slots, and Blast's byte reset as a user runs it after a crash.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "catalogue/album.h"
#include "tests/support/scratch_files.h"

// An empty album catalogue at `path`, made from the built-in image but with
// lock_byte 0, as after Blast: no users counted.
void make_catalogue(const std::string& path);

// An album titled `title` with the other fields drawn from `random`.
AlbumRecord random_album(const std::string& title, std::mt19937& random);

// The same album with artist, comments and numbers drawn again (title and
// serial kept).
AlbumRecord changed_album(const AlbumRecord& album, std::mt19937& random);

// The albums in slots 1 .. num_records, in slot order, read without the
// trees and without counting a user.
std::vector<AlbumRecord> stored_albums(const std::string& path);

// Album bytes equal, all 388 of them.
bool same_album(const AlbumRecord& first, const AlbumRecord& second);

// "serial 12 'title' by 'artist'", for failure messages.
std::string describe(const AlbumRecord& album);

// Blast's reset of lock_byte to 0. Returns the byte it found.
std::uint8_t blast_file(const std::string& path);

// Opens the catalogue, adds `count` albums titled `prefix` and a number, and
// closes it. Returns the albums as stored (serials filled in).
std::vector<AlbumRecord> add_albums(const std::string& path, int count, const std::string& prefix,
                                    std::mt19937& random);
