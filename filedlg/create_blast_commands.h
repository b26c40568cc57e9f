// Create Database and Blast Database: the menu commands that make a new empty
// catalogue file and clear the stale users and locks of one. Both are offered
// only while no catalogue is open; owner is the main window.
#pragma once

#include "platform/window.h"

void create_database(HWND owner);
void blast_database(HWND owner);
