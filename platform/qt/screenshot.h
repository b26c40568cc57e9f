// Pictures of the program's windows, for the screenshot script and tests.
//
// With ALBUMRY_SCREENSHOT=path.png in the environment the backend waits
// ALBUMRY_SCREENSHOT_DELAY_MS (default 1500) once it is up, saves a picture of
// the screen with every shown window drawn on it, and ends the program by
// closing its windows as the user would. The windows are drawn by Qt itself,
// so this needs no screen-grabbing tool and works on any platform plugin; a
// title bar is drawn over each captioned window, since a bare virtual X screen
// has no window manager to draw one.
#pragma once

#include <QImage>

// The screen with the shown windows, in stacking order: the layer's windows
// oldest first, then the others (message boxes, help, open menus).
QImage picture_of_windows();

// Arms the timed screenshot when the environment asks for one.
void arm_screenshot_from_environment();
