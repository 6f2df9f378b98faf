#pragma once

#include "core/util/spooled_text.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <deque>

namespace sonabrel {

// The banner lines of a queued run.
QString queue_started_banner();    // "- - ... Encode Started - - ...\n\n"
QString queue_completed_banner();  // "- - ... Encode Completed - - ..." without line ends

// The text of one queue run, as its log holds it: every job's text whole, one after another in the
// order the jobs started, however the texts of jobs running at once came in. A job's text opens
// with the started banner and its "Encoding:" line and, when its output was saved, ends with where
// and the completion banner; in a list run such a job is set off from the next by blank lines, in
// the log and in the block of its slot.
class QueueRunText {
public:
    // A new run with `slot_count` jobs at once.
    void begin(bool list_run, int slot_count);

    // A job starts in `slot`: the number of its piece of the text, and what its slot's block shows
    // before the job's own text (blank lines after a job that ended with its completion banner).
    int open(int slot, QString* set_off);
    // A progress update takes the place of the update before it when nothing else came since, so
    // the log keeps the last of each run of them (SpooledText::append_update).
    void add(int piece, const QString& text, bool progress_update = false);
    // The job of `piece`, in `slot`, has ended; `saved`: its text ended with the completion banner.
    void close(int piece, int slot, bool saved);

    // The opening of a job's text, and its end when its output was saved (the latter in two parts,
    // as they are shown).
    static QString job_opening(const QString& input_name, const QString& codec);
    static QString saved_output(const QString& output);
    QString completion() const;

    // The whole text so far.
    QString text() const;
    // The whole text once every job has ended: what the log holds. Past its first megabytes it lies
    // in a temporary file, so a tool that floods millions of lines does not fill memory.
    SpooledText log_text();

private:
    struct Piece {
        SpooledText text;
        bool ended = false;
        bool saved = false;
    };
    // Moves the pieces of the jobs that have ended, up to the first still running, into `done`.
    void collect();

    bool list = false;
    // Per slot: its last job ended with its completion banner, so the next one is set off.
    QList<bool> slot_set_off;
    // The pieces from the first one not yet in `done`; `first_piece` is its number.
    std::deque<Piece> pieces;
    int first_piece = 0;
    SpooledText done;
    // The last piece moved into `done` ended with its completion banner.
    bool done_saved = false;
};

}  // namespace sonabrel
