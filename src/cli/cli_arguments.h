#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace sonabrel::cli {

// What sonabrel-cli was asked to do.
enum class Command {
    None,  // no command: the overview of the commands
    Probe,
    Convert,
    QueueList,
    QueueAdd,
    QueueRun,
    QueueClear,
    Plan,
    RunJob,
};

// The options that say how files become jobs (convert, queue add, plan).
struct JobOptions {
    QString codec;  // the codec label in its menu spelling ("E-AC3"); empty when not given
    int track = 1;  // 1-based
    // --set KEY=VALUE, in their order: profile keys of the codec's section and their stored text.
    QList<QPair<QString, QString>> settings;
    QString output_dir;      // as given; empty: config.ini's batch folder
    QStringList extensions;  // --ext, each with its leading dot (".mkv"); empty: every file
    std::optional<int> jobs;
    bool dry_run = false;
};

struct Request {
    Command command = Command::None;
    bool help = false;
    bool version = false;
    QString home;  // --home DIR
    bool portable = false;
    bool json = false;
    bool table = false;  // plan --table
    JobOptions job;
    // Files and folders (probe, convert, queue add, plan), or the job line (run-job).
    QStringList inputs;
};

// The line read, or why it cannot be (a usage error: exit status 2).
struct Parsed {
    std::optional<Request> request;
    QString error;
    // The command the error is about, for the pointer to its help ("convert", "queue add"); empty
    // when none was recognised.
    QString command_name;
};

// Reads the arguments after the program's name. Options may stand before or after the command and
// its inputs and may be written "--name value" or "--name=value"; "--" ends the options, so a file
// whose name starts with "-" can be named. Every value is checked here that can be without the
// program's settings: the codec against the ten labels (any letter case), the track and the number
// of jobs as whole numbers from 1, --set as KEY=VALUE.
Parsed parse_arguments(const QStringList& arguments);

// The name a command is called by ("queue add").
QString command_name(Command command);

// The codec label for a name given in any letter case ("flac" -> "FLAC"); nothing for another word.
std::optional<QString> codec_label(const QString& name);

}  // namespace sonabrel::cli
