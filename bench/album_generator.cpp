/*
 * Produces a repeatable stream of plausible album records for benchmarks. BenchRandom keeps one
 * 64-bit state that each next() advances and mixes; below() and unit() derive bounded integers and
 * doubles from it. AlbumGenerator first builds a fixed pool of artist names from a separate
 * generator. Each next() then fills an AlbumRecord's text and number fields from the word lists
 * below, cutting text to field size through put_album_text. The same seed gives the same pool and
 * the same album sequence.
 */
#include "bench/album_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr std::array FIRST_NAMES = {
    "John",   "Paul",   "Ella",   "Miles", "Nina",   "Billie",  "Frank", "Aretha", "Joni",
    "Bob",    "Marvin", "Stevie", "Janis", "Johnny", "Patsy",   "Louis", "Dolly",  "Ray",
    "Carole", "Willie", "Chet",   "Sarah", "Dusty",  "Otis",    "Etta",  "Glenn",  "Leonard",
    "Sam",    "Tammy",  "Hank",   "Kate",  "Neil",   "Emmylou", "Lou",   "Patti",  "Van",
};

constexpr std::array LAST_NAMES = {
    "Davis",   "Simone", "Holiday", "Sinatra", "Franklin", "Mitchell",    "Dylan",
    "Gaye",    "Wonder", "Joplin",  "Cash",    "Cline",    "Armstrong",   "Parton",
    "Charles", "King",   "Nelson",  "Baker",   "Vaughan",  "Springfield", "Redding",
    "James",   "Gould",  "Cohen",   "Cooke",   "Wynette",  "Williams",    "Bush",
    "Young",   "Harris", "Reed",    "Smith",   "Morrison", "Fitzgerald",  "Brown",
    "Taylor",  "Evans",  "Wilson",  "Clark",   "Lewis",
};

constexpr std::array ADJECTIVES = {
    "Blue",     "Electric", "Silent",  "Golden",  "Broken",   "Midnight", "Wild",    "Lonely",
    "Crimson",  "Velvet",   "Sweet",   "Dark",    "Burning",  "Endless",  "Hollow",  "Quiet",
    "Restless", "Shining",  "Frozen",  "Lost",    "Northern", "Southern", "Early",   "Last",
    "Little",   "Strange",  "Painted", "Distant", "Sacred",   "Rolling",  "Falling", "Secret",
};

constexpr std::array NOUNS = {
    "Moon",    "River",  "Highway",  "Dreams", "Heart",   "Fire",    "Rain",    "Garden",
    "Horizon", "Sky",    "Train",    "Road",   "Summer",  "Winter",  "Stars",   "Shadows",
    "Ocean",   "City",   "Mountain", "Angel",  "Blues",   "Waltz",   "Song",    "Storm",
    "Island",  "Desert", "Light",    "Echoes", "Streets", "Bridges", "Seasons", "Roses",
};

constexpr std::array BAND_NOUNS = {
    "Ramblers", "Wanderers", "Strangers", "Kings",    "Travellers", "Shadows", "Rebels",
    "Drifters", "Comets",    "Sparrows",  "Pilgrims", "Voyagers",   "Saints",  "Ravens",
};

constexpr std::array PLACES = {
    "Fillmore", "Royal Albert Hall", "Apollo",         "Budokan",  "Carnegie Hall",
    "Newport",  "Village Vanguard",  "Blue Note",      "Olympia",  "Hollywood Bowl",
    "Montreux", "Red Rocks",         "Ronnie Scott's", "Paradiso", "Town Hall",
};

constexpr std::array KEYS = {"C Major", "D Minor", "E-flat Major", "G Minor", "A Major", "F Major"};

constexpr std::array LABELS = {"Columbia", "Blue Note", "Atlantic", "Motown",  "Decca",
                               "Verve",    "Chess",     "Stax",     "Capitol", "Island",
                               "Elektra",  "Impulse!",  "Reprise",  "Virgin",  "ECM"};

// Values repeated in a list are picked more often: in MEDIA, 3 and 6 each have 3 chances in 10.
constexpr std::array STYLES = {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 14, 15};
constexpr std::array MEDIA = {2, 3, 3, 3, 5, 6, 6, 6, 7, 8};

// The empty entries make a plain name with no ensemble suffix 3 times in 7.
constexpr std::array ENSEMBLES = {"", "", "", " Trio", " Quartet", " and His Orchestra", " Band"};

// Distinct artists the stream draws from.
constexpr std::uint32_t ARTIST_POOL = 8000;

template <typename List>
auto pick(BenchRandom& random, const List& list) {
    // Uniform over the list's entries; every list here is non-empty, so below() never gets a bound
    // of 0.
    return list[random.below(static_cast<std::uint32_t>(list.size()))];
}

}  // namespace

std::uint64_t BenchRandom::next() {
    // The state is advanced by a fixed step before mixing, so consecutive calls never reuse a
    // state.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t BenchRandom::below(std::uint32_t bound) {
    // Uses the high 32 bits of next() reduced modulo bound, giving 0 to bound - 1.
    return static_cast<std::uint32_t>((next() >> 32) % bound);
}

