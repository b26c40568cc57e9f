// albumry-fuzz-seeds DIRECTORY: writes the seed corpora of the fuzz targets,
// made with the engine and the exports from real files rather than kept as
// binaries: DIRECTORY/relation (catalogues and relations of every field
// type), DIRECTORY/archive (exported archives), DIRECTORY/csv (exported CSV
// files), DIRECTORY/compare (layouts and keys in the compare target's input
// form).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "archive/csv/csv_transfer.h"
#include "archive/transfer/archive_format.h"
#include "archive/transfer/archive_transfer.h"
#include "catalogue/album.h"
#include "catalogue/schema_image.h"
#include "engine/format.h"
#include "engine/relation.h"
#include "fuzz/scratch_file.h"

namespace {

namespace fs = std::filesystem;

// Stops the whole run with status 1 at the first seed that cannot be made, naming that seed's
// path; files already written stay where they are.
[[noreturn]] void give_up(const std::string& seed, const std::string& why) {
    std::fprintf(stderr, "albumry-fuzz-seeds: %s: %s\n", seed.c_str(), why.c_str());
    std::exit(1);
}

// One field descriptor: relation_image stores the type as one byte and the size as 16 bits, and
// make_compare writes the same pair in the compare input. The size is passed as 0 for the
// fixed-size types.
struct Field {
    int type;
    int size;
    const char* name;
};

// One index descriptor: `dups` is written as a single byte, and `keys` holds field numbers. Their
// count is stored in one byte and each number in 16 bits.
struct Index {
    int dups;
    const char* name;
    std::vector<int> keys;
};

// An empty relation: header, field descriptors, index descriptors, record area.
std::vector<unsigned char> relation_image(const std::vector<Field>& fields,
                                          const std::vector<Index>& indexes) {
    // The zeroed header, with 4 bytes per index past HDR_ROOTS, comes first. The descriptors are
    // appended after it, so their start offsets are known only once they are in place.
    std::vector<unsigned char> bytes(HDR_ROOTS + 4 * indexes.size(), 0);
    // Writes the low byte first. Bits above 16 are dropped.
    auto append_u16 = [&bytes](int value) {
        bytes.push_back(static_cast<unsigned char>(value));
        bytes.push_back(static_cast<unsigned char>(value >> 8));
    };
    // Writes the name without its terminating null, then the given end marker.
    auto append_name = [&bytes](const char* name, char end) {
        bytes.insert(bytes.end(), name, name + std::strlen(name));
        bytes.push_back(static_cast<unsigned char>(end));
    };
    std::uint32_t field_start = static_cast<std::uint32_t>(bytes.size());
    for (const Field& field : fields) {
        bytes.push_back(static_cast<unsigned char>(field.type));
        append_u16(field.size);
        append_name(field.name, FIELD_NAME_END);
    }
    std::uint32_t index_start = static_cast<std::uint32_t>(bytes.size());
    for (const Index& index : indexes) {
        bytes.push_back(static_cast<unsigned char>(index.dups));
        bytes.push_back(static_cast<unsigned char>(index.keys.size()));
        append_name(index.name, INDEX_NAME_END);
        for (int key : index.keys) append_u16(key);
    }
    // The header is filled in last because the offsets depend on the appended descriptors. The
    // data start equals the image size, so the record area begins at the end of the file and holds
    // nothing. With no fields and no indexes, all three starts equal HDR_ROOTS plus zero.
    bytes[HDR_SIGNATURE] = RELATION_SIGNATURE;
    put_u32(&bytes[HDR_FIELD_DESC_START], field_start);
    put_u32(&bytes[HDR_INDEX_DESC_START], index_start);
    put_u32(&bytes[HDR_DATA_START], static_cast<std::uint32_t>(bytes.size()));
    put_u32(&bytes[HDR_NEXT_SERIAL], 1);
    put_u16(&bytes[HDR_FIELD_COUNT], static_cast<std::uint16_t>(fields.size()));
    put_u16(&bytes[HDR_INDEX_COUNT], static_cast<std::uint16_t>(indexes.size()));
    return bytes;
}

// The copy of the schema image has its lock byte cleared; SCHEMA_IMAGE itself is left untouched.
std::vector<unsigned char> album_catalogue_image() {
    std::vector<unsigned char> image(SCHEMA_IMAGE.begin(), SCHEMA_IMAGE.end());
    image[HDR_LOCK_BYTE] = 0;
    return image;
}

// Adds `count` records of seeded random bytes (albums get readable texts),
// then deletes a third of them again, first in index 0 each time.
void fill(const std::string& path, int count, bool albums, std::mt19937& random) {
    // Records go in through rel_add, so the links and the count are written by the engine itself.
    Relation* relation = rel_open(path.c_str());
    if (relation == nullptr) give_up(path, rel_message);
    const RelationLayout& layout = *rel_layout(relation);
    // One byte more than the record, as the engine calls elsewhere also pass. In album mode only
    // sizeof album bytes are overwritten, so the rest stay zero.
    std::vector<unsigned char> record(layout.record_length + 1u);
    for (int number = 0; number < count; ++number) {
        if (albums) {
            AlbumRecord album{};
            // A random capital letter in front of the number makes title order differ from
            // insertion order, while the number keeps the titles distinct. Artists take only 5
            // values, so they repeat.
            std::snprintf(album.album_title, sizeof album.album_title, "Title %c%d",
                          static_cast<char>('A' + random() % 26), number);
            std::snprintf(album.artist, sizeof album.artist, "Artist %d",
                          static_cast<int>(random() % 5));
            // The CR LF puts a line break inside a field of the exports.
            std::snprintf(album.comments, sizeof album.comments, "Comments\r\non %d", number);
            // The date comes from the record number: for 16 records the dates run from 1960 to
            // 1975.
            album.release_date = static_cast<std::int16_t>(1960 + number);
            album.num_tracks = static_cast<std::int16_t>(random() % 20);
            album.record_media = static_cast<std::int16_t>(random() % 9);
            album.style = static_cast<std::int16_t>(random() % 16);
            std::memcpy(record.data(), &album, sizeof album);
        } else {
            // Each byte is one of 0, 40, 80 or 120. With so few values, keys often tie.
            for (unsigned char& byte : record) byte = static_cast<unsigned char>(random() % 4 * 40);
        }
        // Random bytes may repeat a key of the unique index: that record is left out.
        if (rel_add(relation, record.data()) != 0 && rel_status != RS_DUPLICATE) {
            give_up(path, rel_message);
        }
    }
    // Deletes count / 3 records: 5 of 16, 2 of 7 and none of 1. It stops early if index 0 has no
    // first record, and it is skipped entirely without indexes.
    for (int deleted = 0; deleted < count / 3 && layout.index_count > 0; ++deleted) {
        if (rel_select(relation, 0, record.data(), SEL_FIRST, nullptr) != RS_OK) break;
        if (rel_delete(relation, 0) != 0) give_up(path, rel_message);
    }
    rel_close(relation);
}

void make_relation(const fs::path& directory, const char* name,
                   const std::vector<unsigned char>& image, int count, bool albums,
                   std::mt19937& random) {
    // With count 0 the file is the image exactly as built.
    std::string path = (directory / name).string();
    write_whole_file(path, image.data(), image.size());
    if (count > 0) fill(path, count, albums, random);
}

// Exports every album in IX_ARTIST order into a replacement file. The relation is closed before
// the result is checked.
void make_archive(const fs::path& directory, const char* name, const std::string& catalogue) {
    Relation* relation = rel_open(catalogue.c_str());
    if (relation == nullptr) give_up(catalogue, rel_message);
    std::string path = (directory / name).string();
    FileReplacement replacement;
    HFILE file = file_open_replacement(path.c_str(), replacement);
    ArchiveResult result = export_albums(relation, IX_ARTIST, file, path, nullptr);
    close_exported_archive(file, replacement, path, result);
    rel_close(relation);
    if (!result.complete) give_up(path, result.error);
}

// The same as make_archive, but the output is CSV.
void make_csv(const fs::path& directory, const char* name, const std::string& catalogue) {
    Relation* relation = rel_open(catalogue.c_str());
    if (relation == nullptr) give_up(catalogue, rel_message);
    std::string path = (directory / name).string();
    FileReplacement replacement;
    HFILE file = file_open_replacement(path.c_str(), replacement);
    ArchiveResult result = export_csv(relation, IX_ARTIST, file, path, nullptr);
    close_exported_csv(file, replacement, path, result);
    rel_close(relation);
    if (!result.complete) give_up(path, result.error);
}

// A compare input (layout in compare_target.cpp) with records of seeded bytes.
void make_compare(const fs::path& directory, const char* name, const std::vector<Field>& fields,
                  const std::vector<int>& keys, std::mt19937& random) {
    // Byte 0 is the field count. Each field then takes three bytes: the type, then the size low
    // byte and high byte. place() is run with the same type and size as the compare target uses,
    // so both sides compute the same record length.
    std::vector<unsigned char> bytes{static_cast<unsigned char>(fields.size())};
    RecordLayout layout;
    for (const Field& field : fields) {
        bytes.push_back(static_cast<unsigned char>(field.type));
        bytes.push_back(static_cast<unsigned char>(field.size));
        bytes.push_back(static_cast<unsigned char>(field.size >> 8));
        layout.place(field.type, static_cast<std::uint32_t>(field.size));
    }
    // A mode byte of 0 is even, so a key count and 16-bit field numbers follow. The high byte is
    // always 0, so the key numbers used here must stay below 256.
    bytes.push_back(0);
    bytes.push_back(static_cast<unsigned char>(keys.size()));
    for (int key : keys) {
        bytes.push_back(static_cast<unsigned char>(key));
        bytes.push_back(0);
    }
    // Three records of `length` bytes each. A byte is 0 about one time in three, and otherwise
    // 'a', 'b' or 'c', so key fields both tie and differ.
    std::uint32_t length = layout.finish();
    for (std::uint32_t i = 0; i < 3 * length; ++i) {
        bytes.push_back(static_cast<unsigned char>(random() % 3 == 0 ? 0 : 'a' + random() % 3));
    }
    std::string path = (directory / name).string();
    write_whole_file(path, bytes.data(), bytes.size());
}

// Used only for compare seeds: key 1 is album_title and key 2 is artist, by their position in this
// list.
const std::vector<Field> ALBUM_FIELDS = {
    {FT_SERIAL, 0, "seq_num"},     {FT_CHAR, 45, "album_title"}, {FT_CHAR, 45, "artist"},
    {FT_CHAR, 15, "record_ref"},   {FT_CHAR, 15, "label"},       {FT_CHAR, 256, "comments"},
    {FT_SHORT, 0, "release_date"}, {FT_SHORT, 0, "num_tracks"},  {FT_SHORT, 0, "record_media"},
    {FT_SHORT, 0, "style"}};

// One field of every type, an unknown code and an odd character field.
const std::vector<Field> EVERY_TYPE = {
    {FT_CHAR, 5, "text"},  {FT_SHORT, 0, "short"},   {FT_USHORT, 0, "ushort"},
    {FT_LONG, 0, "long"},  {FT_ULONG, 0, "ulong"},   {FT_FLOAT, 0, "float"},
    {FT_DOUBLE, 0, "dbl"}, {FT_MONEY, 0, "money"},   {FT_TIME, 0, "time"},
    {FT_DATE, 0, "date"},  {FT_SERIAL, 0, "serial"}, {42, 3, "unknown"},
    {FT_CHAR, 3, "odd"}};

}  // namespace

