/*
 * Tests the modal window in which a user picks one of several audio tracks. Some cases build a
 * TrackPicker directly and read its widgets. The others call track_window(), which holds the
 * caller until the window closes, so they queue their clicks through when_shown() beforehand.
 */
#include "gui/source/track_picker.h"
#include "gui_suite.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

using namespace sonabrel;

namespace {

// The preview must end with this text unchanged, trailing space included.
const QString kCommand = QStringLiteral("-c:a ac3 -b:a 224k ");

// The bodies lack the "Track #1  |  " lead that the menu shows; it is added after this point.
TrackTable twelve_tracks() {
    QStringList bodies;
    for (int track = 1; track <= 12; ++track) {
        bodies << QStringLiteral("AC-3 #%1  |").arg(track);
    }
    return build_track_table(bodies, 12);
}

// Acts on the picker once its modal loop runs.
void when_shown(const std::function<void(TrackPicker&)>& action) {
    // A zero timer fires only once an event loop runs, so this must be called before
    // track_window(). The action is captured by copy because this function returns before it is
    // used.
    QTimer::singleShot(0, [action] {
        auto* picker = qobject_cast<TrackPicker*>(QApplication::activeModalWidget());
        QVERIFY(picker);
        action(*picker);
    });
}

}  // namespace

class TrackPickerTest : public QObject {
    Q_OBJECT

private slots:
    void window_looks_as_drawn() {
        QWidget main_window;
        main_window.move(130, 90);
        main_window.show();
        TrackPicker picker(twelve_tracks(), kCommand, &main_window);
        picker.show();
        QCOMPARE(picker.windowTitle(), QStringLiteral("Audio Track Selection"));
        QCOMPARE(picker.size(), QSize(478, 340));
        QCOMPARE(picker.pos(), main_window.pos());
        QVERIFY(picker.isModal());
        QCOMPARE(picker.track_menu()->count(), 12);
        QCOMPARE(picker.track_menu()->currentText(), QStringLiteral("Track #1  |  AC-3 #1  |"));
        QCOMPARE(picker.preview_text(), QStringLiteral("-map 0:a:0 ") + kCommand);
        QCOMPARE(picker.confirm_button()->text(), QStringLiteral("Confirm Track and Start"));
        QCOMPARE(picker.cancel_button()->text(), QStringLiteral("Cancel"));
        QVERIFY(picker.cancel_button()->x() < picker.confirm_button()->x());
        QCOMPARE(picker.track_menu()->accessibleName(), QStringLiteral("Track Selection"));
    }

    void choosing_track_twelve_previews_its_stream_map() {
        TrackPicker picker(twelve_tracks(), kCommand, nullptr);
        // Menu indexes and stream numbers both count from 0, so index 11 is Track #12 and maps to
        // 0:a:11.
        picker.track_menu()->setCurrentIndex(11);
        QCOMPARE(picker.selected_index(), 11);
        QCOMPARE(picker.preview_text(), QStringLiteral("-map 0:a:11 ") + kCommand);
        // A second choice must replace the earlier map option, not add to it.
        picker.track_menu()->setCurrentIndex(1);
        QCOMPARE(picker.preview_text(), QStringLiteral("-map 0:a:1 ") + kCommand);
    }

    void confirm_returns_the_picked_index() {
        when_shown([](TrackPicker& picker) {
            picker.track_menu()->setCurrentIndex(11);
            QTest::mouseClick(picker.confirm_button(), Qt::LeftButton);
        });
        QCOMPARE(track_window(twelve_tracks(), kCommand, nullptr), std::optional<int>(11));
    }

    void cancel_and_closing_return_nothing() {
        when_shown([](TrackPicker& picker) {
            // Moving off the first track shows that Cancel discards a choice already made.
            picker.track_menu()->setCurrentIndex(3);
            QTest::mouseClick(picker.cancel_button(), Qt::LeftButton);
        });
        QCOMPARE(track_window(twelve_tracks(), kCommand, nullptr), std::optional<int>());
        // Closing without either button must also give an empty optional, not index 0.
        when_shown([](TrackPicker& picker) { picker.close(); });
        QCOMPARE(track_window(twelve_tracks(), kCommand, nullptr), std::optional<int>());
    }
};

SONABREL_GUI_SUITE(TrackPickerTest);
#include "track_picker_test.moc"
