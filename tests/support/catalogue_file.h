// Catalogue files for tests, made from the built-in empty image.
#pragma once

#include <string>
#include <vector>

#include "catalogue/album.h"

// Writes the empty catalogue to `path` and adds `albums` in this order; each
// album gets back the serial number it was given.
void make_album_catalogue(const std::string& path, std::vector<AlbumRecord>& albums);
