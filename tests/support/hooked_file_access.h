// A file access for tests that fail or cut short reads and writes: a hook is
// asked before every read and write, those the system makes and those a
// mapping serves from memory alike, so that a test runs the same paths as
// the program does. The hook returns the bytes to carry out (0 .. count;
// fewer cuts the call short) or -1 to fail it.
#pragma once

#include <cerrno>
#include <cstddef>
#include <functional>
#include <utility>

#include "platform/file/file_access.h"

class HookedFileAccess : public FileAccessWrapper {
  public:
    using Hook = std::function<long(FileCall call, std::size_t count)>;

    explicit HookedFileAccess(Hook hook)
        : FileAccessWrapper(system_file_access(), true), hook_(std::move(hook)) {}

    long read_at(HFILE file, std::uint64_t offset, void* buffer, std::size_t count) override {
        const long allowed = allowance(FileCall::read, count);
        if (allowed < 0) return fail();
        return FileAccessWrapper::read_at(file, offset, buffer, static_cast<std::size_t>(allowed));
    }
    long write_at(HFILE file, std::uint64_t offset, const void* buffer,
                  std::size_t count) override {
        const long allowed = allowance(FileCall::write, count);
        if (allowed < 0) return fail();
        return FileAccessWrapper::write_at(file, offset, buffer, static_cast<std::size_t>(allowed));
    }
    long mapped(FileCall call, std::size_t count) override {
        ++mapped_calls_;
        const long allowed = allowance(call, count);
        if (allowed < 0) errno = EIO;
        return allowed;
    }

    // Stops failing anything: every call is carried out whole from now on.
    void stop() { hook_ = nullptr; }

    // How many of the calls asked about were served by a mapping.
    std::size_t mapped_calls() const { return mapped_calls_; }

  private:
    long allowance(FileCall call, std::size_t count) {
        if (!hook_) return static_cast<long>(count);
        const long allowed = hook_(call, count);
        return allowed > static_cast<long>(count) ? static_cast<long>(count) : allowed;
    }
    static long fail() {
        errno = EIO;
        return -1;
    }

    Hook hook_;
    std::size_t mapped_calls_ = 0;
};
