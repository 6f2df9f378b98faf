#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

namespace sonabrel {

// Sends everything written to the process's error stream (descriptor 2: the program, Qt, and the
// libraries under them) through a pipe to a reader thread, which passes it on unchanged to the
// terminal the stream had and hands each line to `sink`. A last line without its line break is
// handed on once the stream has been quiet for a moment.
class StderrTee {
public:
    using Sink = std::function<void(const QString& line)>;

    StderrTee() = default;
    ~StderrTee();
    StderrTee(const StderrTee&) = delete;
    StderrTee& operator=(const StderrTee&) = delete;

    // False (and nothing changed) when the pipe cannot be made.
    bool start(Sink sink);
    // Puts the original stream back, hands on what is still in the pipe and ends the thread.
    void stop();
    bool running() const { return terminal >= 0; }

    // The descriptor of the original error stream while the tee runs, else 2.
    int terminal_descriptor() const { return terminal >= 0 ? terminal : 2; }

private:
    void read_loop(int read_end);
    void pass_lines(QByteArray& pending, bool flush_partial);

    Sink sink;
    int terminal = -1;
    int read_end = -1;
    std::atomic<bool> stopping{false};
    std::thread reader;
};

}  // namespace sonabrel
