/*
 * Writes the built-in schema image to a file, then opens it through the engine and adds the albums
 * one by one in vector order.
 */
#include "tests/support/catalogue_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "catalogue/schema_image.h"
#include "engine/relation.h"

void make_album_catalogue(const std::string& path, std::vector<AlbumRecord>& albums) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(SCHEMA_IMAGE.data()), SCHEMA_IMAGE.size());
    Relation* relation = rel_open(path.c_str());
    ASSERT_NE(relation, nullptr) << rel_message;
    // Each album is passed by address, so the caller's vector holds whatever rel_add writes back.
    for (AlbumRecord& album : albums) ASSERT_EQ(rel_add(relation, &album), 0) << rel_message;
    ASSERT_EQ(rel_close(relation), 0) << rel_message;
}
