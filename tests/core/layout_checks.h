#pragma once

#include "core/codecs/codec_rules.h"

#include <gtest/gtest.h>
#include <QSet>

namespace sonabrel::testing {

// One row of a window layout table: the control's label and the cells of label and control.
struct LayoutRow {
    const char* variable;
    const char* label;
    int label_row;  // -1: no separate label (check buttons)
    int label_column;
    int row;
    int column;
    int width_chars;
};

inline void expect_layout(const CodecDescription& codec, const LayoutRow& row) {
    SCOPED_TRACE(row.variable);
    const ControlDescription* control = codec.control(row.variable);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->label, row.label);
    EXPECT_EQ(control->cell.row, row.row);
    EXPECT_EQ(control->cell.column, row.column);
    EXPECT_EQ(control->width_chars, row.width_chars);
    if (row.label_row < 0) {
        EXPECT_FALSE(control->label_cell.has_value());
    } else {
        ASSERT_TRUE(control->label_cell.has_value());
        EXPECT_EQ(control->label_cell->row, row.label_row);
        EXPECT_EQ(control->label_cell->column, row.label_column);
    }
}

// No two widgets shown at once stand in the same cell (controls, their labels and fixed texts).
inline void expect_cells_unique(const CodecDescription& codec, const SettingsState& state) {
    QSet<QPair<int, int>> cells;
    const auto claim = [&cells](const Cell& cell, const QString& what) {
        for (int r = cell.row; r < cell.row + cell.row_span; ++r) {
            for (int c = cell.column; c < cell.column + cell.column_span; ++c) {
                EXPECT_FALSE(cells.contains({r, c})) << what.toStdString() << " at " << r << "," << c;
                cells.insert({r, c});
            }
        }
    };
    for (const ControlDescription& control : codec.controls) {
        if (!control_view(codec, state, control.variable).visible) {
            continue;
        }
        claim(control.cell, control.variable);
        if (control.label_cell) {
            claim(*control.label_cell, control.variable + " label");
        }
    }
    for (const StaticText& text : codec.static_texts) {
        claim(text.cell, text.text);
    }
    claim(codec.apply_cell, QStringLiteral("Apply"));
}

}  // namespace sonabrel::testing
