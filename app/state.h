// The application state: everything the main window and the dialogs share,
// alive from start to exit. One instance, as plain variables under their own
// names. Nothing of it is saved at exit.
//
// Kept elsewhere: the file-name dialogs' patterns, directories and open modes
// (filedlg/file_dialog_state.h), printing (print/), the logo and its palette
// (app/main_window_paint.h), the engine's rel_status and rel_message.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/album.h"
#include "engine/relation.h"
#include "platform/window.h"

extern HINSTANCE app_instance;
extern HWND main_window;            // owner of every dialog and message box
extern std::string help_file_path;  // albumry.hlp beside the executable

// F1 was pressed over a highlighted menu item: the next command shows its help
// instead of running.
extern std::int16_t menu_help_mode;

// A catalogue is open: drives which menu items are available.
extern std::int16_t db_is_open;
extern Relation* db_relation;  // the open catalogue, nullptr when none
// The name typed in the Open dialog; "None" while no catalogue is open. The
// main window shows it.
extern std::string db_path;
// db_path as it was when the open succeeded; the query dialog's caption.
extern std::string db_caption_name;

// The index that browsing, export and printing follow.
constexpr std::int16_t INDEX_BY_TITLE = 0;   // ix_album
constexpr std::int16_t INDEX_BY_ARTIST = 1;  // ix_artist
extern std::int16_t index_choice;

extern AlbumRecord current_album;  // the album most recently read
extern std::int32_t record_count;  // albums as the user interface counts them
// 1-based place of current_album in index order, as the query dialog tracks
// it; also the printing loop's counter.
extern std::int32_t record_position;

// The find dialog's criteria and whether they are in force.
extern std::int16_t filter_active;
extern AlbumRecord find_criteria;
extern std::string find_style_name;
extern std::string find_media_name;

// A style box or media button clicked in the query dialog and not yet used by
// Add or Update.
extern std::int16_t pending_style;
extern std::int16_t pending_style_set;
extern std::int16_t pending_media;
extern std::int16_t pending_media_set;

// Where message-box texts are put together.
extern std::string message_buffer;

// Shown while a long operation runs (the wait cursor, so the pointer never
// vanishes); the cursor it replaced is kept in saved_cursor meanwhile.
extern HCURSOR busy_cursor;
extern HCURSOR saved_cursor;

// The file chosen in the Create and Blast dialogs.
extern std::string work_file_name;

// Reads the first album of index_choice into current_album (its status is not
// examined) and sets record_position to 1. REQUIRES: db_relation is open.
void reselect_first();
