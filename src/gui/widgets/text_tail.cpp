#include "gui/widgets/text_tail.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

namespace sonabrel {

TextTail::TextTail(QPlainTextEdit* area, int shown_lines) : area(area), limit(shown_lines) {
    // Nobody undoes a log: an undo history would keep a copy of every line shown.
    area->setUndoRedoEnabled(false);
}

void TextTail::add(const QString& text) {
    pending += text;
    pending_lines += text.count(QLatin1Char('\n'));
    if (pending_lines > 2 * qsizetype(limit)) {
        // Far more waits than the area will show: what lies above its last lines would only go in
        // to scroll out again, so it is not kept waiting either.
        keep_last_waiting_lines();
    }
}

void TextTail::keep_last_waiting_lines() {
    qsizetype from = 0;
    for (qsizetype skipped = pending_lines - limit; skipped > 0; --skipped) {
        from = pending.indexOf(QLatin1Char('\n'), from) + 1;
    }
    pending.remove(0, from);
    pending_lines = limit;
    area->clear();
}

bool TextTail::show_some() {
    // The text area lays out what it is given at once: a flood of lines goes in in pieces, a few
    // milliseconds of them per turn of the event loop, so the window keeps answering meanwhile.
    return show(4);
}

void TextTail::show_all() {
    show(std::numeric_limits<qint64>::max());
}

bool TextTail::show(qint64 budget_ms) {
    if (pending.isEmpty()) {
        return false;
    }
    if (pending_lines > limit) {
        // More is waiting than the area shows: what it holds now and the head of what waits would
        // only go in to scroll out again.
        keep_last_waiting_lines();
    }
    constexpr qsizetype kPiece = 4 * 1024;
    QElapsedTimer turn;
    turn.start();
    QTextCursor cursor = area->textCursor();
    cursor.movePosition(QTextCursor::End);
    qsizetype shown = 0;
    while (shown < pending.size() && turn.elapsed() < budget_ms) {
        qsizetype end = std::min(pending.size(), shown + kPiece);
        if (end < pending.size()) {
            // Whole lines only, unless one line is longer than a piece.
            const qsizetype line_end = pending.lastIndexOf(QLatin1Char('\n'), end - 1);
            if (line_end >= shown) {
                end = line_end + 1;
            }
        }
        cursor.insertText(pending.mid(shown, end - shown));
        shown = end;
    }
    area->setTextCursor(cursor);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    pending_lines -= QStringView(pending).left(shown).count(QLatin1Char('\n'));
    pending.remove(0, shown);
    drop_lines_above(pending.isEmpty() ? 1 : kDropSlice);
    return !pending.isEmpty();
}

void TextTail::drop_lines_above(int at_least) {
    // Counted from the start by position, which needs no layout (the area's own block limit lays
    // out every line it drops). The last line break leaves an empty block after the lines.
    QTextDocument* document = area->document();
    const int extra = document->blockCount() - 1 - limit;
    if (extra < at_least) {
        return;
    }
    QTextCursor cursor(document);
    cursor.setPosition(document->findBlockByNumber(extra).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TextTail::clear() {
    pending.clear();
    pending_lines = 0;
    area->clear();
}

}  // namespace sonabrel
