// Region locks with a deadline. The system queues a blocked F_OFD_SETLKW
// request and has no timeout of its own, so a timer of this thread interrupts
// the wait: its signal has a handler that does nothing and is installed
// without SA_RESTART, which makes the system call return EINTR. The timer
// fires first at the deadline and then every few milliseconds, so that a
// signal that lands just before the call enters the system cannot leave the
// call waiting for ever.
#include "platform/file/file_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace {

constexpr std::chrono::milliseconds REPEAT{5};

int wake_signal() {
    return SIGRTMIN + 7;
}

void on_wake(int) {}

void install_wake_handler() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action {};
        action.sa_handler = on_wake;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: the wait must come back
        sigaction(wake_signal(), &action, nullptr);
    });
}

// One timer per thread, made the first time the thread has to wait. A child
// of fork() has none of its parent's timers: it makes its own.
class WakeTimer {
  public:
    ~WakeTimer() {
        if (made()) timer_delete(id_);
    }

    bool arm(std::chrono::nanoseconds after) {
        if (!made() && !make()) return false;
        itimerspec when{};
        when.it_value = timespec_of(std::max(after, std::chrono::nanoseconds{1000}));
        when.it_interval = timespec_of(REPEAT);
        return timer_settime(id_, 0, &when, nullptr) == 0;
    }

    void disarm() {
        if (!made()) return;
        itimerspec off{};
        timer_settime(id_, 0, &off, nullptr);
    }

  private:
    bool made() const { return owner_ == getpid(); }

    bool make() {
        install_wake_handler();
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = wake_signal();
        event._sigev_un._tid = gettid();
        if (timer_create(CLOCK_MONOTONIC, &event, &id_) != 0) return false;
        owner_ = getpid();
        return true;
    }

    static timespec timespec_of(std::chrono::nanoseconds span) {
        timespec value{};
        value.tv_sec = static_cast<time_t>(span.count() / 1000000000);
        value.tv_nsec = static_cast<long>(span.count() % 1000000000);
        return value;
    }

    timer_t id_{};
    pid_t owner_ = 0;  // the process that made the timer; 0 = none yet
};

thread_local WakeTimer wake_timer;

LockWaitNotice lock_wait_notice = nullptr;

// Tells the notice of one wait, from its start to its end.
class ToldWait {
  public:
    ToldWait() {
        if (lock_wait_notice != nullptr) lock_wait_notice(true);
    }
    ~ToldWait() {
        if (lock_wait_notice != nullptr) lock_wait_notice(false);
    }
    ToldWait(const ToldWait&) = delete;
    ToldWait& operator=(const ToldWait&) = delete;
};

struct flock region(std::uint64_t offset, std::uint64_t length, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(offset);
    lock.l_len = static_cast<off_t>(length);
    return lock;
}

short lock_type(LockKind kind) {
    return kind == LockKind::shared ? F_RDLCK : F_WRLCK;
}

// F_OFD_SETLK, repeated when a signal interrupts it.
int set_lock(HFILE file, struct flock& lock) {
    int result;
    do {
        result = fcntl(file, F_OFD_SETLK, &lock);
    } while (result == -1 && errno == EINTR);
    return result;
}

}  // namespace

void file_set_lock_wait_notice(LockWaitNotice notice) {
    lock_wait_notice = notice;
}

int file_try_lock(HFILE file, std::uint64_t offset, std::uint64_t length, LockKind kind) {
    struct flock lock = region(offset, length, lock_type(kind));
    if (set_lock(file, lock) == 0) return 0;
    if (errno == EACCES) errno = EAGAIN;  // the system may say either for a held lock
    return -1;
}

int file_lock(HFILE file, std::uint64_t offset, std::uint64_t length, LockKind kind,
              LockDeadline deadline) {
    if (file_try_lock(file, offset, length, kind) == 0) return 0;
    if (errno != EAGAIN) return -1;
    const ToldWait told;
    struct flock lock = region(offset, length, lock_type(kind));
    int result = -1;
    int reason = EAGAIN;
    for (;;) {
        auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) break;
        if (!wake_timer.arm(left)) {
            reason = errno;
            break;
        }
        result = fcntl(file, F_OFD_SETLKW, &lock);
        reason = errno;
        wake_timer.disarm();
        if (result == 0 || reason != EINTR) break;
    }
    if (result == 0) return 0;
    errno = reason == EINTR ? EAGAIN : reason;
    return -1;
}

int file_unlock(HFILE file, std::uint64_t offset, std::uint64_t length) {
    struct flock lock = region(offset, length, F_UNLCK);
    return set_lock(file, lock) == 0 ? 0 : -1;
}

long file_count_locks(HFILE file, std::uint64_t offset, std::uint64_t length) {
    long held = 0;
    std::uint64_t from = offset;
    const std::uint64_t end = offset + length;
    while (from < end) {
        struct flock probe = region(from, end - from, F_WRLCK);
        if (fcntl(file, F_OFD_GETLK, &probe) != 0) return -1;
        if (probe.l_type == F_UNLCK) break;
        // One owner's locks on neighbouring bytes come back as one lock;
        // a lock that reaches to the end of the file has length 0.
        const std::uint64_t start = std::max(static_cast<std::uint64_t>(probe.l_start), from);
        const std::uint64_t stop = probe.l_len == 0
                                       ? end
                                       : std::min(end, static_cast<std::uint64_t>(probe.l_start) +
                                                           static_cast<std::uint64_t>(probe.l_len));
        if (stop <= start) break;
        held += static_cast<long>(stop - start);
        from = stop;
    }
    return held;
}
