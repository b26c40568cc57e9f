#include "filedlg/catalogue_session.h"

#include <string>

#include "appstate/catalogue_state.h"
#include "appstate/query_state.h"
#include "appstate/shell_state.h"
#include "engine/relation.h"
#include "filedlg/catalogue_status.h"

namespace {

void show_open_error(HWND owner, const char* code, const char* reason) {
    message_buffer =
        std::string(code) + " Database Open Error - File " + db_path + " \n" + reason + ".";
    message_box(owner, message_buffer, "Open Error", MB_ICONEXCLAMATION);
}

// The relation is open but the application treats the catalogue as not
// open: give the user back.
void give_back(Relation*& relation) {
    rel_close(relation);
    relation = nullptr;
}

}  // namespace

int open_catalogue(HWND owner) {
    db_relation = rel_open(db_path.c_str(), *file_access);
    if (db_relation == nullptr) {
        show_open_error(owner, "E100", rel_message);
        return 1;
    }
    // Its records would not fit current_album and the buffers of the commands.
    if (!is_album_relation(db_relation)) {
        show_open_error(owner, "E102", "Not an album database");
        give_back(db_relation);
        return 1;
    }
    record_count = rel_count(db_relation);
    if (record_count == 0) {
        clear_album(current_album);
    } else if (record_count < 0 ||
               rel_select(db_relation, index_choice, &current_album, SEL_FIRST, nullptr) != 0) {
        show_open_error(owner, "E101", rel_message);
        give_back(db_relation);
        return 1;
    }
    record_position = 1;
    filter_active = 0;
    return 0;
}

int open_and_show_catalogue(HWND owner) {
    if (open_catalogue(owner) != 0) return 1;
    db_caption_name = db_path;
    show_catalogue_status(main_window);
    return 0;
}

void close_catalogue(HWND owner) {
    const int result = rel_close(db_relation);
    db_relation = nullptr;  // the engine has discarded the handle either way
    if (result != 0) {
        message_buffer = std::string("Database ") + rel_message + ".";
        message_box(owner, message_buffer, "", MB_ICONEXCLAMATION);
    }
}

void clear_album(AlbumRecord& record) {
    record = AlbumRecord{};
}
