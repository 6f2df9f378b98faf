#pragma once

#include "core/settings/ini_document.h"
#include "core/settings/settings_service.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class QWidget;

namespace sonabrel {

// A window position as the program stores it: "<width>x<height>+<x>+<y>".
QString geometry_text(const QWidget* window);
QString geometry_text(const QRect& frame);
std::optional<QRect> parse_geometry_text(const QString& text);

// The rectangle of a window of `size` centred on the primary screen, each coordinate cut to a
// whole number (screen width / 2 - width / 2).
QRect centred_rect(const QSize& size);

// Applies the program's placement rule for one window: with its flag "yes" and a stored position,
// the stored geometry unchanged; with the flag "no" or no stored position, `default_size` centred
// (when a default size is given); any other flag value leaves placement to the window system.
// `config` is config.ini as the caller has it (most windows read it afresh as they open).
void place_window(QWidget* window, const IniDocument& config, const QString& flag_key,
                  const std::optional<QSize>& default_size);
// The same with config.ini as it is now.
void place_window(QWidget* window, const SettingsService& settings, const QString& flag_key,
                  const std::optional<QSize>& default_size);

// Stores the window's geometry under its position key when its flag is "yes" (config.ini read
// afresh). Failures are ignored on purpose: a lost position must never stop a window closing.
void save_window_position(SettingsService& settings, const QWidget* window, const QString& flag_key);

// The same, with config.ini written on the settings' writer thread: for a window that closes at the
// end of every job, whose close must not wait for the disk (the file is written through to it,
// which on a busy machine takes a tenth of a second).
void save_window_position_soon(SettingsService& settings, const QWidget* window, const QString& flag_key);

}  // namespace sonabrel
