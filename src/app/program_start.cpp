#include "app/program_start.h"

#include "gui/shell/main_window.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/theme.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QObject>
#include <QTimer>
#include <QTranslator>

// The icons are compiled into the static gui library, whose resource registration the linker drops
// unless something refers to it; Q_INIT_RESOURCE has to be called outside any namespace.
static void register_program_resources() {
    Q_INIT_RESOURCE(resources);
}

namespace sonabrel {

QIcon program_icon() {
    QIcon icon = small_program_icon();
    icon.addFile(QStringLiteral(":/sonabrel-256.png"));
    return icon;
}

QIcon small_program_icon() {
    register_program_resources();
    return QIcon(QStringLiteral(":/sonabrel.png"));
}

void install_translations(QCoreApplication& app, const QLocale& locale) {
    auto* own = new QTranslator(&app);
    if (!own->load(locale, QStringLiteral("sonabrel"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete own;
        return;
    }
    QCoreApplication::installTranslator(own);
    // Only beside a translation of ours: an English program keeps English buttons.
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;
    }
}

std::unique_ptr<MainWindow> open_main_window(const AppServices& services, const StartUp& start,
                                             const QStringList& files) {
    // The look chosen in General Settings, before the first box: the program starts in its own.
    if (services.settings.value(keys::look) == Look::Desktop) {
        if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
            theme::apply(*app, Look::Desktop);
        }
    }
    if (!start.repairs.isEmpty() || !start.messages.isEmpty() || !start.notices.isEmpty()) {
        // Boxes before the main window: the program's icon shows which program asks.
        QApplication::setWindowIcon(small_program_icon());
    }
    show_start_up_messages(start, services.dialogs);
    auto window = std::make_unique<MainWindow>(services);
    window->connect_job_controls();
    window->show();
    window->after_show();
    if (!files.isEmpty()) {
        // Like a drop of several files, only the first is taken in.
        MainWindow* target = window.get();
        QTimer::singleShot(0, target, [target, path = files.first()] { target->open_input_file(path); });
    }
    return window;
}

}  // namespace sonabrel
