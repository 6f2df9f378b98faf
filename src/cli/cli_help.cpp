/*
 * Builds the texts that --version and --help print. help_text picks a text by command and puts it
 * together from a usage part, the command's own options and a few shared blocks, so that an option
 * several commands take is worded in one place. The functions only return strings; cli_main
 * decides which stream they go to. Each block ends with a line break, which lets the blocks be
 * joined directly, and a blank line between two of them has to be added explicitly.
 */
#include "cli/cli_help.h"

#include "core/app/version.h"
#include "core/util/translation.h"

namespace sonabrel::cli {

SONABREL_TRANSLATION_CONTEXT(CliHelpText)

namespace {

// Every line stays within 79 columns, so that an 80-column terminal never wraps one.

QString common_options() {
    // Every help text includes this block. Option descriptions start after 20 characters here and
    // in the other option blocks, so a new option has to keep to that width to line up once the
    // blocks are joined. The adjacent literals form one string, which is why each line carries its
    // own \n.
    return CliHelpText::tr(
        "  --home DIR        keep the settings, queue and logs in DIR (Runtime/, Apps/)\n"
        "  --portable        keep them in the folder sonabrel-cli is started in\n"
        "  --help            show this help\n");
}

// Shared by the commands that build jobs from inputs: convert, queue add and plan. The option
// --jobs is kept out because queue add and plan run nothing. The options of run-job and queue run
// leave this block out as well, since a job line already carries its codec and command.
QString job_options() {
    return CliHelpText::tr(
        "  --codec NAME      AC3, AAC, E-AC3, DTS, Opus, MP3, FLAC, ALAC, FDK-AAC or\n"
        "                    QAAC, in any letter case; required\n"
        "  --track N         the audio track to convert, 1 for the first (default 1);\n"
        "                    a file without it is left out and named\n"
        "  --set KEY=VALUE   one setting of the codec as profiles.ini names it\n"
        "                    (ac3_bitrate=640k), in place of the saved one; may be\n"
        "                    given again; the other settings are the saved ones\n"
        "  --output-dir DIR  where the outputs go, made when missing (default: the\n"
        "                    batch processing path of config.ini, else each input's\n"
        "                    own folder)\n"
        "  --ext LIST        only files with these extensions, as the batch window's\n"
        "                    filter (mkv,mp4)\n");
}

// Goes with the same three commands as job_options. The text ends with a single line break, so
// help_text adds another one after it to set the options apart with a blank line.
QString inputs_text() {
    return CliHelpText::tr(
        "Inputs are files and folders. Folders are searched at any depth for files\n"
        "whose name has an extension, taken in the batch window's order; files without\n"
        "audio are left out. Each output is named as the batch window names it: the\n"
        "input's name, the track's tags and the codec's extension\n"
        "(film.[Audio#1][eng][delay 0ms][chnl 6].ac3). With General Settings' \"Keep\n"
        "tags and cover art\" ([output] keep_tags = yes in config.ini) the outputs keep\n"
        "the input's tags, chapters and cover where their format holds them.\n");
}

// Only convert and queue run show this option, as they can run several jobs side by side. The
// default it names is the setting that simultaneous_jobs falls back on.
QString jobs_option() {
    return CliHelpText::tr(
        "  --jobs N          how many jobs run at once (default: General Settings'\n"
        "                    Simultaneous jobs)\n");
}

}  // namespace

// The version text is not translated. SONABREL_VERSION has to be a string literal, because
// QStringLiteral accepts nothing else.
QString version_text() {
    return QStringLiteral("sonabrel-cli (Sonabrel) ") + QStringLiteral(SONABREL_VERSION) + QLatin1Char('\n');
}

// The switch has no default branch, so a compiler that warns about unhandled enumerators can point
// out a new command that has no help text yet.
QString help_text(Command command) {
    switch (command) {
        // The general help serves two cases: --help without a command, where it goes to standard
        // output with status 0, and a call that names no command, where it goes to the error
        // stream with status 2. Its command list uses a wider first column of 22 characters, to
        // fit "queue add INPUT...". The exit statuses it names must stay in step with cli_main and
        // end_on_signal.
        case Command::None:
            return CliHelpText::tr("Usage: sonabrel-cli COMMAND [OPTIONS] [INPUT...]\n"
                      "Converts the audio of media files with FFmpeg as Sonabrel does, without a\n"
                      "display, with the settings, job queue and logs of Sonabrel's windows.\n"
                      "\n"
                      "Commands:\n"
                      "  probe FILE...       the audio tracks of files, as the track menu lists them\n"
                      "  convert INPUT...    convert files and folders with one codec setting\n"
                      "  queue list          the jobs in the job queue (the Job Manager's list)\n"
                      "  queue add INPUT...  add one job per file to the job queue\n"
                      "  queue run           run the queued jobs, as Start All Jobs does\n"
                      "  queue clear         remove every queued job\n"
                      "  plan INPUT...       one \"sonabrel-cli run-job\" command per job, for GNU\n"
                      "                      parallel\n"
                      "  run-job LINE        run one job line\n"
                      "\n") +
                   common_options() +
                   CliHelpText::tr("  --version         show the version\n"
                      "\n"
                      "\"sonabrel-cli COMMAND --help\" tells more of a command, \"man sonabrel-cli\"\n"
                      "tells all. Exit status: 0 when everything asked succeeded, 1 when a job or\n"
                      "an input failed, 2 for a usage error, 130 after Ctrl+C (143 after SIGTERM).\n");
        // The heading with the file's name and the single JSON object per file are produced in
        // probe(); a change to that layout belongs in this text too.
        case Command::Probe:
            return CliHelpText::tr("Usage: sonabrel-cli probe [--json] FILE...\n"
                      "Prints the audio tracks of each file as the main window's track menu lists\n"
                      "them, one a line (\"Track #1  |  ...\"), under the file's name when several\n"
                      "are named.\n"
                      "\n"
                      "  --json            one JSON object per file: its tracks and the whole media\n"
                      "                    report\n") +
                   common_options();
        // The longest text: usage, inputs, job options, --jobs, the two options of its own and the
        // common ones. The --json description covers the running case; together with --dry-run the
        // objects are "job" events instead.
        case Command::Convert:
            return CliHelpText::tr("Usage: sonabrel-cli convert --codec NAME [OPTIONS] INPUT...\n"
                      "Converts one audio track of every input with one codec setting, as the Job\n"
                      "Manager runs the jobs that the batch window adds: an existing output is first\n"
                      "renamed to NAME[old_file].EXT, and the run leaves its log in\n"
                      "Runtime/logs/job_manager_multi. The job queue itself is not touched. On a\n"
                      "terminal a bar shows each running job, and a last line the time left for all.\n"
                      "\n") +
                   inputs_text() + QLatin1Char('\n') + job_options() + jobs_option() +
                   CliHelpText::tr("  --dry-run         print each job's command as the job queue would store it,\n"
                      "                    one a line, and run nothing\n"
                      "  --json            one JSON object a line: each job's start, progress (time,\n"
                      "                    speed, time left) and end with its verdict, and the end\n"
                      "                    of the run\n") +
                   common_options();
        // The JSON fields meant here are the ones job_object puts together, with the complete line
        // among them.
        case Command::QueueList:
            return CliHelpText::tr("Usage: sonabrel-cli queue list [--json]\n"
                      "Prints the job lines of the job queue (Runtime/jobs.dat), one a line, in their\n"
                      "order.\n"
                      "\n"
                      "  --json            one JSON object per job: its fields and its line\n") +
                   common_options();
        // No --jobs is listed, because the jobs are only stored here and run later, by queue run
        // or from a window.
        case Command::QueueAdd:
            return CliHelpText::tr("Usage: sonabrel-cli queue add --codec NAME [OPTIONS] INPUT...\n"
                      "Adds one job per file to the job queue, as the batch window's Add Jobs does; a\n"
                      "running Sonabrel shows them in its Job Manager at once.\n"
                      "\n") +
                   inputs_text() + QLatin1Char('\n') + job_options() + common_options();
        // No inputs and no job options appear, since every queued line already holds its paths and
        // its command. The promise that jobs added meanwhile run too rests on the polling timer in
        // queue_run.
        case Command::QueueRun:
            return CliHelpText::tr("Usage: sonabrel-cli queue run [--jobs N] [--json]\n"
                      "Runs the job queue as the Job Manager's Start All Jobs does: each job leaves\n"
                      "the queue at its first progress, jobs added meanwhile (here or in a window)\n"
                      "run in turn, and the run leaves its log in Runtime/logs/job_manager_multi.\n"
                      "\n") +
                   jobs_option() +
                   CliHelpText::tr("  --json            one JSON object a line, as convert --json prints them\n") +
                   common_options();
        // The command takes nothing of its own, so the common options follow the description
        // directly.
        case Command::QueueClear:
            return CliHelpText::tr("Usage: sonabrel-cli queue clear\n"
                      "Removes every job from the job queue, as the Job Manager's Delete All does.\n"
                      "\n") +
                   common_options();
        // "<TAB>" stands for the real tab character that plan() writes between the fields. The
        // doubled backslash in the --colsep example makes the help show \t as two characters,
        // which is what the user has to type.
        case Command::Plan:
            return CliHelpText::tr("Usage: sonabrel-cli plan --codec NAME [OPTIONS] [--table] INPUT...\n"
                      "Prints one line per job, each a complete \"sonabrel-cli run-job '<job line>'\"\n"
                      "command, quoted for a POSIX shell, that converts that one input on any\n"
                      "machine where Sonabrel is installed. Paths stay as they were given: name the\n"
                      "inputs relative to the current folder, and the commands work in any folder\n"
                      "that holds the same files (the README's \"Past one machine\" shows how GNU\n"
                      "parallel spreads them over several machines).\n"
                      "\n") +
                   inputs_text() + QLatin1Char('\n') + job_options() +
                   CliHelpText::tr("  --table           a header line \"input<TAB>output<TAB>command\", then those\n"
                      "                    three fields per job (parallel --colsep '\\t' --header :)\n") +
                   common_options();
        // LINE has to reach the program as a single argument, because run_job reads only the first
        // input. That is why plan prints it quoted, and a line copied from the queue needs quotes
        // as well.
        case Command::RunJob:
            return CliHelpText::tr("Usage: sonabrel-cli run-job [--json] LINE\n"
                      "Runs one job line (as \"sonabrel-cli plan\" prints it, or as the job queue\n"
                      "stores it) in the current folder, as the Job Manager's Start Selected Job\n"
                      "runs it: the output's folder is made when missing, an existing output is\n"
                      "renamed to NAME[old_file].EXT, and the run leaves its log in\n"
                      "Runtime/logs/job_manager_single. The line's tools are replaced by this\n"
                      "machine's FFmpeg (and fdkaac or qaac64).\n"
                      "\n"
                      "  --json            one JSON object a line, as convert --json prints them\n") +
                   common_options();
    }
    // Reached only by a value outside the enumeration, which gets an empty text.
    return {};
}

}  // namespace sonabrel::cli
