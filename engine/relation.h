// The relation storage engine: one relation is one self-describing file (see
// engine/format.h) whose indexes are size-balanced trees living inside the
// record slots (engine/tree.h). This header is what callers use: the Relation
// handle, the rel_ operations, the engine-wide status and the constants.
//
// Every rel_ operation sets rel_status and rel_message before it returns.
// Nothing that another process can change is kept in the handle: counts,
// roots, links and lock_byte are read from the file whenever they are needed.
// The engine runs on one thread per process; processes coordinate through the
// file's lock_byte (engine/lock.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/file/file_access.h"

// Status codes; rel_message holds the matching text (engine/status.cpp).
constexpr int RS_OK = 0;
constexpr int RS_TOO_MANY_RELATIONS = 1001;
constexpr int RS_NO_MEMORY = 1002;
constexpr int RS_CANNOT_OPEN = 1003;
constexpr int RS_CANNOT_READ = 1004;
constexpr int RS_BAD_FORMAT = 1005;
constexpr int RS_LOCKED = 1006;
constexpr int RS_TOO_MANY_USERS = 1007;
constexpr int RS_BAD_RELATION = 1008;
constexpr int RS_CANNOT_WRITE = 1009;
constexpr int RS_TEMP_LOCKED = 1010;
constexpr int RS_NULL_RECORD = 1011;
constexpr int RS_CORRUPT_INDEX = 1012;
constexpr int RS_DUPLICATE = 1013;
constexpr int RS_NO_CURRENT = 1014;
constexpr int RS_BAD_INDEX = 1015;
constexpr int RS_NOT_FOUND = 1016;
constexpr int RS_BAD_COMMAND = 1017;
// LK_TEMP is set, but the writer that set it is gone (it crashed or was
// killed, or an older program left it): nobody will clear it but Blast.
constexpr int RS_TEMP_ABANDONED = 1019;

// The last status set by the engine, and its fixed text (never freed by callers).
extern std::int16_t rel_status;
extern const char* rel_message;

// Sets rel_status to `code` and rel_message to its text ("Undefined
// error--rebuild and pray" for a code without one).
void rel_set_status(int code);

// The text of a status code, without setting anything.
const char* rel_status_text(int code);

// Field type codes (storage sizes in engine/format.h's field_storage_size).
constexpr int FT_CHAR = 0;
constexpr int FT_SHORT = 1;
constexpr int FT_USHORT = 2;
constexpr int FT_LONG = 3;
constexpr int FT_ULONG = 4;
constexpr int FT_FLOAT = 5;
constexpr int FT_DOUBLE = 6;
constexpr int FT_MONEY = 7;
constexpr int FT_TIME = 8;
constexpr int FT_DATE = 9;
constexpr int FT_SERIAL = 10;

// Search commands of rel_select.
constexpr int SEL_FIRST = 0;
constexpr int SEL_LAST = 1;
constexpr int SEL_CURRENT = 2;
constexpr int SEL_NEXT = 3;
constexpr int SEL_PREVIOUS = 4;
constexpr int SEL_GREATER_EQUAL = 5;
constexpr int SEL_GREATER = 6;
constexpr int SEL_LESS_EQUAL = 7;
constexpr int SEL_LESS = 8;
constexpr int SEL_EQUAL = 9;

// Balance characters: 61 + (records in the right subtree − records in the left).
constexpr int BAL_LEFT2 = ';';
constexpr int BAL_LEFT = '<';
constexpr int BAL_EVEN = '=';
constexpr int BAL_RIGHT = '>';
constexpr int BAL_RIGHT2 = '?';

// Bits of a relation file's lock_byte.
constexpr std::uint8_t LK_USERS = 0x3F;
constexpr std::uint8_t LK_TEMP = 0x40;
constexpr std::uint8_t LK_EXCLUSIVE = 0x80;

