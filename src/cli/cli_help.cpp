#include "cli/cli_help.h"

#include "core/app/version.h"
#include "core/util/translation.h"

namespace sonabrel::cli {

SONABREL_TRANSLATION_CONTEXT("CliHelp")

namespace {

QString common_options() {
    return tr("  --home DIR        keep the settings, the queue and the logs in DIR (Runtime/ and Apps/)\n"
              "  --portable        keep them in the folder sonabrel-cli is started in\n"
              "  --help            show this help\n");
}

QString job_options() {
    return tr("  --codec NAME      AC3, AAC, E-AC3, DTS, Opus, MP3, FLAC, ALAC, FDK-AAC or QAAC (any letter\n"
              "                    case); required\n"
              "  --track N         the audio track to convert, 1 for the first (default 1); a file without\n"
              "                    it is left out and named\n"
              "  --set KEY=VALUE   one setting of the codec as profiles.ini names it, in place of the saved\n"
              "                    one (ac3_bitrate=640k); may be given again; the other settings are the\n"
              "                    codec's saved settings\n"
              "  --output-dir DIR  where the outputs go, made when missing (default: the batch processing\n"
              "                    path of config.ini, else each input's own folder)\n"
              "  --ext LIST        only files with these extensions, as the batch window's filter (mkv,mp4)\n");
}

QString inputs_text() {
    return tr("Inputs are files and folders; folders are searched at any depth for files whose name has an\n"
              "extension, and the files are taken in the batch window's order. Files without audio are left\n"
              "out. Each output is named as the batch window names it: the input's name with the track's\n"
              "tags and the codec's extension (film.[Audio#1][eng][delay 0ms][chnl 6].ac3).\n");
}

}  // namespace

QString version_text() {
    return QStringLiteral("sonabrel-cli (Sonabrel) ") + QStringLiteral(SONABREL_VERSION) + QLatin1Char('\n');
}

QString help_text(Command command) {
    switch (command) {
        case Command::None:
            return tr("Usage: sonabrel-cli COMMAND [OPTIONS] [INPUT...]\n"
                      "Converts the audio of media files with FFmpeg as Sonabrel does, without a display, with\n"
                      "the same settings, job queue and logs as Sonabrel's windows.\n"
                      "\n"
                      "Commands:\n"
                      "  probe FILE...        the audio tracks of files, as the track menu shows them\n"
                      "  convert INPUT...     convert files and folders with one codec setting\n"
                      "  queue list           the jobs in the job queue (the Job Manager's list)\n"
                      "  queue add INPUT...   add one job per file to the job queue\n"
                      "  queue run            run the queued jobs, as Start All Jobs does\n"
                      "  queue clear          remove every queued job\n"
                      "  plan INPUT...        one \"sonabrel-cli run-job\" command per job, for GNU parallel\n"
                      "  run-job LINE         run one job line\n"
                      "\n") +
                   common_options() +
                   tr("  --version         show the version\n"
                      "\n"
                      "\"sonabrel-cli COMMAND --help\" tells more of a command; \"man sonabrel-cli\" tells all.\n"
                      "Exit status: 0 when everything asked succeeded, 1 when a job or an input failed, 2 for a\n"
                      "usage error, 130 after Ctrl+C (143 after SIGTERM).\n");
        case Command::Probe:
            return tr("Usage: sonabrel-cli probe [--json] FILE...\n"
                      "Prints the audio tracks of each file as the main window's track menu shows them, one\n"
                      "line each (\"Track #1  |  ...\"), under the file's name when several are named.\n"
                      "\n"
                      "  --json            one JSON object per file: its tracks and the whole media report\n") +
                   common_options();
        case Command::Convert:
            return tr("Usage: sonabrel-cli convert --codec NAME [OPTIONS] INPUT...\n"
                      "Converts one audio track of every input with one codec setting, as jobs the batch window\n"
                      "adds to the Job Manager run there: an existing output is first renamed to\n"
                      "NAME[old_file].EXT, and the run leaves its log in Runtime/logs/job_manager_multi. The job\n"
                      "queue itself is not touched. On a terminal a bar shows each running job and the time\n"
                      "left for all.\n"
                      "\n") +
                   inputs_text() + QLatin1Char('\n') + job_options() +
                   tr("  --jobs N          how many jobs run at once (default: General Settings' Simultaneous\n"
                      "                    jobs)\n"
                      "  --dry-run         print each job's command as the job queue would store it, one a\n"
                      "                    line, and run nothing\n"
                      "  --json            one JSON object a line: each job's start, progress (time, speed,\n"
                      "                    time left) and end with its verdict, and the run's end\n") +
                   common_options();
        case Command::QueueList:
            return tr("Usage: sonabrel-cli queue list [--json]\n"
                      "Prints the job lines of the job queue (Runtime/jobs.dat), one a line, in their order.\n"
                      "\n"
                      "  --json            one JSON object per job: its fields and its line\n") +
                   common_options();
        case Command::QueueAdd:
            return tr("Usage: sonabrel-cli queue add --codec NAME [OPTIONS] INPUT...\n"
                      "Adds one job per file to the job queue, as the batch window's Add Jobs does; a running\n"
                      "Sonabrel shows them in its Job Manager at once.\n"
                      "\n") +
                   inputs_text() + QLatin1Char('\n') + job_options() + common_options();
        case Command::QueueRun:
            return tr("Usage: sonabrel-cli queue run [--jobs N] [--json]\n"
                      "Runs the job queue as the Job Manager's Start All Jobs does: each job leaves the queue\n"
                      "at its first progress, jobs added meanwhile (here or in a window) are run in turn, and the\n"
                      "run leaves its log in Runtime/logs/job_manager_multi.\n"
                      "\n"
                      "  --jobs N          how many jobs run at once (default: General Settings' Simultaneous\n"
                      "                    jobs)\n"
                      "  --json            one JSON object a line, as convert --json prints them\n") +
                   common_options();
        case Command::QueueClear:
            return tr("Usage: sonabrel-cli queue clear\n"
                      "Removes every job from the job queue, as the Job Manager's Delete All does.\n"
                      "\n") +
                   common_options();
        case Command::Plan:
            return tr("Usage: sonabrel-cli plan --codec NAME [OPTIONS] [--table] INPUT...\n"
                      "Prints one line per job, each a complete \"sonabrel-cli run-job '<job line>'\" command,\n"
                      "quoted for a POSIX shell, that converts that one input on any machine where Sonabrel is\n"
                      "installed. Paths stay as they were given: name the inputs relative to the current folder\n"
                      "and the commands work in any folder that holds the same files (see README, \"Past one\n"
                      "machine\", for GNU parallel).\n"
                      "\n") +
                   inputs_text() + QLatin1Char('\n') + job_options() +
                   tr("  --table           a header line \"input<TAB>output<TAB>command\" and a line of those three\n"
                      "                    fields per job, for parallel --colsep '\\t' --header :\n") +
                   common_options();
        case Command::RunJob:
            return tr("Usage: sonabrel-cli run-job [--json] LINE\n"
                      "Runs one job line (as \"sonabrel-cli plan\" prints it, or as the job queue stores it) in\n"
                      "the current folder, as the Job Manager's Start Selected Job runs it: the output's folder is\n"
                      "made when missing, an existing output is renamed to NAME[old_file].EXT, and the run leaves\n"
                      "its log in Runtime/logs/job_manager_single. The line's tools are replaced by this\n"
                      "machine's FFmpeg (and fdkaac or qaac64).\n"
                      "\n"
                      "  --json            one JSON object a line, as convert --json prints them\n") +
                   common_options();
    }
    return {};
}

}  // namespace sonabrel::cli
