// What export, import, export-csv and import-csv share: their arguments and
// their steps, the same for every kind of file (archive/transfer/transfer_format.h).
#pragma once

#include "archive/transfer/transfer_format.h"
#include "tools/albumry_tool/commands.h"

// FILE.rel OUT [--index 0|1]: writes every album of the catalogue to OUT in
// `format`, by artist unless told. The catalogue is opened for reading only
// and held still for the walk; a refusal of the format leaves OUT as it was,
// and only a complete file replaces it. `usage` is printed on wrong usage.
int export_with(const TransferFormat& format, ToolArguments arguments, const char* usage);

// FILE.rel IN [--yes]: adds the albums of IN, read in `format`, to the
// catalogue, all or none. A catalogue that has albums already is asked about
// on the terminal; --yes answers yes, and without a terminal it must be given.
int import_with(const TransferFormat& format, ToolArguments arguments, const char* usage);
