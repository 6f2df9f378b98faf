#include "core/logging/stderr_tee.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace sonabrel {

namespace {

// A partial line is handed on after the stream has been quiet this long.
constexpr int kQuietMs = 150;

void write_all(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;  // the terminal went away: the log still gets the text
        }
        data += written;
        size -= written;
    }
}

}  // namespace

StderrTee::~StderrTee() {
    stop();
}

bool StderrTee::start(Sink line_sink) {
    if (running()) {
        return true;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    const int saved = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    std::fflush(stderr);
    if (saved < 0 || ::dup2(ends[1], 2) < 0) {
        if (saved >= 0) {
            ::close(saved);
        }
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    ::close(ends[1]);
    sink = std::move(line_sink);
    terminal = saved;
    read_end = ends[0];
    stopping = false;
    reader = std::thread([this, fd = ends[0]] { read_loop(fd); });
    return true;
}

void StderrTee::stop() {
    if (!running()) {
        return;
    }
    std::fflush(stderr);
    // Descriptor 2 is the pipe's only write end we hold; putting the terminal back closes it.
    ::dup2(terminal, 2);
    stopping = true;
    if (reader.joinable()) {
        reader.join();
    }
    ::close(read_end);
    ::close(terminal);
    read_end = -1;
    terminal = -1;
}

void StderrTee::pass_lines(QByteArray& pending, bool flush_partial) {
    qsizetype start = 0;
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', start)) {
        sink(QString::fromUtf8(pending.constData() + start, end + 1 - start));
        start = end + 1;
    }
    pending.remove(0, start);
    if (flush_partial && !pending.isEmpty()) {
        sink(QString::fromUtf8(pending));
        pending.clear();
    }
}

void StderrTee::read_loop(int fd) {
    QByteArray pending;
    char buffer[4096];
    for (;;) {
        pollfd watch{fd, POLLIN, 0};
        const int ready = ::poll(&watch, 1, kQuietMs);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            pass_lines(pending, true);
            if (stopping) {
                // Writers that still hold the pipe (a child that inherited it) cannot keep the
                // program from ending: once stopped and quiet, the reader goes.
                return;
            }
            continue;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            pass_lines(pending, true);
            return;
        }
        write_all(terminal, buffer, got);
        pending.append(buffer, got);
        pass_lines(pending, false);
    }
}

}  // namespace sonabrel
