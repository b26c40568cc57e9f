/*
 * Makes catalogue files the same way every time. create_catalogue removes whatever is at the path
 * and writes the empty-catalogue image. create_catalogue_of builds on it and loads the albums in
 * one rel_add_many before closing.
 */
#include "bench/catalogue_files.h"

#include <cstdio>

#include "bench/file_counts.h"
#include "bench/timing.h"
#include "catalogue/create_blast.h"
#include "catalogue/schema_image.h"
#include "engine/add_many.h"
#include "engine/relation.h"

void create_catalogue(const std::string& path) {
    std::remove(path.c_str());
    HFILE file = file_open(path.c_str(), OF_CREATE | OF_READWRITE);
    if (file == HFILE_ERROR) bench_fail("cannot create", path.c_str());
    if (write_empty_catalogue(file, SCHEMA_IMAGE) != CreateOutcome::created) {
        bench_fail("cannot write the empty catalogue", path.c_str());
    }
    file_close(file);
}

void create_catalogue_of(const std::string& path, const std::vector<AlbumRecord>& albums) {
    create_catalogue(path);
    Relation* relation = rel_open(path.c_str(), bench_files());
    if (relation == nullptr) bench_fail("rel_open", rel_message);
    // A copy, because rel_add_many takes a writable array; the caller's albums stay as given.
    std::vector<AlbumRecord> loaded = albums;
    if (rel_add_many(relation, loaded.data(), static_cast<std::uint32_t>(loaded.size())) != 0) {
        bench_fail("rel_add_many", rel_message);
    }
    if (rel_close(relation) != 0) bench_fail("rel_close", rel_message);
}