// Capacities of the engine and of one handle.
constexpr int MAX_REL = 100;
constexpr int MAX_FIELDS = 40;
constexpr int MAX_INDEXES = 20;
constexpr int MAX_KEY_FIELDS = 32;
constexpr int MAX_NAME_LENGTH = 19;
constexpr int KEY_SPEC_SIZE = 3 + 3 * MAX_KEY_FIELDS + 1;  // 99 digits and a NUL

// The layout of an open relation, read from its header and descriptors at
// open and fixed while it is open: what callers may look at (rel_layout).
struct RelationLayout {
    std::uint16_t index_count = 0;
    std::uint16_t field_count = 0;
    std::uint16_t record_length = 0;
    std::uint32_t data_start = 0;

    std::uint16_t field_offset[MAX_FIELDS] = {};
    std::uint16_t field_size[MAX_FIELDS] = {};
    std::int16_t field_type[MAX_FIELDS] = {};
    char field_name[MAX_FIELDS][MAX_NAME_LENGTH + 1] = {};

    std::int16_t dups_flag[MAX_INDEXES] = {};
    // "%03d" key field count, then "%03d" per key field number.
    char key_spec[MAX_INDEXES][KEY_SPEC_SIZE] = {};
    // key_spec read once at open (decode_key_specs): what every comparison uses.
    std::int16_t key_count[MAX_INDEXES] = {};
    std::int32_t key_field[MAX_INDEXES][MAX_KEY_FIELDS] = {};
    char index_name[MAX_INDEXES][MAX_NAME_LENGTH + 1] = {};
    // Offset of the first FT_SERIAL field, the record's lasting identity: no
    // change gives its number to another record. −1 when there is none.
    std::int32_t serial_offset = -1;
};

// The handle of one open relation, made by rel_open (or rel_open_read_only)
// and ended by rel_close. Callers only hand it back to the rel_ operations:
// it names a registry slot and the generation of the open that filled it, so
// that a handle used after rel_close is refused (RS_BAD_RELATION) whatever
// opens came since. What it stands for lives inside the engine
// (engine/open_relation.h).
struct Relation;

// The layout of an open relation, or nullptr with RS_BAD_RELATION.
const RelationLayout* rel_layout(Relation* relation);

// Whether `name` names the file the relation is open on (the same file, by
// device and inode, whatever path leads to it). False for a closed handle.
bool rel_is_file(Relation* relation, const char* name);

// Opens a relation file for reading and writing and counts one more user in
// its lock_byte. Every call on the file, until rel_close, goes through
// `access`, which must outlive the handle. Returns the handle, or nullptr with
// the reason in rel_status.
Relation* rel_open(const char* file_name, FileAccess& access = system_file_access());

// Opens a relation file for reading only, for tools that must never change
// it: no user is counted, lock_byte is never written, opens and reads wait
// for writers with shared OS locks alone, and every write through the handle
// is refused (RS_CANNOT_WRITE). Unlike rel_open it does not refuse a locked or
// full file. Returns the handle, or nullptr with the status (RS_CANNOT_OPEN,
// RS_CANNOT_READ, RS_BAD_FORMAT, RS_NO_MEMORY, RS_TOO_MANY_RELATIONS).
Relation* rel_open_read_only(const char* file_name, FileAccess& access = system_file_access());

// Gives back the user (none for a read-only handle), closes the file and
// discards the handle. 0, or −1 with RS_BAD_RELATION (handle not open) or
// RS_CANNOT_WRITE (the handle is discarded, but the user count could not be
// written back).
int rel_close(Relation* relation);

// num_records, or −1 with RS_BAD_RELATION or RS_BAD_FORMAT. Does not wait for writers.
std::int32_t rel_count(Relation* relation);

// Moves the current record by `command` in index `index` and copies it into
// `buffer` (record_length bytes). `key` is the key record of commands 5..9;
// when null, `buffer` serves as the key. Returns the status (RS_OK when a
// record was found); see engine/select.h for the outcomes.
int rel_select(Relation* relation, int index, void* buffer, int command, const void* key);

