// TEMPORARY: stands in for the query dialog until it is written; delete this
// file then. It tells the user and ends at once.
#include "browse/query_dialog.h"

LRESULT ACCDLG(HWND dialog, unsigned message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return 0;
    message_box(dialog, "Query Database is not available yet.", "Albumry", MB_ICONINFORMATION);
    end_dialog(dialog, 0);
    return 1;
}
