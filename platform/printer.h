// Printing: the built-in printer drivers, found by file name in the system
// directory, their setup entry, printer device contexts and the escapes that
// make a print job.
//
// No driver is ever loaded from disk: the drivers are part of this layer and
// the system directory only names where they are found. Two exist:
//   QUEUE  the system's print queue named by the device (the port is not used)
//   PDF    writes a PDF file named by the port; a bare port ("FILE:", or
//          empty) asks the user for the file name when the job starts
// The backend drives the real devices (platform/printer_devices.h).
//
// A printer device context draws onto the page in progress as a list of
// operations (platform/device_context.h). Device units are 300 an inch,
// origin at the top left of the printable area. No font can be selected:
// text comes out in the printer's default font, fixed pitch at 15 characters
// an inch, so that columns made of blanks line up and a line of 105
// characters fits the printable width of A4 and Letter paper. Its character
// cell is PRINTER_CHAR_WIDTH by PRINTER_CHAR_HEIGHT units (descenders
// included), the box an opaque background fills behind text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/draw.h"
#include "platform/window.h"

constexpr int PRINTER_UNITS_PER_INCH = 300;
constexpr int PRINTER_CHAR_WIDTH = 20;
constexpr int PRINTER_CHAR_HEIGHT = 42;

// Copies the system directory (at most size-1 characters and a NUL) and
// returns the number of characters copied.
int get_system_directory(char* buffer, int size);

// A loaded driver module. Values below FIRST_MODULE_HANDLE are not modules
// but the reason a load failed.
using HMODULE = unsigned;
constexpr HMODULE FIRST_MODULE_HANDLE = 32;
constexpr HMODULE LOAD_FILE_NOT_FOUND = 2;

// Loads the driver whose file is `file_name`: the system directory, a "/" (or
// "\"), the driver's name and ".DRV", the file part without regard to case.
// Any other name gives LOAD_FILE_NOT_FOUND.
HMODULE load_library(std::string_view file_name);

// The modes of a driver's setup entry. The built-in drivers keep their settings
// for the device themselves for the rest of the run; they act on DM_PROMPT only.
constexpr unsigned DM_UPDATE = 1;
constexpr unsigned DM_COPY = 2;
constexpr unsigned DM_PROMPT = 4;
constexpr unsigned DM_MODIFY = 8;

// A driver's setup entry, "ExtDeviceMode". With DM_PROMPT it shows the
// driver's setup dialog for `device` on `port`, owned by `owner`, and answers
// IDOK or IDCANCEL; the device-mode buffers are not used. -1 for a mode
// without DM_PROMPT or a module that is not a driver.
using ExtDeviceModeProc = int (*)(HWND owner, HMODULE driver, std::uint8_t* output_mode,
                                  std::string_view device, std::string_view port,
                                  const std::uint8_t* input_mode, std::string_view profile,
                                  unsigned mode);
// The named entry of a loaded module: "ExtDeviceMode" (without regard to case)
// for a driver, nullptr for any other name or module.
ExtDeviceModeProc get_proc_address(HMODULE module, std::string_view name);

// A port that names no file ("FILE:", "LPT1:" or empty): the PDF driver asks
// the user for the file name.
bool is_bare_port(std::string_view port);

// What the profile answers for the default printer ([Windows] device) when the
// file names none: the system's default print queue as "name,QUEUE,SPOOL:",
// or the built-in PDF printer "PDF File,PDF,FILE:" when there is no queue.
std::string default_printer_entry();

// A device context for printing on `device` through the driver named `driver`
// (without extension, without regard to case), with output to `port`.
// nullptr when there is no such driver or device, or no backend that prints.
// REQUIRES: init_data is nullptr (drivers take no initialisation data).
HDC create_dc(std::string_view driver, std::string_view device, std::string_view port,
              const void* init_data);
// Deletes a device context made by create_dc. A job started and not ended is
// cancelled: nothing of it is printed or kept.
bool delete_dc(HDC dc);

// Called while a page is printed, with the device context and 0 (or an error
// code); answers 1 to go on, 0 to cancel the job.
using AbortProc = int (*)(HDC dc, int code);

// Printer escapes.
constexpr int NEWFRAME = 1;      // the page in progress is finished: print it
constexpr int SETABORTPROC = 9;  // the abort procedure of the job
constexpr int STARTDOC = 10;     // a job begins, with its document name
constexpr int ENDDOC = 11;       // the job is complete

// Escape answers below 1: failures.
constexpr int SP_ERROR = -1;      // not possible now (no job, the device failed)
constexpr int SP_APPABORT = -2;   // the job was cancelled by the abort procedure
constexpr int SP_USERABORT = -3;  // the user chose not to print (cancelled the file name prompt)

// NEWFRAME and ENDDOC. NEWFRAME calls the abort procedure before the page goes
// to the device; an answer of 0 cancels the job (nothing of it is printed or
// kept) and every later NEWFRAME and ENDDOC answers SP_APPABORT. A device that
// fails drops the job the same way, and then they answer SP_ERROR. ENDDOC
// answers 1 once the device has completed the job.
int escape(HDC dc, int code);
// STARTDOC with the document name: 1 once the device has started the job;
// SP_USERABORT when the user, asked for the output file's name, cancelled;
// else SP_ERROR (the device refused).
int escape(HDC dc, int code, std::string_view document);
// SETABORTPROC: 1.
int escape(HDC dc, int code, AbortProc procedure);
