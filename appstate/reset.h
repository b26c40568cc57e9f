// Puts the whole application state back to what the program starts with, as
// if it had just been launched. The program itself never needs it; the test
// scenarios call it before each one, so that no scenario inherits another's
// catalogue, criteria, patterns or printer.
#pragma once

void reset_application_state();
