#pragma once

#include "cli/cli_arguments.h"
#include "core/app/home_folder.h"
#include "core/app/program_core.h"
#include "core/source/media_file.h"

#include <QString>
#include <memory>

namespace sonabrel::cli {

// Where the command line keeps its files: the folder --home names (resolved against the folder it
// was started in), else the home the program itself would choose (home_folder.h).
HomeFolder cli_home(const Request& request, const HomeFacts& facts);

// The program without its windows, opened as the program opens it: the home made and its folders
// and INI files completed, the outputs of an interrupted run settled, the settings read, the media
// reader beside this executable (sonabrel-probe), the external encoders' paths repaired. What
// start-up has to say goes to the error stream.
class Session {
public:
    // Nothing, after a message on the error stream, when the home cannot be made.
    static std::unique_ptr<Session> open(const Request& request);
    ~Session();

    ProgramCore& core() { return *core_; }
    SettingsService& settings() { return core_->settings(); }
    const Workspace& workspace() const { return workspace_; }
    // The folder the command line was started in: relative inputs count from there.
    const QString& start_folder() const { return start_; }

    // The dependency check without boxes: FFmpeg's path settled as the windows settle it (and
    // stored likewise), and the program there asked whether it is FFmpeg. Returns why jobs cannot
    // run (FFmpeg missing, or another program in its place), empty when they can.
    QString settle_ffmpeg();
    // Why a job of `codec` cannot run here (FDK-AAC without fdkaac, QAAC without a usable qaac64);
    // empty when it can. The windows leave such a codec out of their menus.
    QString encoder_problem(const QString& codec) const;

private:
    Session(const QString& start_folder, const Workspace& workspace, const QString& probe_helper);

    QString start_;
    Workspace workspace_;
    UnparsedProbe no_parser_;
    std::unique_ptr<ProgramCore> core_;
};

}  // namespace sonabrel::cli
