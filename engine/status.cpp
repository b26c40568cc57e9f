/*
 * Keeps the engine's last status as a global code with its text for users. The text is looked up
 * by code in a fixed table. rel_set_status sets both together, so the pair stays in step, and any
 * code the table lacks gets one catch-all text.
 */
#include "engine/relation.h"

// Starts as RS_OK, matching the text beside it.
std::int16_t rel_status = RS_OK;
const char* rel_message = "No error";

namespace {

struct StatusText {
    int code;
    const char* text;
};

// The texts reach users inside message boxes; they are kept byte for byte.
constexpr StatusText STATUS_TEXTS[] = {
    {RS_OK, "No error"},
    {RS_TOO_MANY_RELATIONS, "MAX_REL is #defined to be too small"},
    {RS_NO_MEMORY, "Not enough memory for requested task"},
    {RS_CANNOT_OPEN, "Cannot open given filename"},
    {RS_CANNOT_READ, "Cannot read given filename"},
    {RS_BAD_FORMAT, "Relation is not in KT 4.0 format"},
    {RS_LOCKED, "Relation is locked by another user"},
    {RS_TOO_MANY_USERS, "Relation has too many users at once"},
    {RS_BAD_RELATION, "Function passed bad relation struct"},
    {RS_CANNOT_WRITE, "Cannot write given filename"},
    {RS_TEMP_LOCKED, "Temporary lock has not been removed"},
    {RS_NULL_RECORD, "A null rec pointer has been received"},
    {RS_CORRUPT_INDEX, "A corrupt index has been detected"},
    {RS_DUPLICATE, "Addition would violate a nodups idx"},
    {RS_NO_CURRENT, "Current record required for operation"},
    {RS_BAD_INDEX, "A bad index number has been received"},
    {RS_NOT_FOUND, "The specified record can't be found"},
    {RS_BAD_COMMAND, "Search command invalid"},
    {RS_TEMP_ABANDONED,
     "Temporary lock left by a program that ended: blast the catalogue, then repair it"},
};

constexpr const char* UNDEFINED_TEXT = "Undefined error--rebuild and pray";

}  // namespace

// A linear scan of the table; the first entry with the code wins.
const char* rel_status_text(int code) {
    for (const StatusText& entry : STATUS_TEXTS) {
        if (entry.code == code) return entry.text;
    }
    return UNDEFINED_TEXT;
}

void rel_set_status(int code) {
    // The code is kept in 16 bits, while the text is looked up from the full int.
    rel_status = static_cast<std::int16_t>(code);
    rel_message = rel_status_text(code);
}
