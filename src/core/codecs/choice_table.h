#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace sonabrel {

// An ordered table from the label a control shows to the command fragment it gives. Profiles store
// the label; commands use the fragment. Non-empty fragments end with exactly one blank so that
// fragments are simply concatenated ("-b:a 224k " + "-ac 2 ").
class ChoiceTable {
public:
    struct Row {
        QString label;
        QString fragment;
    };

    ChoiceTable() = default;
    ChoiceTable(std::initializer_list<Row> rows) : rows_(rows) {}
    explicit ChoiceTable(QList<Row> rows) : rows_(std::move(rows)) {}

    const QList<Row>& rows() const { return rows_; }
    QStringList labels() const;
    int size() const { return static_cast<int>(rows_.size()); }
    bool is_empty() const { return rows_.isEmpty(); }

    bool contains(const QString& label) const { return index_of(label) >= 0; }
    // Position of the label in the table, -1 when it is not there.
    int index_of(const QString& label) const;
    // The label's fragment; empty for a label that is not in the table (no fragment can be made).
    QString fragment(const QString& label) const;
    QString first_label() const { return rows_.isEmpty() ? QString() : rows_.first().label; }

    void append(const QString& label, const QString& fragment) { rows_.append({label, fragment}); }

    // True when every non-empty fragment ends with exactly one blank.
    bool fragments_end_with_one_blank() const;

private:
    QList<Row> rows_;
};

}  // namespace sonabrel
