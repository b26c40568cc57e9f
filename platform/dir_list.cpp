/*
 * Fills a dialog's list control with a directory's matching files, its parent, its subdirectories
 * and a drive entry, and turns the selected row back into a file name or a directory path.
 * dir_list splits the spec, reads and sorts the directory, enters it, fills the list and records
 * what each row means in a table keyed by the list window. dir_select reads that table back, so a
 * row's text alone never makes it a directory.
 */
#include "platform/dir_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "platform/backend.h"
#include "platform/messages.h"

namespace fs = std::filesystem;

namespace {

char fold(char c) {
    // The cast to unsigned char first keeps bytes above 0x7F, such as UTF-8 bytes, out of
    // tolower's undefined negative range.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool less_folded(const std::string& a, const std::string& b) {
    const bool folded_less = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return fold(x) < fold(y); });
    const bool folded_greater = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) { return fold(x) < fold(y); });
    // Names equal apart from case, such as "Data" and "data", are neither less; they fall to byte
    // order, where 'D' sorts first, so std::sort gets a strict order and listings repeat exactly.
    if (folded_less != folded_greater) return folded_less;
    return a < b;  // names differing only in case keep a fixed order
}

// One line of a listing and what choosing it means.
struct Entry {
    std::string shown;
    std::string path;  // file name, or directory path ending in '/'
    bool is_directory = false;
};

// What each list control currently shows, by control, so that dir_select does
// not have to guess from the text (a file may be named "[x]" on this system).
std::map<HWND, std::vector<Entry>>& listings() {
    // Rows are stored in the order they were added to the list, so a list index is also an index
    // into this vector.
    static std::map<HWND, std::vector<Entry>> table;
    return table;
}

void forget_closed_lists() {
    // Keeps only the rows of list windows that still exist.
    std::erase_if(listings(), [](const auto& item) { return !is_window(item.first); });
}

bool read_directory(const fs::path& directory, std::string_view pattern, unsigned attributes,
                    std::vector<Entry>& entries) {
    std::vector<std::string> files;
    std::vector<std::string> subdirectories;
    std::error_code error;
    fs::directory_iterator it(directory, error);
    if (error) return false;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) return false;
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        std::error_code status_error;
        const fs::file_status status = it->status(status_error);  // follows links
        // An entry whose status cannot be read is skipped rather than failing the whole listing.
        if (status_error) continue;
        // Subdirectories are kept whatever the pattern; only regular files must match it.
        if (fs::is_directory(status)) {
            subdirectories.push_back(name);
        } else if (fs::is_regular_file(status) && pattern_matches(pattern, name)) {
            files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end(), less_folded);
    std::sort(subdirectories.begin(), subdirectories.end(), less_folded);

    for (const std::string& file : files) entries.push_back({file, file, false});
    if (attributes & DDL_DIRECTORY) {
        const fs::path absolute = fs::absolute(directory, error);
        // The parent row is left out at the root: for "/" the normalized absolute path equals its
        // root path, for "/home/" it does not. It is also left out when the absolute path cannot
        // be made.
        if (!error && absolute.lexically_normal() != absolute.root_path()) {
            entries.push_back({"[..]", "../", true});
        }
        for (const std::string& name : subdirectories) {
            entries.push_back({"[" + name + "]", name + "/", true});
        }
    }
    if (attributes & DDL_DRIVES) {
        entries.push_back(
            {std::string(DIR_LIST_DRIVE_ENTRY), std::string(DIR_LIST_DRIVE_PATH), true});
    }
    return true;
}

// The current directory as the line can show it: a path too long for the
// control keeps its end, which tells where the user is, behind "...".
std::string fit_directory(const std::string& path, HWND line) {
    const int char_width = active_backend().dialog_font_char_width();
    // Room is counted in dialog-font characters: a 200-pixel line with 8-pixel characters holds
    // 25; a zero width gives room 0 and the full path.
    const int room = char_width > 0 ? client_rect(line).right / char_width : 0;
    if (room <= 3 || static_cast<int>(path.size()) <= room) return path;
    // Keeps the last room-3 bytes so that "..." plus the tail fits: with room 25, a 40-byte path
    // keeps its last 22.
    std::string tail = path.substr(path.size() - static_cast<std::size_t>(room - 3));
    const std::size_t separator = tail.find('/');
    if (separator != std::string::npos && separator + 1 < tail.size()) {
        tail.erase(0, separator);
    } else {
        // Never start inside a multi-byte character.
        while (!tail.empty() && (static_cast<unsigned char>(tail.front()) & 0xC0) == 0x80) {
            tail.erase(0, 1);
        }
    }
    return "..." + tail;
}

}  // namespace

void split_path(std::string_view text, std::string& directory, std::string& pattern) {
    const std::size_t separator = text.find_last_of("/:");
    if (separator == std::string_view::npos) {
        directory.clear();
        pattern.assign(text);
        return;
    }
    directory.assign(text.substr(0, separator + 1));
    pattern.assign(text.substr(separator + 1));
}

std::string absolute_directory(std::string_view directory) {
    if (directory.empty() || directory.front() == '/') return std::string(directory);
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error) return std::string(directory);
    // Appending "" adds the separator: "/home/a" with "data/" gives "/home/a/data/".
    return (current / "").string() + std::string(directory);
}

bool pattern_matches(std::string_view pattern, std::string_view name) {
    // Greedy match with one backtrack point: the last '*' seen.
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, star_name = 0;
    // Tracing "*.rel" against "a.rel": the '*' records star 0, then 'a' fails against '.', so the
    // star absorbs 'a' and matching resumes at pattern index 1 against ".rel". '?' matches one
    // byte.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_name = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool dir_list(HWND dialog, std::string_view path_spec, int list_id, int static_id,
              unsigned attributes) {
    HWND list = dialog_item(dialog, list_id);
    if (list == nullptr) return false;

    std::string directory, pattern;
    split_path(path_spec, directory, pattern);
    if (pattern.empty()) pattern = "*";
    // An empty directory part lists, and stays in, the current directory.
    const fs::path target = directory.empty() ? fs::path(".") : fs::path(directory);

    std::vector<Entry> entries;
    if (!read_directory(target, pattern, attributes, entries)) return false;
    std::error_code error;
    // The directory is read before it is entered, and the list is touched only after both succeed,
    // so a failure changes nothing visible.
    fs::current_path(target, error);
    if (error) return false;

    list_reset(dialog, list_id);
    for (const Entry& entry : entries) list_add(dialog, list_id, entry.shown);
    forget_closed_lists();
    listings()[list] = std::move(entries);

    if (HWND line = static_id != 0 ? dialog_item(dialog, static_id) : nullptr) {
        const fs::path current = fs::current_path(error);
        set_item_text(dialog, static_id, error ? std::string() : fit_directory(current, line));
    }
    return true;
}

bool dir_select(HWND dialog, std::string& out, int list_id) {
    out.clear();
    const int index = list_selection(dialog, list_id);
    if (index < 0) return false;
    const std::string shown = list_item(dialog, list_id, index);

    // Only a listing made by dir_list knows its directories; any other text is a name.
    const auto found = listings().find(dialog_item(dialog, list_id));
    // The index and text checks make a list refilled by other means fall back to its row text.
    if (found != listings().end() && index < static_cast<int>(found->second.size()) &&
        found->second[index].shown == shown) {
        out = found->second[index].path;
        return found->second[index].is_directory;
    }
    out = shown;
    return false;
}
