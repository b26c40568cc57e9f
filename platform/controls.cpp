// The state of dialog controls, as procedures set and read it. Every change is
// announced to the backend; none sends a notification (only the user's actions
// in user_input.cpp do).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/layer.h"
#include "platform/text_encoding.h"

namespace {

// Finds a direct child of a live dialog by id and returns the first match in child order. A dead
// dialog or an unknown id gives nullptr, which every public function below treats as a no-op or a
// default result.
Window* control(HWND dialog, int id) {
    Window* d = layer::live(dialog);
    if (d == nullptr) return nullptr;
    for (HWND child : d->children) {
        if (child->id == id) return child;
    }
    return nullptr;
}

// Narrows the lookup to one class, so that check_button on an edit control, for example, does
// nothing.
Window* control_of_class(HWND dialog, int id, ControlClass wanted) {
    Window* c = control(dialog, id);
    return c != nullptr && c->control.control_class == wanted ? c : nullptr;
}

bool is_list(const Window* c) {
    return c != nullptr && (c->control.control_class == ControlClass::list_box ||
                            c->control.control_class == ControlClass::combo_box);
}

Window* list_control(HWND dialog, int id) {
    Window* c = control(dialog, id);
    return is_list(c) ? c : nullptr;
}

// Meant only for list and combo boxes, because each class has its own sort style bit.
bool is_sorted(const Window* c) {
    if (c->control.control_class == ControlClass::list_box) return (c->style & LBS_SORT) != 0;
    return (c->style & CBS_SORT) != 0;
}

// The cast to unsigned char keeps std::tolower defined for bytes above 127, which are negative as
// plain char.
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Case-insensitive byte order, the order sorted lists keep.
bool less_ignoring_case(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lower(text[i]) != lower(prefix[i])) return false;
    }
    return true;
}

// Orders the range first so that a reversed range still clamps: with min 10 and max 0, position 12
// becomes 10.
void clamp_scroll_position(ControlState& state) {
    int low = std::min(state.scroll_min, state.scroll_max);
    int high = std::max(state.scroll_min, state.scroll_max);
    state.scroll_pos = std::clamp(state.scroll_pos, low, high);
}

}  // namespace

HWND dialog_item(HWND dialog, int id) {
    return control(dialog, id);
}

int control_id(HWND window) {
    Window* w = layer::live(window);
    return w == nullptr ? -1 : w->id;
}

void set_item_text(HWND dialog, int id, std::string_view text) {
    Window* c = control(dialog, id);
    if (c == nullptr) return;
    c->text = std::string(text);
    // New text resets the selection to an empty one at the start, so the selection can't reach
    // past a shorter text.
    c->control.selection_start = c->control.selection_end = 0;
    layer::notify(c, WindowChange::text);
}

std::string item_text(HWND dialog, int id) {
    Window* c = control(dialog, id);
    if (c == nullptr) return std::string();
    // A drop-down list's text is its selected entry.
    if (c->control.control_class == ControlClass::combo_box) {
        // -1 means nothing is selected, which reads as empty text.
        int selected = c->control.selected;
        return selected < 0 ? std::string() : c->control.items[static_cast<std::size_t>(selected)];
    }
    return c->text;
}

