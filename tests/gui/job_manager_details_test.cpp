// The job manager's list and drawer under what users do to them: the line above the chosen one
// leaves the list (here or in another copy of the program), and a tool floods the drawer.
#include "gui/queue/job_block.h"
#include "gui_suite.h"
#include "job_manager_fixture.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTimer>

using namespace sonabrel;
using test::QueueProgram;

namespace {

quint64 selected_job(JobManagerWindow& manager) {
    const QModelIndexList selected = manager.job_listbox()->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? 0 : manager.queue().at(selected.first().row()).id;
}

}  // namespace

class JobManagerDetailsTest : public QObject {
    Q_OBJECT

private slots:
    // The selection follows the job the user chose, whether the line above it leaves through this
    // window (a job's first progress line, Delete) or through another copy of the program.
    void the_selection_follows_the_job_not_the_row() {
        QueueProgram program;
        QStringList lines;
        for (const char* name : {"a", "b", "c", "d"}) {
            lines << program.job(QString(name) + ".wav", "-i x.wav", program.path(QString(name) + ".ac3"),
                                 1000.0);
        }
        {
            // Queued before the window opens, so that its poll follows the store.
            JobQueue earlier(program.workspace().jobs_store());
            earlier.load();
            QVERIFY(earlier.append(lines));
        }
        JobManagerWindow& manager = program.manager();
        QTRY_COMPARE(manager.queue().count(), 4);
        QListView* list = manager.job_listbox();
        list->setCurrentIndex(manager.queue().index(2));
        const quint64 chosen = manager.queue().at(2).id;
        QCOMPARE(selected_job(manager), chosen);

        // This copy removes the first line.
        QVERIFY(manager.queue().remove({manager.queue().at(0).id}));
        QCOMPARE(selected_job(manager), chosen);
        QCOMPARE(manager.queue().at(list->currentIndex().row()).id, chosen);

        // Another copy removes the line above the chosen one (after a turn of the manager's poll); the
        // poll takes it in.
        auto* poll = manager.findChild<QTimer*>(QStringLiteral("store_poll"));
        QVERIFY(poll != nullptr);
        QSignalSpy polled(poll, &QTimer::timeout);
        QVERIFY(polled.wait(5000));
        JobQueue other(program.workspace().jobs_store());
        other.load();
        QVERIFY(other.remove({other.at(0).id}));
        QTRY_COMPARE(manager.queue().count(), 2);
        QCOMPARE(manager.queue().at(0).line, lines.at(2));
        QCOMPARE(selected_job(manager), manager.queue().at(0).id);
        QCOMPARE(list->currentIndex().row(), 0);

        // The chosen line itself leaving takes the selection with it: nothing else is chosen.
        QVERIFY(other.remove({other.at(0).id}));
        QTRY_COMPARE(manager.queue().count(), 1);
        QCOMPARE(selected_job(manager), quint64(0));
    }

    // A tool that prints without end: the drawer shows the last lines only, a piece per turn.
    void the_drawer_keeps_the_last_lines_of_a_flood() {
        JobBlock block;
        QPlainTextEdit* text = block.text_area();
        QVERIFY(!text->isUndoRedoEnabled());
        const int flood = TextTail::kShownLines * 3 / 2;
        QString chunk;
        for (int n = 0; n < flood; ++n) {
            chunk += QStringLiteral("size= %1kB time=00:00:01.00 bitrate= 1kbits/s speed=40x\n").arg(n);
            if (n % 1000 == 999) {
                block.append(chunk);
                chunk.clear();
            }
        }
        block.append(chunk);
        // Shown a piece per turn: nothing is in the area before the event loop runs.
        QCOMPARE(text->document()->blockCount(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(block.output() == text->toPlainText(), 20000);
        QCOMPARE(text->document()->blockCount() - 1, TextTail::kShownLines);
        QVERIFY(
            text->toPlainText().startsWith(QStringLiteral("size= %1kB ").arg(flood - TextTail::kShownLines)));
        QVERIFY(text->toPlainText().endsWith(
            QStringLiteral("size= %1kB time=00:00:01.00 bitrate= 1kbits/s speed=40x\n").arg(flood - 1)));
    }
};

SONABREL_GUI_SUITE(JobManagerDetailsTest);
#include "job_manager_details_test.moc"
