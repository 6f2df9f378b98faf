// The toolkit's file dialogs and message boxes, opened through the program's own Dialogs
// implementation with the program's look installed, must be readable: every name, header and
// label drawn in a colour that stands out from what is behind it.
#include "gui/widgets/qt_dialogs.h"
#include "gui_suite.h"
#include "gui/widgets/theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cmath>
#include <functional>
#include <map>

using namespace sonabrel;

namespace {

// Relative luminance as the WCAG contrast formula uses it, from 0 for black to 1 for white. The
// weights sum to 1, so a grey has the value of its single channel: 128 gives about 0.216.
double luminance(QColor colour) {
    auto channel = [](double value) {
        value /= 255.0;
        // Dark values take the linear branch: 10 / 255 is 0.0392 and falls under the limit, while
        // 11 already takes the power curve.
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

// What a piece of the screen shows: its commonest colour is the background, the colour that
// differs most from it is the ink; the ratio is the usual contrast ratio of the two (1 to 21).
struct Sample {
    QColor background;
    QColor ink;
    // Stays at 1, no contrast, when the area is empty or holds a single colour, so such a sample
    // fails the tests' limit instead of passing unnoticed.
    double ratio = 1.0;
    QString where;
};

// Counts the colours of the area, takes the commonest as background and then looks for the colour
// with the greatest contrast to it. One pixel is enough to be the ink, so the paler edge pixels of
// smoothed letters do not lower the result.
Sample sample(const QImage& image, const QRect& area, const QString& where) {
    std::map<QRgb, int> counts;
    // Clipping keeps pixel() within the image. An area wholly outside leaves no colours and
    // returns the default ratio.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Forces the pixel opaque, so that colours differing only in alpha are counted
            // together.
            ++counts[image.pixel(x, y) | 0xff000000u];
        }
    }
    Sample result;
    result.where = where;
    if (counts.empty()) {
        return result;
    }
    QRgb background = counts.begin()->first;
    for (const auto& [colour, count] : counts) {
        // The background key is already in the map, so this lookup inserts nothing while the loop
        // walks it. On a tie the lower colour value stays.
        if (count > counts[background]) {
            background = colour;
        }
    }
    result.background = QColor(background);
    const double back = luminance(result.background);
    for (const auto& [colour, count] : counts) {
        const double ink = luminance(QColor(colour));
        // The lighter colour goes on top whichever of the two it is, so light text on dark counts
        // like dark on light. Black on white gives 1.05 / 0.05 = 21.
        const double ratio = (std::max(ink, back) + 0.05) / (std::min(ink, back) + 0.05);
        if (ratio > result.ratio) {
            result.ratio = ratio;
            result.ink = QColor(colour);
        }
    }
    return result;
}

// Builds the failure message, for example "header: ink #000000 on #ffffff, contrast 21.00".
QString describe(const Sample& s) {
    return QStringLiteral("%1: ink %2 on %3, contrast %4")
        .arg(s.where, s.ink.name(), s.background.name())
        .arg(s.ratio, 0, 'f', 2);
}

// Calls `step` with the modal dialog the program opened, every 50 ms, until it returns true or
// ten seconds pass; then closes the dialog as a cancel would.
class ModalWatch {
public:
    // Must be built before the call that opens the dialog, because that call blocks until the
    // dialog closes. The timer then fires inside the dialog's own event loop. The connection ends
    // with the timer, a member, so the lambda does not outlive this object.
    explicit ModalWatch(std::function<bool(QDialog*)> step) : step(std::move(step)) {
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        clock.start();
        timer.start();
    }
    // Set only when a visible dialog was found and the step still had not succeeded by the limit.
    // If no dialog was seen it stays false, which is why the callers also check the number of
    // samples.
    bool timed_out = false;

private:
    void tick() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The dialog may not be up yet at the first ticks, so the watch just tries again at the
        // next one.
        if (!dialog || !dialog->isVisible()) {
            return;
        }
        const bool done = step(dialog);
        // The step runs before the clock is looked at, so a success on the last tick still counts.
        if (done || clock.elapsed() > 10000) {
            timed_out = !done;
            timer.stop();
            // Ends the blocking call in the test. The timer is already stopped, so the step cannot
            // run a second time and add samples twice.
            dialog->done(QDialog::Rejected);
        }
    }
    std::function<bool(QDialog*)> step;
    QTimer timer;
    QElapsedTimer clock;
};

// Moves a rectangle from a child's coordinates to those of the grabbed dialog. The widget must be
// a descendant of the dialog, as mapTo requires.
QRect in_dialog(QWidget* dialog, QWidget* widget, const QRect& rect) {
    return QRect(widget->mapTo(dialog, rect.topLeft()), rect.size());
}

