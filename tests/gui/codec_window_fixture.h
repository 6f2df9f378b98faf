#pragma once
// What the codec window tests share: the program in a temporary working folder with the codec
// window host wired as the main window wires it, and helpers that operate controls as a user does.
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/codecs/command_preview.h"
#include "core/commands/command_assembly.h"
#include "core/platform/platform.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"
#include "core/source/mediainfo_probe.h"
#include "core/source/track_table.h"
#include "gui/codecs/codec_window.h"
#include "gui/codecs/codec_window_host.h"
#include "gui/codecs/hover_tip.h"
#include "gui/codecs/text_spin_box.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/option_menu.h"
#include "gui/widgets/theme.h"
#include "program.h"
#include "scripted_dialogs.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace sonabrel::test {

inline const QString kQaacPath = QStringLiteral("\"/opt/qaac/qaac64\"");
inline const QString kFdkaacPath = QStringLiteral("\"/opt/fdkaac/fdkaac\"");
inline const QString kTick = QStringLiteral("[x]");
inline const QString kUntick = QStringLiteral("[ ]");

inline const QStringList& all_codec_labels() {
    static const QStringList labels{"AC3", "AAC",  "E-AC3", "DTS",     "Opus",
                                    "MP3", "FLAC", "ALAC",  "FDK-AAC", "QAAC"};
    return labels;
}

// The program with a fresh working folder, a main window holding an input with `tracks` audio
// tracks, and the codec window host wired as the main window will wire it.
struct CodecWindowProgram : Program {
    // The draft the codec windows of the tests are opened with, as the main window opens its own.
    JobDraft draft;
    SettingsState& settings = draft.settings;
    JobCommands& commands = draft.commands;
    std::unique_ptr<CodecWindowHost> host;

    explicit CodecWindowProgram(int tracks = 2, BatchMode batch_mode = BatchMode::Single) {
        prepare_workspace(workspace());
        start_core();
        make_window();
        JobDraft& job = draft;
        job.file_input = dir.filePath(QStringLiteral("film.mkv"));
        job.file_input_quoted = QLatin1Char('"') + job.file_input + QLatin1Char('"');
        job.file_output = dir.filePath(QStringLiteral("film._new_.ac3"));
        QStringList bodies;
        for (int i = 1; i <= tracks; ++i) {
            bodies << QStringLiteral("AC3  |  %1 channels").arg(i + 1);
        }
        job.acodec_stream_track_counter = build_track_table(bodies, tracks);
        job.track_count = tracks;
        job.batch_mode = batch_mode;
        core->settings().tools().qaac = kQaacPath;
        core->settings().tools().fdkaac = kFdkaacPath;
        host = std::make_unique<CodecWindowHost>(*window);
        window->show();
    }
    ~CodecWindowProgram() override {
        host.reset();
        window.reset();
        core.reset();
    }

    JobDraft& job() { return draft; }
    // The tools the codec windows take when they open.
    ToolPaths& tools() { return core->settings().tools(); }

    CodecWindow* open(const QString& codec) {
        job().encoder = codec;
        return host->openaudiowindow(draft, window.get());
    }
    // Lets deleted windows go and pending timers run.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QByteArray profiles_bytes() const {
        QFile file(workspace().profiles_ini());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString profile_value(const CodecDescription& codec, const QString& key) const {
        return read_ini(workspace().profiles_ini()).value_or(codec.profile_section, key);
    }
};

inline QRect centred(int width, int height) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    return QRect(static_cast<int>(screen.width() / 2.0 - width / 2.0),
                 static_cast<int>(screen.height() / 2.0 - height / 2.0), width, height);
}

inline QString expand_paths(QString text) {
    return text.replace(QStringLiteral("%QAAC%"), kQaacPath)
        .replace(QStringLiteral("%FDKAAC%"), kFdkaacPath)
        .replace(QStringLiteral("%FDKAAC_TOOL%"), QStringLiteral("fdkaac") + platform::executable_suffix());
}

inline bool usable(const CodecWindow* window, const QWidget* widget) {
    return widget != nullptr && widget->isEnabled() && widget->isVisibleTo(window);
}

