#pragma once

#include "gui/widgets/app_services.h"
#include "gui/shell/start_up.h"

#include <QIcon>
#include <QLocale>
#include <QStringList>
#include <memory>

namespace sonabrel {

class MainWindow;

// The program's icon, at the sizes it is drawn in (64 and 256 pixels), so task switchers and dense
// screens get a sharp one.
QIcon program_icon();
// Only the 64-pixel size: what the first window needs. Decoding the large size and handing it to
// the display take longer than building the main window, so the program adds it once the window
// is up.
QIcon small_program_icon();

// The program speaks the language of `locale` where it has a translation for it (German, French),
// and Qt's own dialog buttons with it; otherwise English, the language its texts are written in.
// Commands, job lines, INI files and logs stay as they are in every language.
void install_translations(QCoreApplication& app, const QLocale& locale = QLocale());

// The main window as the program opens it: the look chosen in General Settings installed,
// start-up's "Error" boxes shown, the window built, shown
// and its dependency check run; the first of `files` (absolute paths, from the command line) is then
// taken in as Input > Open File takes a chosen file, once the event loop runs, so that its boxes
// stand over a window that is already on screen.
std::unique_ptr<MainWindow> open_main_window(const AppServices& services, const StartUp& start,
                                             const QStringList& files);

}  // namespace sonabrel
