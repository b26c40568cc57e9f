// Printer device contexts and the escapes that make a job: the page in
// progress is a list of drawing operations that NEWFRAME hands to the device.
#include <memory>
#include <unordered_map>

#include "platform/backend.h"
#include "platform/device_context.h"
#include "platform/printer.h"
#include "platform/printer_drivers.h"

namespace {

enum class JobStage {
    idle,       // no job: before STARTDOC or after ENDDOC
    printing,   // between STARTDOC and ENDDOC
    cancelled,  // the abort procedure cancelled the job; ENDDOC still to come
    failed,     // the device failed and the job was dropped; ENDDOC still to come
};

struct PrinterJob {
    std::unique_ptr<PrinterOutput> output;
    std::vector<DrawOp> page;  // the page in progress; the device context draws here
    AbortProc abort = nullptr;
    JobStage stage = JobStage::idle;
};

// Every live printer device context. A job lives in the heap so that its
// page stays where its device context points.
std::unordered_map<HDC, std::unique_ptr<PrinterJob>>& printer_jobs() {
    static std::unordered_map<HDC, std::unique_ptr<PrinterJob>> jobs;
    return jobs;
}

PrinterJob* job_of(HDC dc) {
    auto found = printer_jobs().find(dc);
    return found == printer_jobs().end() ? nullptr : found->second.get();
}

void drop(PrinterJob& job, JobStage why) {
    job.output->cancel();
    job.page.clear();
    job.stage = why;
}

int new_frame(HDC dc, PrinterJob& job) {
    if (job.stage == JobStage::cancelled) return SP_APPABORT;
    if (job.stage != JobStage::printing) return SP_ERROR;
    if (job.abort != nullptr) {
        int go_on = job.abort(dc, 0);
        // The abort procedure handled messages: the device context may be gone.
        if (job_of(dc) != &job) return SP_ERROR;
        if (go_on == 0) {
            drop(job, JobStage::cancelled);
            return SP_APPABORT;
        }
    }
    if (!job.output->print_page(job.page)) {
        drop(job, JobStage::failed);
        return SP_ERROR;
    }
    job.page.clear();
    return 1;
}

int end_doc(PrinterJob& job) {
    JobStage stage = job.stage;
    job.stage = JobStage::idle;
    job.page.clear();
    switch (stage) {
        case JobStage::printing:
            return job.output->finish() ? 1 : SP_ERROR;
        case JobStage::cancelled:
            return SP_APPABORT;
        case JobStage::failed:
        case JobStage::idle:
            break;
    }
    return SP_ERROR;
}

}  // namespace

HDC create_dc(std::string_view driver, std::string_view device, std::string_view port,
              const void* init_data) {
    std::optional<PrinterDriver> found = find_printer_driver(driver);
    PrinterDevices* devices = active_backend().printer_devices();
    if (!found || devices == nullptr || init_data != nullptr) return nullptr;
    auto job = std::make_unique<PrinterJob>();
    job->output = devices->open(PrinterDevice{*found, std::string(device), std::string(port)});
    if (job->output == nullptr) return nullptr;
    HDC dc = create_surface_dc(&job->page, job->output->page_width(), job->output->page_height(),
                               nullptr);
    printer_jobs().emplace(dc, std::move(job));
    return dc;
}

bool delete_dc(HDC dc) {
    auto found = printer_jobs().find(dc);
    if (found == printer_jobs().end()) return false;
    std::unique_ptr<PrinterJob> job = std::move(found->second);
    printer_jobs().erase(found);
    if (job->stage == JobStage::printing) job->output->cancel();
    delete_surface_dc(dc);
    return true;
}

int escape(HDC dc, int code) {
    PrinterJob* job = job_of(dc);
    if (job == nullptr) return SP_ERROR;
    switch (code) {
        case NEWFRAME:
            return new_frame(dc, *job);
        case ENDDOC:
            return end_doc(*job);
        default:
            return SP_ERROR;
    }
}

int escape(HDC dc, int code, std::string_view document) {
    PrinterJob* job = job_of(dc);
    if (job == nullptr || code != STARTDOC || job->stage != JobStage::idle) return SP_ERROR;
    job->page.clear();  // drawing before the job began belongs to no page
    switch (job->output->start(document)) {
        case PrinterOutput::Start::started:
            break;
        case PrinterOutput::Start::cancelled:
            return SP_USERABORT;
        case PrinterOutput::Start::refused:
            return SP_ERROR;
    }
    job->stage = JobStage::printing;
    return 1;
}

int escape(HDC dc, int code, AbortProc procedure) {
    PrinterJob* job = job_of(dc);
    if (job == nullptr || code != SETABORTPROC) return SP_ERROR;
    job->abort = procedure;
    return 1;
}
