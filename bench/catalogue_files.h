// Catalogue files for the benchmark, made as the Create command makes them.
#pragma once

#include <string>
#include <vector>

#include "catalogue/album.h"

// Writes the empty-catalogue image to `path`, replacing any file there.
void create_catalogue(const std::string& path);

// A new catalogue at `path` holding `albums`, loaded in this order in one
// rel_add_many (serials in this order), untimed.
void create_catalogue_of(const std::string& path, const std::vector<AlbumRecord>& albums);
