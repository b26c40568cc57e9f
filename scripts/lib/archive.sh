# Writes Albumry archives (.rla) from the shell, for the scripts and tests that
# need a catalogue with albums in it: albumry-tool create, then import the
# archive. The layout is the one archive/transfer/archive_format.h describes. Source
# this file, then write to a file:
#
#   archive_header COUNT     the 256-byte header of an archive of COUNT albums
#   archive_album TITLE ARTIST REFERENCE LABEL COMMENTS DATE TRACKS MEDIUM STYLE
#                            one album (388 bytes); texts are written byte for
#                            byte and must be shorter than their fields

# `text` padded with zero bytes to `size` bytes.
archive_field() {
  local bytes
  bytes=$(printf '%s' "$1" | wc -c)
  printf '%s' "$1"
  head -c $(($2 - bytes)) /dev/zero
}

# A 16-bit number, low byte first.
archive_number() {
  printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"
}

archive_header() {
  printf '%8x%8x%8x' 0 12950 "$1"
  head -c $((256 - 24)) /dev/zero
}

# The serial (4 bytes) is given anew by the import.
archive_album() {
  head -c 4 /dev/zero
  archive_field "$1" 45
  archive_field "$2" 45
  archive_field "$3" 15
  archive_field "$4" 15
  archive_field "$5" 256
  archive_number "$6"
  archive_number "$7"
  archive_number "$8"
  archive_number "$9"
}