double BenchRandom::unit() {
    // The top 53 bits scaled by 2^-53 give a double in [0, 1) with every step equally spaced.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

AlbumGenerator::AlbumGenerator(std::uint64_t seed) : random_(seed) {
    // The names come from their own generator seeded from the seed, so building the pool does not
    // advance random_. The album stream is then the same whatever the pool's size.
    BenchRandom names(seed ^ 0xA57157ull);
    artists_.reserve(ARTIST_POOL);
    for (std::uint32_t i = 0; i < ARTIST_POOL; ++i) {
        std::string name;
        // Cases 0 and 1 each take a quarter of the names; the default, first and last name with an
        // optional ensemble, takes half.
        switch (names.below(4)) {
            case 0:
                name =
                    std::string("The ") + pick(names, ADJECTIVES) + " " + pick(names, BAND_NOUNS);
                break;
            case 1:
                name = std::string(pick(names, LAST_NAMES)) + " and the " + pick(names, BAND_NOUNS);
                break;
            default:
                name = std::string(pick(names, FIRST_NAMES)) + " " + pick(names, LAST_NAMES) +
                       pick(names, ENSEMBLES);
                break;
        }
        artists_.push_back(name);
    }
}

std::string AlbumGenerator::artist() {
    // Skewed towards the start of the pool: the first artist has about one
    // album in 400, half of all albums come from the first third of the pool.
    double u = random_.unit();
    // The index grows as u to the power 1.5 times the pool size; u = 0.25 gives index 1000, so a
    // quarter of draws land in the first eighth.
    return artists_[static_cast<std::size_t>(u * std::sqrt(u) * ARTIST_POOL)];
}

std::string AlbumGenerator::title() {
    // Out of 50: shared prefixes first, then free titles.
    std::uint32_t kind = random_.below(50);
    // Each range of kind sets a share out of 50. Kind 0 gives 1 in 50, 1 to 4 give 4, 5 to 9 give
    // 5, 10 to 12 give 3, 13 to 19 give 7, 20 to 24 give 5, and 25 to 49 give the other 25, half
    // of all titles.
    if (kind < 1) return "Greatest Hits Vol. " + std::to_string(1 + random_.below(4));
    // artist() draws from random_ as well, so this title shifts every later draw.
    if (kind < 5) return "The Best of " + artist();
    if (kind < 10) {
        return std::string("Live at the ") + pick(random_, PLACES) + " " +
               std::to_string(1955 + random_.below(70));
    }
    if (kind < 13) {
        return "Symphony No. " + std::to_string(1 + random_.below(9)) + " in " +
               pick(random_, KEYS);
    }
    if (kind < 20) {
        return std::string(pick(random_, NOUNS)) + " of the " + pick(random_, ADJECTIVES) + " " +
               pick(random_, NOUNS);
    }
    if (kind < 25) {
        return std::string("Songs for a ") + pick(random_, ADJECTIVES) + " " + pick(random_, NOUNS);
    }
    return std::string(pick(random_, ADJECTIVES)) + " " + pick(random_, NOUNS) + " " +
           pick(random_, NOUNS);
}

AlbumRecord AlbumGenerator::next() {
    AlbumRecord album{};
    // The artist is drawn before the title so the same name also goes into comments.
    std::string artist_name = artist();
    put_album_text(album.album_title, sizeof album.album_title, title());
    put_album_text(album.artist, sizeof album.artist, artist_name);
    // Two capital letters, a space and a number from 1000 to 9999, for example "KQ 4821".
    put_album_text(album.record_ref, sizeof album.record_ref,
                   std::string(1, static_cast<char>('A' + random_.below(26))) +
                       std::string(1, static_cast<char>('A' + random_.below(26))) + " " +
                       std::to_string(1000 + random_.below(9000)));
    put_album_text(album.label, sizeof album.label, pick(random_, LABELS));
    std::string comments = "Recorded by " + artist_name + ".";
    // One album in three gets a second line, joined with CR LF.
    if (random_.below(3) == 0) comments += "\r\nFirst pressing, sleeve in good condition.";
    put_album_text(album.comments, sizeof album.comments, comments);
    // Release years 1950 to 2024; track counts 6 to 20.
    album.release_date = static_cast<std::int16_t>(1950 + random_.below(75));
    album.num_tracks = static_cast<std::int16_t>(6 + random_.below(15));
    album.record_media = static_cast<std::int16_t>(pick(random_, MEDIA));
    album.style = static_cast<std::int16_t>(pick(random_, STYLES));
    return album;
}

std::vector<AlbumRecord> generate_albums(std::uint64_t seed, std::size_t count) {
    AlbumGenerator generator(seed);
    std::vector<AlbumRecord> albums;
    albums.reserve(count);
    // Every album comes from one generator, so a given seed and count always give the same vector.
    for (std::size_t i = 0; i < count; ++i) albums.push_back(generator.next());
    return albums;
}

void put_album_text(char* field, std::size_t size, const std::string& text) {
    // The field is zeroed first and at most size - 1 bytes are copied, so it always ends in a zero
    // byte. For example, size 4 and "Blue" give "Blu" followed by a zero byte. The size must be at
    // least 1.
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}