int get_item_text(HWND dialog, int id, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    std::string text = item_text(dialog, id);
    // Passes size - 1 as the limit, which keeps one byte for the terminator written after the
    // copied bytes.
    std::size_t count = whole_characters_within(text, static_cast<std::size_t>(size - 1));
    text.copy(buffer, count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

void set_item_unsigned(HWND dialog, int id, unsigned value) {
    set_item_text(dialog, id, std::to_string(value));
}

unsigned get_item_unsigned(HWND dialog, int id, bool* ok) {
    // ok starts false so that each early return reports failure.
    if (ok != nullptr) *ok = false;
    std::string text = item_text(dialog, id);
    // Leading and trailing spaces are trimmed; text that is empty or all spaces fails with 0.
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return 0;
    std::size_t end = text.find_last_not_of(' ') + 1;
    unsigned long value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        // Any non-digit inside the trimmed text, such as a sign or an inner space, fails.
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        // Checked after each digit, so an overlong run of digits fails as soon as it passes the
        // limit: "65535" gives 65535 and "65536" fails.
        if (value > 65535) return 0;
    }
    if (ok != nullptr) *ok = true;
    return static_cast<unsigned>(value);
}

void select_item_text(HWND dialog, int id, int start, int end) {
    Window* c = control_of_class(dialog, id, ControlClass::edit);
    if (c == nullptr) return;
    int length = static_cast<int>(c->text.size());
    if (start < 0) {
        // A negative start removes the selection and leaves the caret at the end.
        start = end = length;
    }
    // An end that is negative or past the text means the end, start is clamped to the text, and a
    // reversed pair is swapped: start 5 and end 2 on a 10-byte text give 2..5.
    if (end < 0 || end > length) end = length;
    start = std::min(start, length);
    if (end < start) std::swap(start, end);
    c->control.selection_start = start;
    c->control.selection_end = end;
    layer::notify(c, WindowChange::control);
}

void get_item_selection(HWND dialog, int id, int* start, int* end) {
    Window* c = control(dialog, id);
    if (start != nullptr) *start = c != nullptr ? c->control.selection_start : 0;
    if (end != nullptr) *end = c != nullptr ? c->control.selection_end : 0;
}

void limit_item_text(HWND dialog, int id, int max_chars) {
    Window* c = control_of_class(dialog, id, ControlClass::edit);
    if (c == nullptr) return;
    // A negative limit is stored as 0.
    c->control.text_limit = std::max(max_chars, 0);
    layer::notify(c, WindowChange::control);
}

void check_button(HWND dialog, int id, bool checked) {
    Window* c = control_of_class(dialog, id, ControlClass::button);
    // An unchanged state sends no notification to the backend.
    if (c == nullptr || c->control.checked == checked) return;
    c->control.checked = checked;
    layer::notify(c, WindowChange::control);
}

bool is_button_checked(HWND dialog, int id) {
    Window* c = control_of_class(dialog, id, ControlClass::button);
    return c != nullptr && c->control.checked;
}

void check_radio_button(HWND dialog, int first_id, int last_id, int checked_id) {
    Window* d = layer::live(dialog);
    if (d == nullptr) return;
    // Iterates over a copy of the child list, so the loop does not depend on the list staying
    // unchanged while check_button notifies the backend.
    std::vector<HWND> buttons = d->children;
    for (HWND child : buttons) {
        // Every child with an id in the inclusive range is set, and only checked_id is checked;
        // ids outside the range are left alone. check_button changes the first child that has a
        // given id.
        if (child->id >= first_id && child->id <= last_id) {
            check_button(d, child->id, child->id == checked_id);
        }
    }
}

// The trailing bool is ignored, and every change is announced anyway.
void set_scroll_range(HWND dialog, int id, int minimum, int maximum, bool) {
    Window* c = control_of_class(dialog, id, ControlClass::scroll_bar);
    if (c == nullptr) return;
    c->control.scroll_min = minimum;
    c->control.scroll_max = maximum;
    // Narrowing the range pulls the current position into it: position 50 with a new range of
    // 0..20 becomes 20.
    clamp_scroll_position(c->control);
    layer::notify(c, WindowChange::control);
}

void set_scroll_pos(HWND dialog, int id, int position, bool) {
    Window* c = control_of_class(dialog, id, ControlClass::scroll_bar);
    if (c == nullptr) return;
    c->control.scroll_pos = position;
    clamp_scroll_position(c->control);
    layer::notify(c, WindowChange::control);
}

int get_scroll_pos(HWND dialog, int id) {
    Window* c = control_of_class(dialog, id, ControlClass::scroll_bar);
    return c == nullptr ? 0 : c->control.scroll_pos;
}

void get_scroll_range(HWND dialog, int id, int* minimum, int* maximum) {
    Window* c = control_of_class(dialog, id, ControlClass::scroll_bar);
    if (minimum != nullptr) *minimum = c != nullptr ? c->control.scroll_min : 0;
    if (maximum != nullptr) *maximum = c != nullptr ? c->control.scroll_max : 0;
}

void list_reset(HWND dialog, int id) {
    Window* c = list_control(dialog, id);
    if (c == nullptr) return;
    c->control.items.clear();
    // Clearing the entries also clears the selection.
    c->control.selected = -1;
    layer::notify(c, WindowChange::control);
}

int list_add(HWND dialog, int id, std::string_view text) {
    Window* c = list_control(dialog, id);
    if (c == nullptr) return -1;
    auto& items = c->control.items;
    auto at = items.end();
    if (is_sorted(c)) {
        // After any equal entries, so entries that compare equal keep the order they came in.
        at = std::upper_bound(items.begin(), items.end(), text,
                              [](std::string_view value, const std::string& item) {
                                  return less_ignoring_case(value, item);
                              });
    }
    // index is where the entry landed. For an unsorted list that is the end. For a sorted one it
    // is after every entry that is equal ignoring case: adding "b" to ["A", "B", "c"] inserts at
    // 2.
    int index = static_cast<int>(at - items.begin());
    items.insert(at, std::string(text));
    // A selection at or after the insertion point moves down with its entry, so the same entry
    // stays selected.
    if (c->control.selected >= index) ++c->control.selected;
    layer::notify(c, WindowChange::control);
    return index;
}

int list_count(HWND dialog, int id) {
    Window* c = list_control(dialog, id);
    return c == nullptr ? 0 : static_cast<int>(c->control.items.size());
}

std::string list_item(HWND dialog, int id, int index) {
    Window* c = list_control(dialog, id);
    // An index out of range reads as empty text rather than failing.
    if (c == nullptr || index < 0 || index >= static_cast<int>(c->control.items.size())) {
        return std::string();
    }
    return c->control.items[static_cast<std::size_t>(index)];
}

int list_selection(HWND dialog, int id) {
    Window* c = list_control(dialog, id);
    return c == nullptr ? -1 : c->control.selected;
}

void list_set_selection(HWND dialog, int id, int index) {
    Window* c = list_control(dialog, id);
    if (c == nullptr) return;
    // An index beyond the entries clears the selection.
    if (index < 0 || index >= static_cast<int>(c->control.items.size())) index = -1;
    c->control.selected = index;
    layer::notify(c, WindowChange::control);
}

int list_select_string(HWND dialog, int id, std::string_view prefix) {
    Window* c = list_control(dialog, id);
    if (c == nullptr) return -1;
    const auto& items = c->control.items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first entry that starts with prefix, ignoring case, is selected through
        // list_set_selection, so an empty prefix matches entry 0. When nothing matches, the
        // selection is left unchanged and -1 is returned.
        if (starts_with_ignoring_case(items[i], prefix)) {
            list_set_selection(dialog, id, static_cast<int>(i));
            return static_cast<int>(i);
        }
    }
    return -1;
}
