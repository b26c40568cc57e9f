// The steps every import shares, whatever it reads (an archive, a CSV file):
// the question before albums go into a catalogue that has some, and the one
// engine operation that adds them all.
#pragma once

#include <cstdint>

#include "archive/transfer/archive_transfer.h"
#include "catalogue/album.h"

// Whether albums may go into `relation`: yes when it is empty, else when
// `confirm` says so. False with result.error set when its count cannot be read.
bool may_add_albums(Relation* relation, const ConfirmNotEmpty& confirm, ArchiveResult& result);

// Adds `count` albums, all or none, in one engine operation that gives them
// the catalogue's next serial numbers in the order given; tells `progress`
// that the indexes are being built. Sets result.albums and result.complete,
// or result.error.
void add_albums(Relation* relation, AlbumRecord* albums, std::int32_t count,
                const ArchiveProgress* progress, ArchiveResult& result);