// Holds the relation still for a walk of many calls (an export, a listing):
// until rel_end_read no writer, in any process, changes it, so that the walk
// sees one catalogue. Writers wait meanwhile (at most the lock wait limit),
// so a hold lasts no longer than the walk. 0, or −1 with RS_BAD_RELATION,
// RS_TEMP_LOCKED or RS_TEMP_ABANDONED. Holds nest; each needs its end. A
// read-only handle is granted the hold past a temporary lock that a dead
// writer left (nothing will change the file until Blast and repair): 0, with
// RS_TEMP_ABANDONED as the status to tell it.
int rel_begin_read(Relation* relation);
int rel_end_read(Relation* relation);

// Makes current the record whose stored bytes equal `record` byte for byte
// (found among the records of equal key in `index`) and returns RS_OK; the
// way to come back to a record seen earlier. RS_NOT_FOUND, with the current
// record unchanged, when no record holds those bytes any more: another
// process changed or deleted it. Other statuses as rel_select.
int rel_find_record(Relation* relation, int index, const void* record);

// The 1-based place of the current record in index `index`, exact whatever
// the adds and deletes before it (found from the record count and the
// balance characters in one path through the tree). 0 when there is no
// current record (RS_NOT_FOUND), −1 with the status on a failure.
std::int32_t rel_position(Relation* relation, int index);

// Makes current the record at 1-based place `position` of index `index` and
// copies it into `buffer`: RS_OK, or RS_NOT_FOUND (nothing changed) when the
// index holds fewer records. One path from the root. Other statuses as rel_select.
int rel_select_position(Relation* relation, int index, void* buffer, std::int32_t position);

// Appends `record` and links it into every index; it becomes current. Money
// fields of the buffer are cut to hundredths and serial fields receive the
// next serial number. 0, or −1 with the status.
int rel_add(Relation* relation, void* record);

// Appends the `count` records that lie back to back in `records` (count ×
// record_length bytes) and links them into every index, all under one
// writer's hold: other programs see the relation as it was before or as it is
// after, never between (engine/add_many.h). As rel_add does with its one
// record, it cuts the money fields of the buffer to hundredths and writes
// into every serial field of each record its serial number: next_serial,
// next_serial + 1, ... in buffer order. The last record becomes current. A
// unique index that would receive a key twice (one it holds, or one the
// records repeat) refuses the whole load with RS_DUPLICATE. 0 (also for count
// 0, when `records` may be null), or −1 with the status: then the relation is
// the old one, or one that repair makes the old or the new one.
int rel_add_many(Relation* relation, void* records, std::uint32_t count);

// Rewrites the current record with `record` (money fields cut) and re-links
// it in every index. 0, or −1 with the status.
int rel_update(Relation* relation, void* record);

// Removes the current record; the record next to it in index `index` becomes
// current (0 when none or when `index` is not an index number). 0, or −1.
int rel_delete(Relation* relation, int index);

// What the catalogue file commands (Create, Blast) need of the engine's rules:
// they work on files, not on open relations.

// Whether the open `file` holds a relation this engine can open: its
// signature, header and descriptors, checked as rel_open checks them, without
// opening anything. RS_OK, or RS_CANNOT_READ or RS_BAD_FORMAT with the reason
// in words in `reason` when one is given.
int rel_probe_file(HFILE file, std::string* reason);

// Sets lock_byte of the open `file` (opened for reading and writing) to 0,
// under the same guard as every change the engine makes to it, and puts the
// byte it replaced into `found`. RS_OK, RS_CANNOT_READ or RS_CANNOT_WRITE.
int rel_clear_lock_byte(HFILE file, std::uint8_t& found);

// How many handles running programs hold the open `file` with through
// rel_open (the live users, whatever count crashes left in lock_byte), or −1
// when the system cannot tell.
long rel_live_users(HFILE file);
