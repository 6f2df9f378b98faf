/*
 * Gathers the texts of jobs that run at once into one text in start order. open() hands out a
 * numbered piece, add() fills it and close() marks it ended; collect() then moves ended pieces
 * from the front into `done`, so a piece behind a running job waits. Blank lines between jobs are
 * kept out of the pieces: collect() and text() insert them in the whole text, while open() returns
 * them for the slot's block.
 */
#include "core/queue/queue_run_text.h"

namespace sonabrel {

namespace {

QString wing() {
    return QStringLiteral("- ").repeated(17) + QLatin1Char('-');
}

// The first line end closes the banner line, which completion() leaves open in a list run; the
// other two make blank lines.
const QByteArray kSetOff = "\n\n\n";

}  // namespace

QString queue_started_banner() {
    return wing() + QStringLiteral(" Encode Started ") + wing() + QStringLiteral("\n\n");
}

QString queue_completed_banner() {
    return wing() + QStringLiteral(" Encode Completed ") + wing();
}

void QueueRunText::begin(bool list_run, int slot_count) {
    list = list_run;
    slot_set_off = QList<bool>(slot_count, false);
    pieces.clear();
    first_piece = 0;
    done.clear();
    done_saved = false;
}

int QueueRunText::open(int slot, QString* set_off) {
    // Jobs that ran one after another in a slot are set off from each other as in the log.
    if (slot_set_off.value(slot)) {
        slot_set_off[slot] = false;
        *set_off = QString::fromLatin1(kSetOff);
    } else {
        set_off->clear();
    }
    pieces.push_back(Piece{});
    // With `first_piece` at 3 and two pieces held after the push, the new number is 3 + 2 - 1 = 4.
    return first_piece + int(pieces.size()) - 1;
}

void QueueRunText::add(int piece, const QString& text, bool progress_update) {
    const int index = piece - first_piece;
    // A piece already moved into `done` has a number below `first_piece`, so later text for it is
    // dropped.
    if (index < 0 || index >= int(pieces.size())) {
        return;
    }
    SpooledText& kept = pieces[size_t(index)].text;
    if (progress_update) {
        kept.append_update(text.toUtf8());
    } else {
        kept.append(text.toUtf8());
    }
}

void QueueRunText::close(int piece, int slot, bool saved) {
    const int index = piece - first_piece;
    if (index < 0 || index >= int(pieces.size())) {
        return;
    }
    pieces[size_t(index)].ended = true;
    pieces[size_t(index)].saved = saved;
    if (saved && list && slot < slot_set_off.size()) {
        slot_set_off[slot] = true;
    }
    collect();
}

QString QueueRunText::job_opening(const QString& input_name, const QString& codec) {
    return queue_started_banner() + QStringLiteral("Encoding: ") + input_name +
           QStringLiteral(" with codec [") + codec + QStringLiteral("]\n\n");
}

QString QueueRunText::saved_output(const QString& output) {
    return QStringLiteral("\nSaved Output to:\n\"") + output + QLatin1Char('"');
}

QString QueueRunText::completion() const {
    return QLatin1Char('\n') + queue_completed_banner() + (list ? QString() : QStringLiteral("\n\n"));
}

void QueueRunText::collect() {
    // If piece 1 ends while piece 0 still runs, both move once piece 0 ends.
    while (!pieces.empty() && pieces.front().ended) {
        const Piece& piece = pieces.front();
        if (done_saved && list) {
            done += kSetOff;
        }
        done.append(piece.text);
        done_saved = piece.saved;
        pieces.pop_front();
        ++first_piece;
    }
}

QString QueueRunText::text() const {
    // Works on a copy, so the pieces of running jobs can be shown without being moved.
    SpooledText whole = done;
    bool set_off = done_saved;
    for (const Piece& piece : pieces) {
        if (set_off && list) {
            whole += kSetOff;
        }
        whole.append(piece.text);
        set_off = piece.saved;
    }
    return QString::fromUtf8(whole.to_bytes());
}

SpooledText QueueRunText::log_text() {
    collect();
    return done;
}

}  // namespace sonabrel
