/*
 * Asks the user, in a modal dialog, which audio track to encode. The combo box lists the track
 * labels, and each change rebuilds a read-only preview of the command with that track's stream map
 * in front. track_window runs the dialog and returns the zero-based index parsed from the chosen
 * label, or nothing when the dialog is not accepted.
 */
#include "gui/source/track_picker.h"

#include "gui/widgets/option_menu.h"
#include "gui/widgets/theme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sonabrel {

namespace {

const char* const kPickerStyle = R"(
QDialog#track_picker { background: #191a1a; }
QGroupBox#track_selection { background: #434547; border: 3px groove #5f6163; margin-top: 12px; }
QGroupBox#track_selection::title { subcontrol-origin: margin; left: 8px; color: #3498db; background: #434547; }
QComboBox { background: #23272A; color: white; text-align: left; padding: 2px 6px; }
QComboBox QAbstractItemView { background: #23272A; color: white; selection-background-color: dimgrey; }
QPlainTextEdit { background: black; color: #CFD2D1; border: 8px solid black; }
QPushButton { background: #23272A; color: white; border: 3px outset #3a3e42; padding: 4px 10px; }
QPushButton:hover { background: grey; }
QPushButton:focus, QComboBox:focus { border-color: #3498db; }
)";

}  // namespace

TrackPicker::TrackPicker(const TrackTable& tracks, const QString& remembered_command, QWidget* main_window)
    : QDialog(main_window), command(remembered_command) {
    setObjectName(QStringLiteral("track_picker"));
    setWindowTitle(tr("Audio Track Selection"));
    setModal(true);
    theme::window_sheet(this, QString::fromLatin1(kPickerStyle));
    resize(478, 340);

    auto* frame = new QGroupBox(tr(" Track Selection "), this);
    frame->setObjectName(QStringLiteral("track_selection"));
    frame->setFont(theme::title_font());
    frame->setAccessibleName(frame->title().trimmed());

    menu = new OptionMenu(frame);
    // The frame carries the title font and its children would inherit it, so each control is given
    // the dialog's own font back.
    menu->setFont(font());
    for (const TrackEntry& entry : tracks) {
        menu->addItem(entry.label);
    }
    // About 48 characters: as wide as the frame allows, never wider than the window.
    menu->setMinimumContentsLength(48);
    menu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Ignored lets the layout set the width without regard to the size hint, so a long label
    // cannot widen the dialog.
    menu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    menu->setAccessibleName(tr("Track Selection"));

    preview = new QPlainTextEdit(frame);
    preview->setFont(font());
    preview->setReadOnly(true);
    preview->setAccessibleName(tr("Command"));

    cancel = new QPushButton(tr("Cancel"), frame);
    cancel->setFont(font());
    confirm = new QPushButton(tr("Confirm Track and Start"), frame);
    confirm->setFont(font());

    auto* grid = new QGridLayout(frame);
    grid->addWidget(menu, 0, 0, 1, 2);
    // Rows 1 and 3 hold no widget and serve as gaps of at least 20 and 40 pixels; row 2, the
    // preview, takes the spare height.
    grid->setRowMinimumHeight(1, 20);
    grid->addWidget(preview, 2, 0, 1, 2);
    grid->setRowMinimumHeight(3, 40);
    grid->addWidget(cancel, 4, 0, Qt::AlignLeft);
    grid->addWidget(confirm, 4, 1, Qt::AlignRight);
    grid->setRowStretch(2, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 8, 10, 8);
    outer->addWidget(frame);

    // Connected only after the items are added: the first addItem already changes the current
    // index, and update_preview would then use a preview that does not exist yet. The direct call
    // below fills in the text for that first selection.
    connect(menu, &QComboBox::currentIndexChanged, this, [this] { update_preview(); });
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    update_preview();

    if (main_window) {
        move(main_window->pos());
    }
}

int TrackPicker::selected_index() const {
    // The index comes from the label text, not from the row in the list. A label that yields no
    // index, or an empty list, falls back to track 0.
    return track_index_from_label(menu->currentText()).value_or(0);
}

QString TrackPicker::preview_text() const {
    return preview->toPlainText();
}

void TrackPicker::update_preview() {
    // Index 1 gives "-map 0:a:1 " followed by the remembered command. The command is appended
    // after arg() has run, so a %1 inside it is left alone.
    preview->setPlainText(QStringLiteral("-map 0:a:%1 ").arg(selected_index()) + command);
}

std::optional<int> track_window(const TrackTable& tracks, const QString& remembered_command,
                                QWidget* main_window) {
    TrackPicker picker(tracks, remembered_command, main_window);
    if (picker.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The picker is a local object that accept() only hides, so its selection can still be read
    // after exec() returns.
    return picker.selected_index();
}

}  // namespace sonabrel
