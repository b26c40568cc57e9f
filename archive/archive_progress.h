// The progress dialogs of Export and Import (of archives and of CSV files):
// the file's name, the number of the album in hand, and a Cancel button that works. The transfer
// runs inside the dialog's WM_USER message; every PROGRESS_STRIDE albums it shows its progress and
// handles the messages that wait, as the print abort procedure does, so that the dialog repaints
// and Cancel (or Escape) reaches it. The owner is disabled meanwhile: nothing else may touch the
// catalogue.
#pragma once

#include <cstdint>
#include <string_view>

#include "archive/transfer/archive_transfer.h"
#include "platform/window.h"

// Sets a control's text and shows it at once.
void show_progress_text(HWND dialog, int id, std::string_view text);

// Progress for a transfer under `dialog`: each album's number goes into
// control `number_id`, and is shown, with the user's input taken, whenever
// the transfer asks whether to go on.
ArchiveProgress dialog_progress(HWND dialog, int number_id);

// The procedure both progress dialogs share: `transfer` runs inside WM_USER
// (wparam: the owner) with the owner disabled, then the dialog destroys
// itself. The command `cancel_id`, or IDCANCEL (Escape), asks the transfer to
// stop at its next pause; Enter does nothing.
LRESULT progress_dialog_procedure(HWND dialog, unsigned message, WPARAM wparam, int cancel_id,
                                  void (*transfer)(HWND dialog));
