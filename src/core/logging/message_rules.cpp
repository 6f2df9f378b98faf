/*
 * Decides where a Qt message goes, how it reads as text, and which error stream lines are mere
 * library noise. The functions keep no state between calls beyond one constant list, and the
 * callers do the writing.
 */
#include "core/logging/message_rules.h"

#include <QStringList>
#include <cstring>

namespace sonabrel {

namespace {

// The length 9 includes the dot, so "sonabrel.jobs" matches but "sonabrelx" does not. A null
// category belongs to no program part.
bool is_program_category(const char* category) {
    return category &&
           (std::strcmp(category, "sonabrel") == 0 || std::strncmp(category, "sonabrel.", 9) == 0);
}

}  // namespace

MessageRoute route_for(QtMsgType type, const char* category) {
    switch (type) {
        case QtDebugMsg:
        case QtInfoMsg:
            return MessageRoute::TerminalOnly;
        case QtWarningMsg:
            // The category matters for warnings alone: those from Qt or other libraries are
            // recorded without opening the window.
            return is_program_category(category) ? MessageRoute::Window : MessageRoute::LogOnly;
        case QtCriticalMsg:
        case QtFatalMsg:
            return MessageRoute::Window;
    }
    // Reached only by a type outside the cases above; it is recorded rather than lost.
    return MessageRoute::LogOnly;
}

QString format_message(QtMsgType type, const char* category, const QString& text) {
    QString kind;
    switch (type) {
        case QtDebugMsg:
            kind = QStringLiteral("Debug");
            break;
        case QtInfoMsg:
            kind = QStringLiteral("Info");
            break;
        case QtWarningMsg:
            kind = QStringLiteral("Warning");
            break;
        case QtCriticalMsg:
            kind = QStringLiteral("Critical");
            break;
        case QtFatalMsg:
            kind = QStringLiteral("Fatal");
            break;
    }
    // Qt gives messages without a category of their own the name "default", which is left out. A
    // warning "disk full" in "sonabrel.jobs" becomes "Warning (sonabrel.jobs): disk full".
    if (category && std::strcmp(category, "default") != 0) {
        kind += QStringLiteral(" (%1)").arg(QString::fromUtf8(category));
    }
    // The text is appended, not put in with arg(), so a "%1" inside it stays as written.
    return kind + QStringLiteral(": ") + text + QLatin1Char('\n');
}

bool is_library_chatter(const QString& line) {
    // Prefixes of the messages the libraries under Qt's platform plug-ins print on their own.
    static const QStringList prefixes = {
        QStringLiteral("Fontconfig warning"),
        QStringLiteral("Fontconfig error"),
        QStringLiteral("libEGL warning"),
        QStringLiteral("MESA-LOADER"),
        QStringLiteral("MESA: "),
        QStringLiteral("libGL error"),
        QStringLiteral("Gtk-Message"),
        QStringLiteral("Gdk-Message"),
    };
    // Trimmed so that leading spaces do not hide a prefix; the comparison is case-sensitive.
    const QString text = line.trimmed();
    for (const QString& prefix : prefixes) {
        if (text.startsWith(prefix)) {
            return true;
        }
    }
    // GLib's form: "(sonabrel:1234): Gtk-WARNING **: 10:00:00.000: theme parsing error ..."
    return text.startsWith(QLatin1Char('(')) &&
           (text.contains(QLatin1String("): Gtk-")) || text.contains(QLatin1String("): Gdk-")) ||
            text.contains(QLatin1String("): GLib-")) || text.contains(QLatin1String("): dconf-")));
}

}  // namespace sonabrel