// Qt's own file dialog holds both a detail and a list view under these object names and shows one
// at a time. Null means that neither is visible yet, and the caller tries again.
QAbstractItemView* shown_file_view(QDialog* dialog) {
    for (const char* name : {"treeView", "listView"}) {
        auto* view = dialog->findChild<QAbstractItemView*>(QLatin1String(name));
        if (view && view->isVisible()) {
            return view;
        }
    }
    return nullptr;
}

// The text part of a listed entry: the row less the icon at its left.
QRect name_area(QAbstractItemView* view, const QModelIndex& index) {
    QRect rect = view->visualRect(index);
    // A view without an icon size of its own returns an invalid one, and 16 pixels are assumed
    // then.
    const int icon = view->iconSize().isValid() ? view->iconSize().width() : 16;
    // The icon has to go, or its colours could pass as the ink. With a 16 pixel icon the area
    // starts 24 pixels into the row.
    rect.setLeft(rect.left() + icon + 8);
    return rect;
}

// Looks only through the rows directly under the shown folder, in the name column. An invalid
// index means that the entry is not there, or not yet, as the listing arrives in the background.
QModelIndex listed(QAbstractItemView* view, const QString& name) {
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        if (index.data().toString() == name) {
            return index;
        }
    }
    return {};
}

// Samples a listed entry, the first column header and the first side-bar place of a file dialog,
// once the entry is listed.
std::function<bool(QDialog*)> sample_file_dialog(const QString& entry, QList<Sample>& samples) {
    // The entry is copied but the sample list is held by reference, so the list must outlive the
    // returned function.
    return [entry, &samples](QDialog* dialog) {
        QAbstractItemView* view = shown_file_view(dialog);
        if (!view) {
            return false;
        }
        const QModelIndex index = listed(view, entry);
        // A row can exist before it has a place on screen. Sampling then would read an empty area,
        // so it waits for the next tick.
        if (!index.isValid() || view->visualRect(index).isEmpty()) {
            return false;
        }
        // One picture serves all samples, so they show the dialog at the same moment.
        const QImage shot = dialog->grab().toImage();
        samples.append(sample(shot, in_dialog(dialog, view->viewport(), name_area(view, index)),
                              QStringLiteral("listed name")));
        if (auto* tree = qobject_cast<QTreeView*>(view); tree && !tree->header()->isHidden()) {
            QHeaderView* header = tree->header();
            // Takes the left half of the first column: a section 200 pixels wide is sampled over
            // its first 100.
            const QRect title(header->sectionViewportPosition(0), 0, header->sectionSize(0) / 2, header->height());
            samples.append(sample(shot, in_dialog(dialog, header->viewport(), title), QStringLiteral("header")));
        }
        // Header and side bar are optional here. The test asks for at least two samples, so one of
        // them must have been there besides the name.
        if (auto* side = dialog->findChild<QListView*>(QStringLiteral("sidebar")); side && side->isVisible()) {
            const QModelIndex place = side->model()->index(0, 0);
            samples.append(sample(shot, in_dialog(dialog, side->viewport(), name_area(side, place)),
                                  QStringLiteral("side bar")));
        }
        return true;
    };
}

}  // namespace

