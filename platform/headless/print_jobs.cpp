// The headless printers: a recorder behind every printer device context.
#include "platform/headless/print_jobs.h"

#include <deque>

#include "platform/printer.h"

namespace headless {

namespace {

// All recorder state lives in one function-local static, so clear_printing() can reset every field
// by assigning a fresh value. The answer deques are consumed front first, in the order tests queue
// them.
struct PrintingState {
    std::vector<RecordedJob> jobs;
    std::vector<RecordedPrompt> prompts;
    std::deque<int> prompt_answers;
    std::deque<std::string> file_answers;
    int file_prompts = 0;
    std::string queue;
    bool pages_fail = false;
    unsigned generation = 0;  // counts clear_printing() calls
};

PrintingState& printing() {
    static PrintingState state;
    return state;
}

// Jobs are kept by their place in print_jobs(), so that a clear_printing()
// while a device context lives leaves the recorder writing nowhere.
class RecordingOutput final : public PrinterOutput {
  public:
    // The generation is taken when the device opens. After a clear_printing() it no longer
    // matches, so every call is refused, even when the index has become valid again for a newer
    // job.
    explicit RecordingOutput(std::size_t index)
        : index_(index), generation_(printing().generation) {}

    int page_width() const override { return PRINTER_PAGE_WIDTH; }
    int page_height() const override { return PRINTER_PAGE_HEIGHT; }
    Start start(std::string_view document) override {
        RecordedJob* job = record();
        if (job == nullptr) return Start::refused;
        // A PDF job on a bare port asks for the file's name, and any other port is taken as the
        // file itself. An empty name cancels the start and leaves the job recorded with outcome
        // open and no document.
        if (job->printer.driver == PrinterDriver::pdf) {
            job->file = is_bare_port(job->printer.port) ? ask_for_file() : job->printer.port;
            if (job->file.empty()) return Start::cancelled;
        }
        job->document = document;
        job->outcome = JobOutcome::started;
        return Start::started;
    }
    bool print_page(const std::vector<DrawOp>& page) override {
        RecordedJob* job = record();
        // While pages fail, the page is not recorded and the job's outcome stays as it was.
        if (job == nullptr || printing().pages_fail) return false;
        job->pages.push_back(page);
        return true;
    }
    bool finish() override {
        RecordedJob* job = record();
        if (job == nullptr) return false;
        job->outcome = JobOutcome::finished;
        return true;
    }
    void cancel() override {
        if (RecordedJob* job = record()) {
            job->pages.clear();  // a cancelled job leaves nothing behind
            job->outcome = JobOutcome::cancelled;
        }
    }

  private:
    static std::string ask_for_file() {
        PrintingState& state = printing();
        ++state.file_prompts;
        if (state.file_answers.empty()) return "listing.pdf";
        std::string answer = std::move(state.file_answers.front());
        state.file_answers.pop_front();
        return answer;
    }
    // Looks the job up on each call instead of holding a pointer, because open() pushes onto the
    // same vector and may reallocate it.
    RecordedJob* record() {
        PrintingState& state = printing();
        if (state.generation != generation_ || index_ >= state.jobs.size()) return nullptr;
        return &state.jobs[index_];
    }
    std::size_t index_;
    unsigned generation_;
};

class RecordingDevices final : public PrinterDevices {
  public:
    std::string default_queue() override { return printing().queue; }

    // Every dialog is recorded, including those answered with the default IDOK. Queued answers are
    // used one per dialog, oldest first.
    int setup_prompt(HWND owner, const PrinterDevice& printer) override {
        PrintingState& state = printing();
        state.prompts.push_back(RecordedPrompt{owner, printer});
        if (state.prompt_answers.empty()) return IDOK;
        int answer = state.prompt_answers.front();
        state.prompt_answers.pop_front();
        return answer;
    }

    std::unique_ptr<PrinterOutput> open(const PrinterDevice& printer) override {
        PrintingState& state = printing();
        // Only a queue printer is checked. It opens only when it names the one default queue, so
        // with no queue set every queue printer is refused and no job is recorded. Other drivers
        // always open.
        if (printer.driver == PrinterDriver::queue &&
            (state.queue.empty() || printer.device != state.queue)) {
            return nullptr;
        }
        state.jobs.push_back(RecordedJob{printer, {}, {}, {}, JobOutcome::open});
        return std::make_unique<RecordingOutput>(state.jobs.size() - 1);
    }
};

}  // namespace

const std::vector<RecordedJob>& print_jobs() {
    return printing().jobs;
}

const std::vector<RecordedPrompt>& printer_prompts() {
    return printing().prompts;
}

void answer_next_printer_prompt(int answer) {
    printing().prompt_answers.push_back(answer);
}

void answer_next_print_file_prompt(std::string file) {
    printing().file_answers.push_back(std::move(file));
}

int print_file_prompts() {
    return printing().file_prompts;
}

void set_default_print_queue(std::string name) {
    printing().queue = std::move(name);
}

void fail_printed_pages(bool fail) {
    printing().pages_fail = fail;
}

void clear_printing() {
    unsigned generation = printing().generation + 1;
    // Assigning a fresh state zeroes the generation, so the old value is saved and bumped across
    // the reset. For example, outputs opened at generation 3 see 4 afterwards and stop recording.
    printing() = PrintingState{};
    printing().generation = generation;
}

PrinterDevices* headless_printer_devices() {
    static RecordingDevices devices;
    return &devices;
}

}  // namespace headless
