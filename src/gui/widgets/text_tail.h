#pragma once

#include <QString>

class QPlainTextEdit;

namespace sonabrel {

// A read-only text area that shows the last lines of a job's output, fed as fast as a tool writes.
// Text waits here until its owner shows it, once per turn of the event loop: a few milliseconds
// of it at a time, so a flood of lines never freezes the window, and never more than the last
// `shown_lines` lines, so a tool that writes millions of them neither slows every later step down
// (adding, scrolling, closing) nor fills memory. A real job writes a few thousand lines at most;
// the whole text stays with the run (copy, the log).
class TextTail {
public:
    static constexpr int kShownLines = 20000;

    explicit TextTail(QPlainTextEdit* area, int shown_lines = kShownLines);

    // Adds text at the end; nothing is shown yet.
    void add(const QString& text);
    // Shows a few milliseconds' worth of what waits and scrolls to the end. Returns whether more
    // is still waiting (the owner then shows more in the next turn).
    bool show_some();
    // Shows everything that waits at once (still only the last lines).
    void show_all();
    // Empties the area and drops what waits.
    void clear();

    const QString& waiting() const { return pending; }
    int shown_lines() const { return limit; }

private:
    bool show(qint64 budget_ms);
    // Drops what waits above its last `limit` lines, and the area's text with it.
    void keep_last_waiting_lines();
    // Drops the lines above the last `limit` when there are at least `at_least` of them.
    void drop_lines_above(int at_least);
    // While more text waits, lines are dropped this many at a time.
    static constexpr int kDropSlice = 200;

    QPlainTextEdit* area;
    int limit;
    QString pending;
    qsizetype pending_lines = 0;  // line breaks in `pending`
};

}  // namespace sonabrel
