// Albums for the benchmarks: a fixed-seed stream of catalogue entries that
// look like a real collection. Artists repeat (a few have many albums, most
// have one or two), titles share prefixes ("The Best of", "Live at",
// "Symphony No.") and some titles occur more than once, so that both indexes
// hold runs of equal and nearly equal keys. The same seed gives the same
// albums on every machine: the generator uses no library distribution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/album.h"

// splitmix64: small, fast and the same everywhere.
class BenchRandom {
  public:
    explicit BenchRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // A number in 0 .. bound − 1 (bound > 0).
    std::uint32_t below(std::uint32_t bound);
    // A number in [0, 1).
    double unit();

  private:
    std::uint64_t state_;
};

class AlbumGenerator {
  public:
    explicit AlbumGenerator(std::uint64_t seed);

    // The next album: every field filled, seq_num 0 (the engine gives it).
    AlbumRecord next();

    // A title for an album, drawn like the titles of next().
    std::string title();

  private:
    std::string artist();

    BenchRandom random_;
    std::vector<std::string> artists_;
};

// The first `count` albums of the stream for `seed`.
std::vector<AlbumRecord> generate_albums(std::uint64_t seed, std::size_t count);

// Copies `text` into a text field of `size` bytes, cut to size − 1 characters.
void put_album_text(char* field, std::size_t size, const std::string& text);
