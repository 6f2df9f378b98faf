/*
 * Looks labels up by an exact comparison from the first row on, so when a label occurs twice the
 * earlier row wins and fragment() never reaches the later one.
 */
#include "core/codecs/choice_table.h"

namespace sonabrel {

QStringList ChoiceTable::labels() const {
    QStringList names;
    names.reserve(rows_.size());
    for (const Row& row : rows_) {
        names << row.label;
    }
    return names;
}

int ChoiceTable::index_of(const QString& label) const {
    for (int i = 0; i < size(); ++i) {
        if (rows_[i].label == label) {
            return i;
        }
    }
    return -1;
}

QString ChoiceTable::fragment(const QString& label) const {
    const int index = index_of(label);
    return index < 0 ? QString() : rows_[index].fragment;
}

bool ChoiceTable::fragments_end_with_one_blank() const {
    for (const Row& row : rows_) {
        const QString& f = row.fragment;
        if (f.isEmpty()) {
            continue;
        }
        // A fragment of one lone blank passes the first two tests, so the trimmed text is checked
        // as well to reject it.
        if (!f.endsWith(QLatin1Char(' ')) || f.endsWith(QLatin1String("  ")) || f.trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

}  // namespace sonabrel
