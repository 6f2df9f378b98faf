#include "core/settings/option_words.h"

namespace sonabrel {

QString progress_view_word(ProgressView view) {
    return view == ProgressView::Debug ? QStringLiteral("Debug") : QStringLiteral("Default");
}

ProgressView progress_view_from_word(const QString& word) {
    return word == QLatin1String("Debug") ? ProgressView::Debug : ProgressView::Default;
}

QString auto_close_word(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

bool auto_close_from_word(const QString& word) {
    return word != QLatin1String("off");
}

}  // namespace sonabrel
