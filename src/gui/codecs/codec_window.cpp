/*
 * Runs one codec's settings window and edits the draft's settings in place rather than in a copy.
 * An edit goes from ControlBindings to control_edited, which applies the rules, writes the keys
 * they return to the profile, shows the state again and refreshes the command preview. A timer
 * repeats the preview step, so changes made to the draft elsewhere show up too. Closing takes two
 * steps: the window at first only asks for Apply, and goes for real once release() has been
 * called.
 */
#include "gui/codecs/codec_window.h"

#include "core/codecs/codec_captions.h"
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_rules.h"
#include "core/codecs/command_preview.h"
#include "core/source/track_table.h"
#include "gui/codecs/control_bindings.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/keyboard_access.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace sonabrel {

namespace {

constexpr int kRefreshMs = 50;

}  // namespace

CodecWindow::CodecWindow(const CodecDescription& codec, JobDraft& job_draft, const AppServices& app,
                         IniDocument profile_reader, const IniDocument& config, QWidget* parent)
    : QWidget(parent, Qt::Window),
      description(codec),
      draft(job_draft),
      state(job_draft.settings),
      services(app),
      reader(std::move(profile_reader)) {
    setObjectName(QStringLiteral("codec_window"));
    // A plain QWidget subclass paints a style sheet's background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setWindowTitle(codec_caption(codec.title));
    keyboard::secondary_window_keys(this);

    layout = build_codec_layout(codec, this);
    bindings = new ControlBindings(codec, state, layout, this);
    connect(bindings, &ControlBindings::edited, this, &CodecWindow::control_edited);
    // The codec's opening rules may store keys at once (the MP3 mode keys).
    write_now(apply_opening(codec, state, reader));
    // Comes after the opening rules, which may have changed the state the controls are to show.
    bindings->show_state();

    build_menus();
    build_volume_menu();
    build_preview_menu();
    connect(layout.apply, &QPushButton::clicked, this, &CodecWindow::apply_requested);

    refresh = new QTimer(this);
    refresh->setInterval(kRefreshMs);
    connect(refresh, &QTimer::timeout, this, &CodecWindow::audio_settings_cmd_line_updater);
    refresh->start();

    // Needs view_on and view_off from build_menus. Its setVisible() call also clears the preview
    // frame's hidden flag; without that the updater would return at once.
    set_view_command(value_in(config, keys::codec_command_view));
    audio_settings_cmd_line_updater();
}

CodecWindow::~CodecWindow() = default;

QWidget* CodecWindow::control(const QString& variable) const {
    const ControlWidgets* found = layout.find(variable);
    return found ? found->widget : nullptr;
}

QLabel* CodecWindow::label(const QString& variable) const {
    const ControlWidgets* found = layout.find(variable);
    return found ? found->label : nullptr;
}

HoverButton* CodecWindow::apply_button() const {
    return layout.apply;
}

QPlainTextEdit* CodecWindow::preview_area() const {
    return layout.preview;
}

QWidget* CodecWindow::preview_frame() const {
    return layout.preview_frame;
}

QString CodecWindow::shown_preview() const {
    return layout.preview->toPlainText();
}

// Every change runs the shared rules and the codec's own, then the whole window shows the state
// again: a rule may change, hide or disable other controls.
void CodecWindow::control_edited(const QString& variable) {
    write_now(apply_change(description, state, variable, reader));
    bindings->show_state();
    audio_settings_cmd_line_updater();
}

void CodecWindow::write_now(const QStringList& keys) {
    if (!keys.isEmpty()) {
        // Like the other immediate writes of the window, a failure here must not stop editing.
        static_cast<void>(write_profile_keys(description, reader, keys, services.settings));
    }
}

// isHidden() is asked rather than isVisible(), so the text is filled in even before the window is
// on screen. The text is replaced only when it differs by more than blanks at its ends:
// setPlainText() drops the selection, and with a tick every 50 ms nothing could stay selected for
// copying.
void CodecWindow::audio_settings_cmd_line_updater() {
    if (released || layout.preview_frame->isHidden()) {
        return;
    }
    const QString text = grab_mini_cmd_lines(description, state, draft.tools, draft.progress_output_view);
    if (text.trimmed() != shown_preview().trimmed()) {
        layout.preview->setPlainText(text);
    }
}

// The label yields an index counted from 0 while the result counts from 1: index 2 becomes 3,
// which leaves 0 free to mean that the label gave no track.
int CodecWindow::mpv_track_number() const {
    const std::optional<int> index = track_index_from_label(state.value(kTrackVariable));
    return index ? *index + 1 : 0;
}

// Setting the state alone would leave the spin box and the preview behind, so the choice takes the
// same path as an edit by hand.
void CodecWindow::volume_right_click_options(const QString& volume) {
    state.set(kVolumeVariable, volume);
    control_edited(kVolumeVariable);
}

void CodecWindow::release() {
    released = true;
    refresh->stop();
}

// `audio_window_exit_function`: there is no way out of the window without applying.
void CodecWindow::closeEvent(QCloseEvent* event) {
    if (released) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    emit apply_requested();
}

}  // namespace sonabrel
