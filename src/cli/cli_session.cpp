/*
 * Opens the program for command line use and checks the tools its jobs need. Session::open() picks
 * the home, completes what lies in it, settles the outputs of interrupted runs and then builds the
 * session around a ProgramCore. Later, settle_ffmpeg() fixes FFmpeg's path in the settings of that
 * core, and encoder_problem() reads the other encoders' paths from the same place. Tool problems
 * come back as text, where an empty string means that nothing stands in the way; a home that
 * cannot be made gives no session at all.
 */
#include "cli/cli_session.h"

#include "cli/cli_output.h"
#include "core/app/workspace_start.h"
#include "core/jobs/running_outputs.h"
#include "core/platform/platform.h"
#include "core/process/ffmpeg_check.h"
#include "core/settings/config_params.h"
#include "core/settings/tool_lookup.h"
#include "core/util/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace sonabrel::cli {

SONABREL_TRANSLATION_CONTEXT(CliSessionText)

HomeFolder cli_home(const Request& request, const HomeFacts& facts) {
    // A folder given on the command line wins over every other rule. Started in /data/music, the
    // value "../cfg" becomes /data/cfg; an absolute value is merely cleaned.
    if (!request.home.isEmpty()) {
        return {HomeFolder::Kind::portable,
                QDir::cleanPath(QDir(facts.start_folder).absoluteFilePath(request.home))};
    }
    HomeFacts asked = facts;
    // The request can switch the portable option on but not off: facts that already carry it keep
    // it.
    asked.portable_option = asked.portable_option || request.portable;
    return choose_home_folder(asked);
}

// core_ is built last, from members that are already complete. It is also declared last, so it is
// destroyed before the workspace and the no_parser_ message it was built with; keep that order in
// the header.
Session::Session(const QString& start_folder, const Workspace& workspace, const QString& probe_helper)
    : start_(start_folder),
      workspace_(workspace),
      no_parser_(CliSessionText::tr("The media reader %1 is missing, so no file can be read. Reinstall Sonabrel.")
                     .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                   QStringLiteral("/sonabrel-probe")))) {
    core_ = std::make_unique<ProgramCore>(workspace_, no_parser_, probe_helper);
}

Session::~Session() = default;

std::unique_ptr<Session> Session::open(const Request& request) {
    const QString start_folder = QDir::currentPath();
    const HomeFolder home = cli_home(request, {false, start_folder, QCoreApplication::applicationDirPath(),
                                               qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath()});
    // mkpath() also succeeds for a folder that already exists, so a later run passes here too. The
    // caller must be ready for a null session.
    if (!QDir().mkpath(home.folder) || !QFileInfo(home.folder).isDir()) {
        complain(CliSessionText::tr("cannot create the folder \"%1\" where Sonabrel keeps its settings and logs")
                     .arg(QDir::toNativeSeparators(home.folder)));
        return nullptr;
    }
    const Workspace workspace(home.folder);
    // Must come before the Session is built, so that the core finds the folders and INI files
    // completed.
    const StartUp start = prepare_workspace(workspace);
    for (const QString& text : start.repairs + start.messages) {
        write_err(QStringLiteral("sonabrel-cli: ") + text + QLatin1Char('\n'));
    }
    // Outputs of jobs that a killed run of the program (windows or command line) left half written.
    const QString interrupted = interrupted_outputs_message(
        settle_interrupted_outputs(running_outputs_folder(workspace.root()), false));
    if (!interrupted.isEmpty()) {
        write_err(QStringLiteral("sonabrel-cli: ") + interrupted + QLatin1Char('\n'));
    }
    QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/sonabrel-probe");
    // A missing reader does not stop the start: the core gets an empty helper path along with the
    // message in no_parser_.
    if (!QFileInfo(helper).isExecutable()) {
        helper.clear();
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Session> session(new Session(start_folder, workspace, helper));
    // The external encoders' paths as the main window repairs them at its start.
    static_cast<void>(fix_fdkaac_path(session->settings()));
    // Neither result is needed here, since encoder_problem() looks at the paths afresh when a
    // codec is asked about.
    static_cast<void>(fix_qaac_path(session->settings()));
    return session;
}

QString Session::settle_ffmpeg() {
    SettingsService& service = settings();
    ToolPaths& tools = service.tools();
    // The search path is consulted just when the configured program does not exist, so a working
    // setting is not replaced by another FFmpeg found there.
    const FfmpegLookup lookup = look_up_ffmpeg(workspace_, tools.ffmpeg,
                                               tool_exists(workspace_, tools.ffmpeg)
                                                   ? QString()
                                                   : executable_on_search_path(QStringLiteral("ffmpeg")));
    tools.ffmpeg = lookup.path;
    if (lookup.store) {
        // A path that could not be stored is looked for again at the next start; this run has it.
        static_cast<void>(service.set(keys::ffmpeg_path, *lookup.store));
        // Assigned again after set(), so that this run uses the path that was looked up, whatever
        // the store call left in `tools`.
        tools.ffmpeg = lookup.path;
    }
    if (lookup.kind != FfmpegLookup::Kind::Missing) {
        // A path naming another program (a shell, a script) would make every job fail obscurely.
        const QString program = resolve_tool(workspace_, lookup.path);
        // Existence is not enough: the program is examined, and an empty return is given for one
        // that proves to be FFmpeg.
        const FfmpegCheck checked = check_ffmpeg_program(program);
        if (checked.is_ffmpeg) {
            return {};
        }
        return CliSessionText::tr("the configured FFmpeg %1 is not FFmpeg: the program was checked, and %2. Set its path in "
                  "%3 "
                  "([ffmpeg_path] path)")
            .arg(QDir::toNativeSeparators(program), checked.problem,
                 QDir::toNativeSeparators(workspace_.config_ini()));
    }
    return CliSessionText::tr("FFmpeg was not found: it is not at %1, not on the search path and not in %2. Install it, or "
              "set its path in %3 ([ffmpeg_path] path)")
        .arg(QDir::toNativeSeparators(resolve_tool(workspace_, lookup.path)),
             QDir::toNativeSeparators(workspace_.path(QStringLiteral("Apps/FFMPEG"))),
             QDir::toNativeSeparators(workspace_.config_ini()));
}

// Covers the external encoders alone; FFmpeg itself is the business of settle_ffmpeg(). The paths
// are read at each call, so a changed setting counts at once.
QString Session::encoder_problem(const QString& codec) const {
    const ToolPaths& tools = core_->settings().tools();
    if (codec == QLatin1String("FDK-AAC") && !tool_exists(workspace_, tools.fdkaac)) {
        return CliSessionText::tr("FDK-AAC needs fdkaac, which was not found (put it in %1 or set [fdkaac_path] path in %2)")
            .arg(QDir::toNativeSeparators(workspace_.path(QStringLiteral("Apps/fdkaac"))),
                 QDir::toNativeSeparators(workspace_.config_ini()));
    }
    // A plain tool_exists() would not do here, because qaac64 also needs the QTfiles64 folder
    // beside it.
    if (codec == QLatin1String("QAAC") && !qaac_usable(workspace_, tools.qaac)) {
        return CliSessionText::tr("QAAC needs qaac64 with its QTfiles64 folder beside it, which were not found (put them in "
                  "%1 "
                  "or set [qaac_path] path in %2)")
            .arg(QDir::toNativeSeparators(workspace_.path(QStringLiteral("Apps/qaac"))),
                 QDir::toNativeSeparators(workspace_.config_ini()));
    }
    // Reached for each other codec name too, even an unknown one; check_setting_keys() is what
    // refuses those.
    return {};
}

}  // namespace sonabrel::cli
