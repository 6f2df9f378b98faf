#include "gui/shell/dependency_check.h"

#include "core/app/links.h"
#include "core/logging/program_log.h"
#include "core/platform/platform.h"
#include "core/process/ffmpeg_check.h"
#include "core/settings/tool_paths.h"
#include "core/util/quoting.h"
#include "core/util/translation.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/desktop_opening.h"
#include "gui/widgets/dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(DependencyCheckText)

namespace {

// Every tool path goes into the program's copy and into config.ini. A failed write only costs the
// path at the next start, so it is reported on the error stream and the check goes on.
void store_path(SettingsService& settings, const Setting<QString>& key, const QString& value) {
    const Status status = settings.set(key, value);
    if (!status.ok()) {
        qCWarning(program_log).noquote()
            << "Could not store" << key.section << "in config.ini:" << status.error();
    }
}

// The configured FFmpeg must be FFmpeg: a path naming another program (a shell, a text file) would
// otherwise be taken silently and every job fail. Each file is asked once per run (while its size
// and time are unchanged), since the check runs at every input.
void check_ffmpeg_is_ffmpeg(const ToolPaths& state, const Workspace& workspace, Dialogs& dialogs,
                            QWidget* main_window) {
    if (!tool_exists(workspace, state.ffmpeg)) {
        return;
    }
    const QFileInfo program(resolve_tool(workspace, state.ffmpeg));
    const QString identity = program.absoluteFilePath() + QLatin1Char('|') + QString::number(program.size()) +
                             QLatin1Char('|') + QString::number(program.lastModified().toMSecsSinceEpoch());
    static QString asked;
    if (identity == asked) {
        return;
    }
    asked = identity;
    const FfmpegCheck checked = check_ffmpeg_program(program.absoluteFilePath());
    if (checked.is_ffmpeg) {
        return;
    }
    dialogs.show_error(main_window, DependencyCheckText::tr("Warning"),
                       DependencyCheckText::tr("The configured FFmpeg is not FFmpeg:\n%1\n\nThe program was checked, and %2.\n\n"
                          "Jobs will fail until FFmpeg's path is set in the General Settings window or "
                          "in the config.ini file.")
                           .arg(platform::native(program.absoluteFilePath()), checked.problem));
}

void check_ffmpeg(SettingsService& settings, Dialogs& dialogs, Desktop& desktop, QWidget* main_window) {
    const Workspace& workspace = settings.workspace();
    ToolPaths& state = settings.tools();
    const bool configured_exists = tool_exists(workspace, state.ffmpeg);
    const FfmpegLookup lookup =
        look_up_ffmpeg(workspace, state.ffmpeg,
                       configured_exists ? QString() : executable_on_search_path(QStringLiteral("ffmpeg")));
    state.ffmpeg = lookup.path;
    const QString name = platform::ffmpeg_display_name();
    const QString bundled = workspace.path(bundled_ffmpeg());

    if (lookup.kind == FfmpegLookup::Kind::SearchPath) {
        dialogs.inform(
            main_window, DependencyCheckText::tr("Prompt!"),
            name + DependencyCheckText::tr(" found on system PATH, automatically setting path to location.\n\n"
                      "Note: This can be changed in the config.ini file or in the General Settings window"));
        if (QFileInfo(bundled).isFile() &&
            dialogs.ask_yes_no(main_window, DependencyCheckText::tr("Delete Included ffmpeg?"),
                               DependencyCheckText::tr("Would you like to delete the included FFMPEG?"))) {
            QFile::remove(bundled);  // already gone is fine
        }
    } else if (lookup.took_bundled) {
        dialogs.inform(main_window, DependencyCheckText::tr("Info"),
                       DependencyCheckText::tr("Program will use the included ") + quoted(name) + DependencyCheckText::tr(" located in the ") +
                           quoted(QStringLiteral("Apps")) + DependencyCheckText::tr(" folder"));
    }
    if (lookup.store) {
        store_path(settings, keys::ffmpeg_path, *lookup.store);
    }
    if (lookup.kind == FfmpegLookup::Kind::Missing && !QFileInfo(bundled).isFile()) {
        // config.ini's path was emptied; the in-memory path keeps the bundled location, so later
        // checks in this run ask again without repeating the "Info" box.
        const QString folder = platform::native(workspace.path(QStringLiteral("Apps/FFMPEG")));
        const QString question = DependencyCheckText::tr("FFMPEG is missing!") + QStringLiteral("\n\n") + DependencyCheckText::tr("Download ") +
                                 quoted(name) + DependencyCheckText::tr(" and define the path to it in the ") +
                                 quoted(DependencyCheckText::tr("General Settings")) + DependencyCheckText::tr(" window or place it in:") +
                                 QLatin1Char('\n') + quoted(folder) + QLatin1Char('\n') +
                                 DependencyCheckText::tr(" and restart the program.") + QStringLiteral("\n\n") +
                                 DependencyCheckText::tr("Would you like to download ffmpeg now?");
        if (dialogs.ask_yes_no(main_window, DependencyCheckText::tr("FFMPEG Not Found"), question)) {
            open_web_page_or_explain(desktop, dialogs, main_window, QUrl(links::kFfmpegDownload));
        }
        return;
    }
    check_ffmpeg_is_ffmpeg(state, workspace, dialogs, main_window);
}

// mpv and MediaInfo GUI: the Apps copy when it is there, else one installed on the search path,
// else the Apps location anyway (starting it then fails visibly). No message either way.
void check_viewer_tool(SettingsService& settings, QString& tool, const Setting<QString>& section,
                       const QString& bundled, const QString& search_name) {
    const Workspace& workspace = settings.workspace();
    const QString stored = settings.value(section);
    if (tool_exists(workspace, stored) || tool_exists(workspace, tool)) {
        return;
    }
    const QString found = executable_on_search_path(search_name);
    tool = !QFileInfo(workspace.path(bundled)).isFile() && !found.isEmpty() ? quote_path(found)
                                                                            : quote_path(bundled);
    store_path(settings, section, tool);
}

}  // namespace

DependencyOutcome check_dependencies(SettingsService& settings, Dialogs& dialogs, Desktop& desktop,
                                     QWidget* main_window) {
    check_ffmpeg(settings, dialogs, desktop, main_window);
    ToolPaths& tools = settings.tools();
    check_viewer_tool(settings, tools.mpv_player, keys::mpv_player_path, bundled_mpv(),
                      QStringLiteral("mpv"));
    check_viewer_tool(settings, tools.mediainfo, keys::mediainfo_path, bundled_mediainfo(),
                      QStringLiteral("mediainfo-gui"));
    const Workspace& workspace = settings.workspace();
    return {tool_exists(workspace, tools.fdkaac), qaac_usable(workspace, tools.qaac)};
}

}  // namespace sonabrel
