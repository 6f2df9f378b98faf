#include "gui/widgets/window_placement.h"

#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QThreadPool>
#include <QWidget>

namespace sonabrel {

QString geometry_text(const QRect& frame) {
    return QStringLiteral("%1x%2+%3+%4").arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y());
}

// Size is the client area, position the frame's top-left corner, as the window system reports them.
QString geometry_text(const QWidget* window) {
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
        if (part.startsWith(QLatin1String("+"))) {
            part.remove(0, 1);
        }
        return part.toInt();
    };
    return QRect(offset(match.captured(3)), offset(match.captured(4)), match.captured(1).toInt(),
                 match.captured(2).toInt());
}

QRect centred_rect(const QSize& size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screen_size = screen ? screen->size() : QSize(1920, 1080);
    const int x = static_cast<int>(screen_size.width() / 2.0 - size.width() / 2.0);
    const int y = static_cast<int>(screen_size.height() / 2.0 - size.height() / 2.0);
    return QRect(QPoint(x, y), size);
}

void place_window(QWidget* window, const IniDocument& config, const QString& flag_key,
                  const std::optional<QSize>& default_size) {
    const QString flag = config.value_or(kSaveWindowLocations, flag_key);
    const QString position = config.value_or(kSaveWindowLocations, window_position_key(flag_key));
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
    if (default_size) {
        window->resize(*default_size);
    }
}

namespace {

void store_position(const QString& config_ini, const QString& flag_key, const QString& geometry) {
    update_ini(config_ini, [&](IniDocument& document) {
        if (document.value_or(kSaveWindowLocations, flag_key) == QLatin1String("yes")) {
            document.set(kSaveWindowLocations, window_position_key(flag_key), geometry);
        }
    });
}

QThreadPool* settings_writer() {
    static QPointer<QThreadPool> writer;
    if (!writer) {
        writer = new QThreadPool(QCoreApplication::instance());
        writer->setMaxThreadCount(1);
    }
    return writer;
}

}  // namespace

void save_window_position(const Workspace& workspace, const QWidget* window, const QString& flag_key) {
    store_position(workspace.config_ini(), flag_key, geometry_text(window));
}

void save_window_position_soon(const Workspace& workspace, const QWidget* window, const QString& flag_key) {
    settings_writer()->start(
        [config_ini = workspace.config_ini(), flag_key, geometry = geometry_text(window)] {
            store_position(config_ini, flag_key, geometry);
        });
}

}  // namespace sonabrel
