#pragma once

#include "codec_fixtures.h"
#include "core/codecs/codec_rules.h"
#include "core/commands/command_assembly.h"
#include "core/settings/config_params.h"
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>
#include <QList>
#include <QPair>
#include <QSet>
#include <QTemporaryDir>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace sonabrel::testing {

// Control changes in the order a user makes them (later ones may depend on the rules of earlier ones).
using Changes = QList<QPair<QString, QString>>;

// One change as the window makes it: the value is stored, then the shared and the codec's rules run.
// Returns the keys the codec wants written to the file at once.
inline QStringList change(const CodecDescription& codec, SettingsState& state, IniDocument& reader,
                          const QString& variable, const QString& value) {
    state.set(variable, value);
    return apply_change(codec, state, variable, reader);
}

// The state of a window opened on `reader` (the opening rules included) after `changes`.
inline SettingsState window_state(const CodecDescription& codec, IniDocument& reader,
                                  const Changes& changes = {}) {
    SettingsState state = load_settings(codec, reader, two_tracks());
    apply_opening(codec, state, reader);
    for (const auto& [variable, value] : changes) {
        change(codec, state, reader, variable, value);
    }
    return state;
}

inline SettingsState window_state(const QString& codec, const Changes& changes = {}) {
    IniDocument reader = created_profiles();
    return window_state(*codec_description(codec), reader, changes);
}

// A codec's segment in the three forms.
struct Segments {
    QString final_form;
    QString last_used;
    QString batch;
};

inline Segments segments(const QString& codec, const SettingsState& state) {
    const CodecDescription& description = *codec_description(codec);
    const ToolPaths tools = test_tools();
    return {codec_segment(description, state, tools, ProgressView::Default, CommandForm::Final),
            codec_segment(description, state, tools, ProgressView::Default, CommandForm::LastUsed),
            codec_segment(description, state, tools, ProgressView::Default, CommandForm::Batch)};
}

// A stored-value case: the codec section holds `before` when the program starts; a window opens
// (its opening rules write their keys at once, as the program does), makes `changes` (writing the
// keys its rules ask for) and, when `save` is set, saves. Then the file's section holds `file`, and
// after a new start the window opens with `reopened`.
struct StoredCase {
    const char* name;
    Changes before;
    Changes changes;
    bool save = false;
    Changes file;
    Changes reopened;
};

inline void PrintTo(const StoredCase& stored, std::ostream* os) {
    *os << stored.name;
}

inline void expect_stored_and_reopened(const QString& codec_label, const StoredCase& stored) {
    const CodecDescription& codec = *codec_description(codec_label);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Workspace workspace(dir.path());
    ASSERT_TRUE(workspace.create_folders());
    ASSERT_TRUE(create_config_params(workspace).isEmpty());
    const QString path = workspace.profiles_ini();
    ASSERT_TRUE(update_ini(path, [&](IniDocument& document) {
                    for (const auto& [key, value] : stored.before) {
                        document.set(codec.profile_section, key, value);
                    }
                }).ok());

    SettingsService settings(workspace);
    IniDocument reader = settings.read_file(IniFile::Profiles);
    SettingsState state = load_settings(codec, reader, two_tracks());
    ASSERT_TRUE(write_profile_keys(codec, reader, apply_opening(codec, state, reader), settings).ok());
    for (const auto& [variable, value] : stored.changes) {
        ASSERT_TRUE(
            write_profile_keys(codec, reader, change(codec, state, reader, variable, value), settings).ok());
    }
    if (stored.save) {
        EXPECT_TRUE(
            save_profile(codec, state, test_tools(), ProgressView::Default, reader, settings).written);
    }
    const IniDocument file = read_ini(path);
    EXPECT_EQ(file.keys(codec.profile_section), profile_keys(codec));
    for (const auto& [key, value] : stored.file) {
        EXPECT_EQ(file.value_or(codec.profile_section, key), value) << key.toStdString();
    }

    ASSERT_TRUE(create_config_params(workspace).isEmpty());
    IniDocument restarted = read_ini(path);
    const SettingsState reopened = window_state(codec, restarted);
    for (const auto& [variable, value] : stored.reopened) {
        EXPECT_EQ(reopened.value(variable), value) << variable.toStdString();
    }
}

// One row of the codec segment table that every codec's file adds its rows to (CodecSegment, in
// codec_segment_test.cpp): the window's state after `changes`, the segment each command form gives,
// and the preview where the row names one.
struct SegmentCase {
    // How the changes are made: as the window makes them (its opening and change rules run), or
    // stored as they are on the state a fresh profile opens with.
    enum class Made { ByTheWindow, AsStored };

    const char* codec;
    const char* name;
    Changes changes;
    QString final_form;
    QString last_used;
    QString batch;
    std::optional<QString> preview = std::nullopt;
    ProgressView view = ProgressView::Default;
    Made made = Made::ByTheWindow;
};

inline void PrintTo(const SegmentCase& row, std::ostream* os) {
    *os << row.codec << " " << row.name;
}

// A row whose segment is the same text in all three forms.
inline SegmentCase in_all_forms(const char* codec, const char* name, Changes changes, const QString& segment,
                                SegmentCase::Made made = SegmentCase::Made::ByTheWindow) {
    return {codec,   name,         std::move(changes),    segment, segment,
            segment, std::nullopt, ProgressView::Default, made};
}

inline std::string segment_case_name(const ::testing::TestParamInfo<SegmentCase>& info) {
    return info.param.name;
}

class CodecSegment : public ::testing::TestWithParam<SegmentCase> {};

// Every control, label and fixed text has a cell of its own; `alternatives` share theirs because only
// one of them is shown at a time.
inline void expect_own_cells(const CodecDescription& codec, const QStringList& alternatives = {}) {
    QSet<QPair<int, int>> cells;
    bool alternative_placed = false;
    auto claim = [&](const Cell& cell, const QString& what) {
        for (int row = cell.row; row < cell.row + cell.row_span; ++row) {
            for (int column = cell.column; column < cell.column + cell.column_span; ++column) {
                EXPECT_FALSE(cells.contains({row, column}))
                    << what.toStdString() << " " << row << "," << column;
                cells.insert({row, column});
            }
        }
    };
    for (const ControlDescription& control : codec.controls) {
        if (alternatives.contains(control.variable)) {
            if (alternative_placed) {
                continue;
            }
            alternative_placed = true;
        }
        claim(control.cell, control.variable);
        if (control.label_cell) {
            claim(*control.label_cell, control.variable + " label");
        }
    }
    for (const StaticText& text : codec.static_texts) {
        claim(text.cell, text.text);
    }
    claim(codec.apply_cell, "Apply");
}

}  // namespace sonabrel::testing
