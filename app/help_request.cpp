/*
 * When win_help fails, builds a notice naming the help file in message_buffer and shows it in an
 * exclamation box owned by `owner`.
 */
#include "app/help_request.h"

#include <string>

#include "appstate/shell_state.h"
#include "platform/system.h"

void request_help(HWND owner, std::string_view help_file, unsigned command, std::uintptr_t data) {
    if (win_help(owner, help_file, command, data)) return;
    message_buffer =
        "Cannot show help: " + std::string(help_file) + " cannot be read or has no such topic.";
    message_box(owner, message_buffer, "Albumry Help", MB_ICONEXCLAMATION);
}
