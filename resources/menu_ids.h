// The items of the main window's menu (AYMENU), by the id a chosen item sends
// as its command. The menu, the command dispatch and the menu help use these.
#pragma once

constexpr int CMD_ABOUT = 101;
constexpr int CMD_EXIT = 102;
constexpr int CMD_OPEN = 103;
constexpr int CMD_EXPORT = 104;
constexpr int CMD_IMPORT = 105;
constexpr int CMD_CLOSE = 106;
constexpr int CMD_CREATE = 107;
constexpr int CMD_QUERY = 108;
constexpr int CMD_SETUP_PRINTER = 109;
constexpr int CMD_PRINT = 110;
constexpr int CMD_BLAST = 111;
constexpr int CMD_INDEX_BY_ARTIST = 113;
constexpr int CMD_INDEX_BY_TITLE = 114;
constexpr int CMD_EXPORT_CSV = 115;
constexpr int CMD_IMPORT_CSV = 116;
constexpr int CMD_HELP_INDEX = 401;
constexpr int CMD_HELP_KEYBOARD = 402;
constexpr int CMD_HELP_ON_HELP = 403;
