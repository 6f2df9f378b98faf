/*
 * Converts window geometry to and from one line of text, and uses that text to place a window and
 * to store where it was. place_window() reads a flag and a position that share one key and chooses
 * between the stored place, the centre and the window system's choice; the save functions write
 * the text it will read next time.
 */
#include "gui/widgets/window_placement.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

namespace sonabrel {

// The plus signs are fixed, so a negative offset follows one: 800 by 600 at x -5, y 10 gives
// "800x600+-5+10".
QString geometry_text(const QRect& frame) {
    return QStringLiteral("%1x%2+%3+%4").arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y());
}

// Size is the client area, position the frame's top-left corner, as the window system reports them.
QString geometry_text(const QWidget* window) {
    // The mix matches resize(), which sets the client area, and move(), which sets the frame's
    // corner. With the client area's corner instead, a window would shift by its title bar at
    // every save and restore.
    const QRect inner = window->geometry();
    const QPoint corner = window->pos();
    return geometry_text(QRect(corner, inner.size()));
}

std::optional<QRect> parse_geometry_text(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+)x(\\d+)([+-]-?\\d+)([+-]-?\\d+)\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    auto offset = [](QString part) {
        // toInt() cannot read "+-5", so the leading plus goes first; "-5" is read as it stands.
        if (part.startsWith(QLatin1String("+"))) {
            part.remove(0, 1);
        }
        return part.toInt();
    };
    return QRect(offset(match.captured(3)), offset(match.captured(4)), match.captured(1).toInt(),
                 match.captured(2).toInt());
}

// An 800 by 600 window on a 1920 by 1080 screen lands at 560, 240. A window larger than the screen
// gets negative coordinates.
QRect centred_rect(const QSize& size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screen_size = screen ? screen->size() : QSize(1920, 1080);
    const int x = static_cast<int>(screen_size.width() / 2.0 - size.width() / 2.0);
    const int y = static_cast<int>(screen_size.height() / 2.0 - size.height() / 2.0);
    return QRect(QPoint(x, y), size);
}

void place_window(QWidget* window, const IniDocument& config, const QString& flag_key,
                  const std::optional<QSize>& default_size) {
    const QString flag = value_in(config, keys::window_flag(flag_key));
    const QString position = value_in(config, keys::window_position(flag_key));
    if (flag == QLatin1String("yes") && !position.isEmpty()) {
        if (const auto stored = parse_geometry_text(position)) {
            window->resize(stored->size());
            window->move(stored->topLeft());
            return;
        }
    }
    if ((position.isEmpty() || flag == QLatin1String("no")) && default_size) {
        const QRect rect = centred_rect(*default_size);
        window->resize(rect.size());
        window->move(rect.topLeft());
        return;
    }
    // Reached, for instance, with the flag "yes" and a position that does not parse: the window
    // gets its default size but no position.
    if (default_size) {
        window->resize(*default_size);
    }
}

void place_window(QWidget* window, const SettingsService& settings, const QString& flag_key,
                  const std::optional<QSize>& default_size) {
    place_window(window, settings.read_file(IniFile::Config), flag_key, default_size);
}

void save_window_position(SettingsService& settings, const QWidget* window, const QString& flag_key) {
    settings.store_window_position(flag_key, geometry_text(window));
}

// The geometry is read here, on the caller's thread, so only text is handed over and the window
// may be gone before the write.
void save_window_position_soon(SettingsService& settings, const QWidget* window, const QString& flag_key) {
    settings.store_window_position_soon(flag_key, geometry_text(window));
}

}  // namespace sonabrel