// Operates one control the way a user would: picks a label, steps or types a spin box, ticks a
// check button ("[x]" / "[ ]"), types into an entry. Fails for a control the user could not reach.
inline QString set_control(CodecWindow* window, const QString& variable, const QString& value) {
    QWidget* widget = window->control(variable);
    if (!usable(window, widget)) {
        return QStringLiteral("%1 is missing, hidden or disabled").arg(variable);
    }
    if (auto* menu = qobject_cast<QComboBox*>(widget)) {
        const int index = menu->findText(value);
        if (index < 0) {
            return QStringLiteral("%1 has no entry %2").arg(variable, value);
        }
        menu->setCurrentIndex(index);
    } else if (auto* spin = qobject_cast<TextSpinBox*>(widget)) {
        if (spin->accepts_typing()) {
            spin->selectAll();
            QTest::keyClicks(spin, value);
            QTest::keyClick(spin, Qt::Key_Tab);
        } else {
            for (int i = 0; i < 2000 && spin->value_text() != value; ++i) {
                spin->stepBy(1);
            }
        }
        if (spin->value_text() != value) {
            return QStringLiteral("%1 shows %2 instead of %3").arg(variable, spin->value_text(), value);
        }
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        if (check->isChecked() != (value == kTick)) {
            check->click();
        }
    } else if (auto* entry = qobject_cast<QLineEdit*>(widget)) {
        entry->clear();
        QTest::keyClicks(entry, value);
    }
    return QString();
}

#define SET(window, variable, value)                                                      \
    do {                                                                                  \
        const QString failure = set_control((window), QStringLiteral(variable), (value)); \
        QVERIFY2(failure.isEmpty(), qPrintable(failure));                                 \
    } while (false)

inline const CodecDescription* registered(const QString& label) {
    return codec_description(label);
}

#define REQUIRE_CODEC(codec, label)                                                                     \
    const CodecDescription* codec = registered(label);                                                  \
    if (codec == nullptr) {                                                                             \
        QSKIP(qPrintable(QStringLiteral("%1 is not registered in codec_registry.cpp yet").arg(label))); \
    }

inline void add_codec_rows() {
    QTest::addColumn<QString>("label");
    for (const QString& label : all_codec_labels()) {
        QTest::newRow(qPrintable(label)) << label;
    }
}

// The grid items a user sees, with where they stand in the window.
inline QList<QPair<QString, QRect>> visible_items(const CodecWindow* window) {
    QList<QPair<QString, QRect>> items;
    auto add = [&](const QString& name, const QWidget* item) {
        if (item && item->isVisibleTo(window)) {
            items.append({name, QRect(item->mapTo(window, QPoint(0, 0)), item->size())});
        }
    };
    for (const ControlWidgets& control : window->widgets().controls) {
        add(control.description->variable, control.item);
        add(control.description->variable + QStringLiteral(" label"), control.label_item);
    }
    for (const QLabel* text : window->widgets().static_texts) {
        add(text->text().left(20), text);
    }
    add(QStringLiteral("Apply"), window->apply_button());
    add(QStringLiteral("preview"), window->preview_frame());
    return items;
}

// The values a user sees in the saved controls.
inline QMap<QString, QString> shown_saved_values(const CodecWindow* window) {
    QMap<QString, QString> values;
    for (const ControlWidgets& control : window->widgets().controls) {
        const ControlDescription& description = *control.description;
        if (description.use == ProfileUse::LoadAndSave && !description.profile_key.isEmpty() &&
            control.widget->isVisibleTo(window)) {
            // Entries are kept without the blanks around their text.
            const QString value = window->settings().value(description.variable);
            values.insert(description.variable,
                          description.kind == ControlKind::Entry ? value.trimmed() : value);
        }
    }
    return values;
}

inline bool spin_box_accepts_text(const SpinBoxRange& range, const QString& text) {
    return spin_text_state(range, text) == QValidator::Acceptable;
}

// Moves every control a user can reach away from its default: menus to another entry (Channels
// to "2 (Stereo)" so that Dolby Pro Logic II can be ticked), spin boxes one step, entries to a
// harmless argument, then check buttons toggled.
inline void change_every_control(CodecWindow* window) {
    for (const ControlWidgets& control : window->widgets().controls) {
        const ControlDescription& description = *control.description;
        if (!usable(window, control.widget) || description.kind == ControlKind::CheckButton) {
            continue;
        }
        if (auto* menu = qobject_cast<QComboBox*>(control.widget)) {
            const int stereo = description.variable == kChannelVariable ? menu->findText(kStereoLabel) : -1;
            menu->setCurrentIndex(stereo >= 0 ? stereo : menu->count() - 1);
        } else if (auto* spin = qobject_cast<TextSpinBox*>(control.widget)) {
            spin->stepBy(1);
        } else if (auto* entry = qobject_cast<QLineEdit*>(control.widget)) {
            entry->setText(QStringLiteral("  -metadata comment=x  "));
        }
    }
    for (const ControlWidgets& control : window->widgets().controls) {
        if (auto* check = qobject_cast<QCheckBox*>(control.widget); check && usable(window, check)) {
            check->click();
        }
    }
}

inline void use_the_program_look() {
    // The offscreen platform reports every size hint it cannot pass on; that is not news.
    static QtMessageHandler previous = nullptr;
    previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.contains(QLatin1String("propagateSizeHints"))) {
                previous(type, context, text);
            }
        });
    // The real look, so sizes and minimums are those the user gets.
    theme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

}  // namespace sonabrel::test
