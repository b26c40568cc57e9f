// The vocabulary of Albumry's window layer: messages, notification codes,
// command ids, styles and flags. Application procedures switch on these.
// The values are the classic ones of desktop window systems so that stored
// templates and traces read familiarly; nothing depends on them matching any
// other system at run time.
#pragma once

#include <cstdint>

// ---- Messages ------------------------------------------------------------
// What wparam and lparam mean is given for each message this layer delivers.
// Sent by create_window before it returns.
constexpr unsigned WM_CREATE = 0x0001;
// Sent by destroy_window, children first.
constexpr unsigned WM_DESTROY = 0x0002;
// The window's surface needs redrawing.
constexpr unsigned WM_PAINT = 0x000F;
// The user asked to close (title bar, close box).
constexpr unsigned WM_CLOSE = 0x0010;
// Ends the message loop; wparam = exit code.
constexpr unsigned WM_QUIT = 0x0012;
// System colours changed.
constexpr unsigned WM_SYSCOLORCHANGE = 0x0015;
// wparam = virtual key (VK_*).
constexpr unsigned WM_KEYDOWN = 0x0100;
// lparam = creation parameter; answer 1 = set default focus.
constexpr unsigned WM_INITDIALOG = 0x0110;
// wparam = command or control id, lparam = notification code.
constexpr unsigned WM_COMMAND = 0x0111;
// wparam = SB_* code, lparam = thumb position (SB_THUMB*).
constexpr unsigned WM_VSCROLL = 0x0115;
// wparam = (HMENU as integer) the menu about to open.
constexpr unsigned WM_INITMENU = 0x0116;
// wparam = MSGF_MENU while a menu is open and idle.
constexpr unsigned WM_ENTERIDLE = 0x0121;
// First message number free for the application.
constexpr unsigned WM_USER = 0x0400;

constexpr unsigned MSGF_MENU = 2;

// ---- Notification codes (lparam of WM_COMMAND from a control) -------------
constexpr int BN_CLICKED = 0;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int CBN_SELCHANGE = 1;
constexpr int EN_CHANGE = 0x0300;

// ---- Scroll bar codes (wparam of WM_VSCROLL) -----------------------------
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;

// ---- Virtual keys ---------------------------------------------------------
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_F1 = 0x70;

// ---- Standard command ids and message box answers -------------------------
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// ---- Message box styles ---------------------------------------------------
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_ICONHAND = 0x0010;  // stop sign
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONINFORMATION = 0x0040;
constexpr unsigned MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr unsigned MB_TYPEMASK = 0x000F;
constexpr unsigned MB_ICONMASK = 0x00F0;
constexpr unsigned MB_APPLMODAL = 0x0000;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;
constexpr unsigned MB_TASKMODAL = 0x2000;

// ---- Window and dialog styles ---------------------------------------------
constexpr std::uint32_t WS_OVERLAPPED = 0x00000000;
constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_DISABLED = 0x08000000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t WS_BORDER = 0x00800000;
constexpr std::uint32_t WS_VSCROLL = 0x00200000;
constexpr std::uint32_t WS_HSCROLL = 0x00100000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
constexpr std::uint32_t WS_GROUP = 0x00020000;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr std::uint32_t WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr std::uint32_t DS_LOCALEDIT = 0x0020;
constexpr std::uint32_t DS_MODALFRAME = 0x0080;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// Edit styles.
constexpr std::uint32_t ES_LEFT = 0x0000;
constexpr std::uint32_t ES_CENTER = 0x0001;
constexpr std::uint32_t ES_RIGHT = 0x0002;
constexpr std::uint32_t ES_MULTILINE = 0x0004;
constexpr std::uint32_t ES_AUTOVSCROLL = 0x0040;
constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;

// Static styles.
constexpr std::uint32_t SS_LEFT = 0x0000;
constexpr std::uint32_t SS_CENTER = 0x0001;
constexpr std::uint32_t SS_RIGHT = 0x0002;
constexpr std::uint32_t SS_ICON = 0x0003;
constexpr std::uint32_t SS_TYPEMASK = 0x000F;

// Button styles (low four bits choose the kind).
constexpr std::uint32_t BS_PUSHBUTTON = 0x0000;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x0001;
constexpr std::uint32_t BS_CHECKBOX = 0x0002;  // does not change itself when clicked
constexpr std::uint32_t BS_AUTOCHECKBOX = 0x0003;
constexpr std::uint32_t BS_RADIOBUTTON = 0x0004;  // does not change itself when clicked
constexpr std::uint32_t BS_GROUPBOX = 0x0007;
constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x0009;
constexpr std::uint32_t BS_TYPEMASK = 0x000F;

// Scroll bar styles.
constexpr std::uint32_t SBS_HORZ = 0x0000;
constexpr std::uint32_t SBS_VERT = 0x0001;

// List box styles.
constexpr std::uint32_t LBS_NOTIFY = 0x0001;
constexpr std::uint32_t LBS_SORT = 0x0002;
constexpr std::uint32_t LBS_STANDARD = 0x00A00003;

// Combo box styles.
constexpr std::uint32_t CBS_DROPDOWNLIST = 0x0003;
constexpr std::uint32_t CBS_SORT = 0x0100;
constexpr std::uint32_t CBS_HASSTRINGS = 0x0200;

// ---- Menu item flags --------------------------------------------------------
constexpr unsigned MF_ENABLED = 0x0000;
constexpr unsigned MF_GRAYED = 0x0001;
constexpr unsigned MF_DISABLED = 0x0002;
constexpr unsigned MF_UNCHECKED = 0x0000;
constexpr unsigned MF_CHECKED = 0x0008;
constexpr unsigned MF_POPUP = 0x0010;
constexpr unsigned MF_SEPARATOR = 0x0800;
constexpr unsigned MF_BYCOMMAND = 0x0000;

// ---- Directory listing attributes -------------------------------------------
constexpr unsigned DDL_READWRITE = 0x0000;
constexpr unsigned DDL_DIRECTORY = 0x0010;
constexpr unsigned DDL_DRIVES = 0x4000;

// ---- Help engine commands ------------------------------------------------------
constexpr unsigned HELP_CONTEXT = 0x0001;
constexpr unsigned HELP_QUIT = 0x0002;
constexpr unsigned HELP_INDEX = 0x0003;
constexpr unsigned HELP_KEY = 0x0101;

// ---- Show states -----------------------------------------------------------------
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
