// The headless backend's printers: every driver prints onto a recorder that
// keeps each job's pages as lists of drawing operations for tests to read,
// and each setup dialog is recorded and answered from a queue. Nothing is
// written to disk. A PDF printer on a bare port (platform/printer.h) asks for
// the output file's name when its job starts; the prompt is answered from a
// queue too.
#pragma once

#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/printer_devices.h"

namespace headless {

// The recorder's printable area: a US Letter sheet less a quarter inch all
// round, in device units of 300 an inch.
constexpr int PRINTER_PAGE_WIDTH = 2400;
constexpr int PRINTER_PAGE_HEIGHT = 3150;

enum class JobOutcome { open, started, finished, cancelled };

struct RecordedJob {
    PrinterDevice printer;
    std::string document;
    std::string file;                        // for PDF jobs, the file the pages would be written to
    std::vector<std::vector<DrawOp>> pages;  // the pages that reached the device, in order
    JobOutcome outcome = JobOutcome::open;
};
// Every device opened since the last clear_printing(), oldest first.
const std::vector<RecordedJob>& print_jobs();

struct RecordedPrompt {
    HWND owner = nullptr;
    PrinterDevice printer;
};
const std::vector<RecordedPrompt>& printer_prompts();
// The answer of the next setup dialog (IDOK when none is queued).
void answer_next_printer_prompt(int answer);

// The answer of the next "Print to File" prompt: the file's name, or "" for
// Cancel (the job then does not start). Without one queued the prompt is
// answered with "listing.pdf".
void answer_next_print_file_prompt(std::string file);
// How many "Print to File" prompts were shown.
int print_file_prompts();

// The system's default print queue, and the only queue there is; "" (the
// start) for a system without queues.
void set_default_print_queue(std::string name);

// From now on the device fails every page it is given, as a full disk or a
// jammed printer would.
void fail_printed_pages(bool fail);

// Forgets jobs, prompts, queued answers and the queue, and mends the device.
void clear_printing();

// The headless backend's printers (for the backend itself).
PrinterDevices* headless_printer_devices();

}  // namespace headless
