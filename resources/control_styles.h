// Style words of the controls the dialog templates use, named by what the
// control is. Every control of a template is a visible child.
#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace control_style {

constexpr std::uint32_t CHILD = WS_CHILD | WS_VISIBLE;  // 0x50000000

constexpr std::uint32_t LEFT_TEXT = CHILD | SS_LEFT;
constexpr std::uint32_t CENTRED_TEXT = CHILD | SS_CENTER;
constexpr std::uint32_t RIGHT_TEXT = CHILD | SS_RIGHT;
constexpr std::uint32_t ICON = CHILD | SS_ICON;

constexpr std::uint32_t PUSH_BUTTON = CHILD | WS_TABSTOP | BS_PUSHBUTTON;
constexpr std::uint32_t DEFAULT_BUTTON = CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr std::uint32_t CHECK_BOX = CHILD | WS_TABSTOP | BS_CHECKBOX;
constexpr std::uint32_t RADIO_BUTTON = CHILD | WS_TABSTOP | BS_RADIOBUTTON;
constexpr std::uint32_t GROUP_BOX = CHILD | BS_GROUPBOX;

constexpr std::uint32_t EDIT = CHILD | WS_BORDER | WS_TABSTOP;  // 0x50810000

// A visible popup with a dialog frame (the frame part of a caption) and no caption.
constexpr std::uint32_t WS_DIALOG_FRAME = 0x00400000;

}  // namespace control_style