// Returns 2 on wrong usage. Otherwise any failure exits through give_up.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: albumry-fuzz-seeds DIRECTORY\n");
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path relations = root / "relation";
    const fs::path archives = root / "archive";
    const fs::path compares = root / "compare";
    const fs::path csvs = root / "csv";
    for (const fs::path& directory : {relations, archives, compares, csvs})
        fs::create_directories(directory);
    // A fixed seed makes every run write the same corpus. The generator is shared in call order,
    // so moving a call changes the bytes of every later seed.
    std::mt19937 random(2024);

    // Album catalogues of 0, 1, 7 and 16 records. After fill's deletes, 1, 5 and 11 of them
    // remain.
    const auto albums = album_catalogue_image();
    make_relation(relations, "albums_empty.rel", albums, 0, true, random);
    make_relation(relations, "albums_1.rel", albums, 1, true, random);
    make_relation(relations, "albums_7.rel", albums, 7, true, random);
    make_relation(relations, "albums_16_some_deleted.rel", albums, 16, true, random);
    // Index 0 is unique (dups 0) on the long field, and the others allow duplicates. money_unknown
    // keys on the unknown type code and on the odd field, and no_keys has an empty key list.
    const auto typed = relation_image(EVERY_TYPE, {{0, "unique_long", {3}},
                                                   {1, "float_text", {5, 0}},
                                                   {1, "double_ushort", {6, 2}},
                                                   {1, "money_unknown", {7, 11, 12}},
                                                   {1, "no_keys", {}}});
    // `typed` declares five indexes, so fill's delete step runs on every_type_9.rel.
    make_relation(relations, "every_type_empty.rel", typed, 0, false, random);
    make_relation(relations, "every_type_9.rel", typed, 9, false, random);
    // Without indexes, fill adds records but never deletes any.
    make_relation(relations, "no_indexes_2.rel", relation_image({{FT_CHAR, 7, "only"}}, {}), 2,
                  false, random);
    // A character field of size 0.
    make_relation(relations, "empty_slots_3.rel", relation_image({{FT_CHAR, 0, "none"}}, {}), 3,
                  false, random);

    // Reads the relation files written above, so the make_relation calls must come first.
    make_archive(archives, "albums_1.rla", (relations / "albums_1.rel").string());
    make_archive(archives, "albums_7.rla", (relations / "albums_7.rel").string());
    make_archive(archives, "albums_16_some_deleted.rla",
                 (relations / "albums_16_some_deleted.rel").string());
    // Archives of a header alone: one announcing no albums, and one announcing 3 with none after
    // it.
    ArchiveHeaderBlock empty = format_archive_header(0);
    write_whole_file((archives / "no_albums.rla").string(), empty.data(), empty.size());
    ArchiveHeaderBlock promise = format_archive_header(3);
    write_whole_file((archives / "header_promising_3.rla").string(), promise.data(),
                     promise.size());

    make_csv(csvs, "albums_7.csv", (relations / "albums_7.rel").string());
    make_csv(csvs, "albums_16_some_deleted.csv",
             (relations / "albums_16_some_deleted.rel").string());
    // Written by hand to reach what the exports never produce. It has a quoted comma, doubled
    // quotes, line breaks inside quotes, non-ASCII bytes, a medium and a style given as text, and
    // a row of empty fields with a negative style.
    const std::string quoted =
        "title,artist,reference,label,comments,date,tracks,medium,style\r\n"
        "\"Blue, \"\"Live\"\"\",Caf\xC3\xA9,R-1,Lab,\"one\ntwo\r\nthree\",65535,12,Long Play "
        "Album - LP,r and b\r\n"
        "x,y,,,,,,4,-7\r\n";
    write_whole_file((csvs / "quoted.csv").string(), quoted.data(), quoted.size());

    make_compare(compares, "album_by_title", ALBUM_FIELDS, {1}, random);
    make_compare(compares, "album_by_artist_then_title", ALBUM_FIELDS, {2, 1}, random);
    // One seed per field of EVERY_TYPE keyed on that field alone, including the unknown code.
    for (int field = 0; field < static_cast<int>(EVERY_TYPE.size()); ++field) {
        std::string name = std::string("every_type_by_") + EVERY_TYPE[field].name;
        make_compare(compares, name.c_str(), EVERY_TYPE, {field}, random);
    }
    // All thirteen fields as keys, in field order.
    make_compare(compares, "every_type_by_all", EVERY_TYPE,
                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, random);
    return 0;
}