// Opens real Qt dialogs and judges them by their pixels, since colours set in a palette or style
// sheet do not prove what is drawn.
class DialogLookTest : public QObject {
    Q_OBJECT

private slots:
    // The look is installed once for the whole application, before any dialog is made.
    void initTestCase() { theme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance())); }

    // Each kind waits for an entry that it can show: the save dialog filters for AC3, so it needs
    // the .ac3 file, and the folder dialog needs a folder.
    void file_dialogs_draw_names_readably_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("entry");
        QTest::newRow("open file") << "open_file" << "Concert \"live\".mka";
        QTest::newRow("open files") << "open_files" << "Concert \"live\".mka";
        QTest::newRow("save file") << "save_file" << "Concert \"live\".ac3";
        QTest::newRow("choose folder") << "choose_folder" << "Season 2";
    }

    void file_dialogs_draw_names_readably() {
        QFETCH(QString, kind);
        QFETCH(QString, entry);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("Season 2"));
        for (const QString& name : {QStringLiteral("Concert \"live\".mka"), QStringLiteral("Concert \"live\".ac3")}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        QtDialogs dialogs;
        QList<Sample> samples;
        // Starts watching first, as each dialog call below returns only when the watch closes the
        // dialog.
        ModalWatch watch(sample_file_dialog(entry, samples));
        if (kind == QLatin1String("open_file")) {
            dialogs.open_file(nullptr, QStringLiteral("Select A File"), dir.path(), QStringLiteral("All Files (*)"));
        } else if (kind == QLatin1String("open_files")) {
            dialogs.open_files(nullptr, QStringLiteral("Select Files"), dir.path(), QStringLiteral("All Files (*)"));
        } else if (kind == QLatin1String("save_file")) {
            dialogs.save_file(nullptr, QStringLiteral("Save As..."), dir.filePath(QStringLiteral("new.ac3")),
                              QStringLiteral("AC3 (*.ac3)"), QStringLiteral(".ac3"));
        } else {
            dialogs.choose_folder(nullptr, QStringLiteral("Select A Folder"), dir.path());
        }
        QVERIFY2(!watch.timed_out, "the entry never showed in the dialog");
        QVERIFY(samples.size() >= 2);
        for (const Sample& s : samples) {
            // On white, the grey #808080 reaches about 3.9 and passes, while #a0a0a0 reaches about
            // 2.6 and fails.
            QVERIFY2(s.ratio >= 3.0, qPrintable(describe(s)));
        }
    }

    // The completion list is a pop-up window of its own, so it is grabbed by itself; a picture of
    // the dialog would not contain it.
    void completion_popup_draws_names_readably() {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("Concert \"live\".mka")));
        QVERIFY(file.open(QIODevice::WriteOnly));

        QtDialogs dialogs;
        QList<Sample> samples;
        int waited = 0;
        ModalWatch watch([&](QDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!edit || !edit->completer()) {
                return false;
            }
            QAbstractItemView* popup = edit->completer()->popup();
            if (!popup->isVisible() || popup->model()->rowCount() == 0) {
                // The dialog lists the folder on a thread of its own; keys typed before the
                // listing arrives complete nothing, so type again every second until it has.
                if (waited++ % 20 == 0) {
                    edit->clear();
                    QTest::keyClicks(edit, QStringLiteral("Conc"));
                }
                return false;
            }
            const QImage shot = popup->grab().toImage();
            const QModelIndex first = popup->model()->index(0, 0);
            QRect area = popup->visualRect(first);
            // Skips the icon, with the same 24 pixels that name_area arrives at for a 16 pixel
            // icon.
            area.setLeft(area.left() + 24);
            samples.append(sample(shot, in_dialog(popup, popup->viewport(), area), QStringLiteral("completion")));
            // The pop-up goes before the watch closes the dialog beneath it.
            popup->hide();
            return true;
        });
        dialogs.open_file(nullptr, QStringLiteral("Select A File"), dir.path(), QStringLiteral("All Files (*)"));
        QVERIFY2(!watch.timed_out, "the completion pop-up never showed");
        QCOMPARE(samples.size(), 1);
        QVERIFY2(samples.front().ratio >= 3.0, qPrintable(describe(samples.front())));
    }

    void message_boxes_draw_text_and_buttons_readably_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("inform") << "inform";
        QTest::newRow("error") << "error";
        QTest::newRow("yes or no") << "yes_no";
        QTest::newRow("ok or cancel") << "ok_cancel";
    }

    void message_boxes_draw_text_and_buttons_readably() {
        QFETCH(QString, kind);
        QtDialogs dialogs;
        QList<Sample> samples;
        ModalWatch watch([&](QDialog* dialog) {
            // The object name that QMessageBox gives its text label.
            auto* label = dialog->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
            if (!label || buttons.isEmpty()) {
                return false;
            }
            const QImage shot = dialog->grab().toImage();
            samples.append(sample(shot, in_dialog(dialog, label, label->rect()), QStringLiteral("message")));
            for (QPushButton* button : buttons) {
                // The middle of the button, clear of its bevel.
                const QRect face = button->rect().adjusted(6, 6, -6, -6);
                // The button's own text names the sample, so a failure tells which button is hard
                // to read.
                samples.append(sample(shot, in_dialog(dialog, button, face), button->text()));
            }
            return true;
        });
        const QString text = QStringLiteral("Are you sure you want to reset the config.ini file settings?");
        if (kind == QLatin1String("inform")) {
            dialogs.inform(nullptr, QStringLiteral("Info"), text);
        } else if (kind == QLatin1String("error")) {
            dialogs.show_error(nullptr, QStringLiteral("Error!"), text);
        } else if (kind == QLatin1String("yes_no")) {
            dialogs.ask_yes_no(nullptr, QStringLiteral("Warning"), text);
        } else {
            dialogs.ask_ok_cancel(nullptr, QStringLiteral("Error"), text);
        }
        QVERIFY2(!watch.timed_out, "the message box never showed");
        // The message text and at least one button.
        QVERIFY(samples.size() >= 2);
        for (const Sample& s : samples) {
            QVERIFY2(s.ratio >= 3.0, qPrintable(describe(s)));
        }
        // One program: the box takes the window background of every other window.
        QCOMPARE(samples.front().background, theme::kWindowBackground);
    }
};

SONABREL_GUI_SUITE(DialogLookTest);
#include "dialog_look_test.moc"
