/*
 * Turns the command line into a Request or into one error text with the command it concerns.
 * parse_arguments hands the line to a Reader, which first separates plain words from options
 * without knowing the command, because an option may come before it. The leading words then select
 * the command, and each option is checked against what that command takes before its value is
 * stored. Last comes the check of inputs and codec, left out when help or the version was asked
 * for. The first error ends the reading, so a caller gets either a complete request or none.
 */
#include "cli/cli_arguments.h"

#include "core/codecs/codec_registry.h"
#include "core/util/translation.h"

#include <QHash>
#include <QSet>

namespace sonabrel::cli {

SONABREL_TRANSLATION_CONTEXT(CliArgumentsText)

namespace {

// A new option needs a row in kOptions to be recognised, a place in options_of unless every
// command takes it, and a case in Reader::take that stores it.
enum class Option {
    Help,
    Version,
    Home,
    Portable,
    Json,
    Table,
    Codec,
    Track,
    Set,
    OutputDir,
    Ext,
    Jobs,
    DryRun,
};

// takes_value decides during the splitting whether the argument after the option belongs to it or
// is read on its own.
struct OptionName {
    const char* name;
    Option option;
    bool takes_value;
};

const OptionName kOptions[] = {
    {"--help", Option::Help, false},
    {"-h", Option::Help, false},
    {"--version", Option::Version, false},
    {"--home", Option::Home, true},
    {"--portable", Option::Portable, false},
    {"--json", Option::Json, false},
    {"--table", Option::Table, false},
    {"--codec", Option::Codec, true},
    {"--track", Option::Track, true},
    {"--set", Option::Set, true},
    {"--output-dir", Option::OutputDir, true},
    {"--ext", Option::Ext, true},
    {"--jobs", Option::Jobs, true},
    {"--dry-run", Option::DryRun, false},
};

// Matches the whole name in its exact case, so "--cod" does not stand for "--codec". The result
// points into the static table, which lets a Written keep the pointer.
const OptionName* find_option(const QString& name) {
    for (const OptionName& entry : kOptions) {
        if (name == QLatin1String(entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

// The options each command takes besides --help, --home and --portable, which every one takes.
QSet<Option> options_of(Command command) {
    // The set shared by the commands that turn files into jobs; "+" below is a set union, so
    // convert gets these five and its own three.
    const QSet<Option> job = {Option::Codec, Option::Track, Option::Set, Option::OutputDir, Option::Ext};
    switch (command) {
        case Command::None:
            return {Option::Version};
        case Command::Probe:
            return {Option::Json};
        case Command::Convert:
            return job + QSet<Option>{Option::Jobs, Option::DryRun, Option::Json};
        case Command::QueueList:
            return {Option::Json};
        case Command::QueueAdd:
            return job;
        case Command::QueueRun:
            return {Option::Jobs, Option::Json};
        case Command::QueueClear:
            return {};
        case Command::Plan:
            return job + QSet<Option>{Option::Table};
        case Command::RunJob:
            return {Option::Json};
    }
    // Reached just for a value outside the enumerators. The switch has no default, so that a
    // compiler can warn when a new command is not listed.
    return {};
}

// Knows the commands of one word. "queue" and "help" are absent because Reader::run treats them
// itself: both look at the word that follows.
std::optional<Command> command_of(const QString& word) {
    static const QHash<QString, Command> commands = {
        {QStringLiteral("probe"), Command::Probe},
        {QStringLiteral("convert"), Command::Convert},
        {QStringLiteral("plan"), Command::Plan},
        {QStringLiteral("run-job"), Command::RunJob},
    };
    const auto found = commands.constFind(word);
    return found == commands.cend() ? std::nullopt : std::optional<Command>(*found);
}

// Looks up the word after "queue". It is a table of its own so that a bare "list" or "run" is not
// taken for a command.
std::optional<Command> queue_command_of(const QString& word) {
    static const QHash<QString, Command> commands = {
        {QStringLiteral("list"), Command::QueueList},
        {QStringLiteral("add"), Command::QueueAdd},
        {QStringLiteral("run"), Command::QueueRun},
        {QStringLiteral("clear"), Command::QueueClear},
    };
    const auto found = commands.constFind(word);
    return found == commands.cend() ? std::nullopt : std::optional<Command>(*found);
}

// A whole number from 1, written in decimal digits only.
std::optional<int> positive_number(const QString& text) {
    // toInt alone would also accept a sign or surrounding blanks, so "+2" and " 2" are turned away
    // here.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    // An empty text passes the loop but fails in toInt, as does a number too large for int, such
    // as "3000000000"; "0" converts and is stopped by the lower bound.
    return ok && value >= 1 ? std::optional<int>(value) : std::nullopt;
}

// One option as written, with its value when it takes one.
struct Written {
    // Set for each Written that run() makes; it points into kOptions and is not owned.
    const OptionName* option = nullptr;
    QString text;   // the name as written ("--codec")
    QString value;  // its value
};

// Reads one line once: run() fills `name` on the way, and failure() and success() report it, so a
// second line needs a new Reader.
class Reader {
public:
    explicit Reader(const QStringList& arguments) : arguments(arguments) {}

    Parsed run() {
        // Words and options apart; the first words name the command.
        QStringList words;
        // Kept in the order written, because take() applies them in turn: a repeated --codec or
        // --track replaces the earlier one, while --set and --ext add to what is there.
        QList<Written> options;
        bool options_ended = false;
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString& argument = arguments.at(i);
            // A lone "-" counts as a word, and after "--" everything does, a second "--" included.
            if (options_ended || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
                words << argument;
                continue;
            }
            if (argument == QLatin1String("--")) {
                options_ended = true;
                continue;
            }
            // Splits at the first "=", so "--set=a=b" is the option "--set" with the value "a=b".
            // An argument with a single dash is not split: "-h=1" is looked up whole and is
            // unknown.
            const qsizetype equals = argument.startsWith(QLatin1String("--")) ? argument.indexOf('=') : -1;
            const QString name = equals < 0 ? argument : argument.left(equals);
            const OptionName* option = find_option(name);
            if (option == nullptr) {
                // The command has not been worked out yet, so the words read so far go along:
                // "convert --bogus" is reported about convert, "--bogus convert" about no command.
                return failure(CliArgumentsText::tr("unknown option \"%1\"").arg(name), words);
            }
            Written written{option, name, QString()};
            if (option->takes_value) {
                if (equals >= 0) {
                    written.value = argument.mid(equals + 1);
                } else if (i + 1 < arguments.size()) {
                    // The next argument is taken whatever it looks like, even with a leading dash,
                    // and the increment keeps the loop from reading it again as a word or option.
                    written.value = arguments.at(++i);
                } else {
                    return failure(CliArgumentsText::tr("the option \"%1\" needs a value").arg(name), words);
                }
            } else if (equals >= 0) {
                return failure(CliArgumentsText::tr("the option \"%1\" takes no value").arg(name), words);
            }
            options << written;
        }

        Request request;
        if (!words.isEmpty()) {
            // Taken off the list, as is the word after "queue", so that what remains in `words` is
            // the command's inputs.
            const QString word = words.takeFirst();
            if (word == QLatin1String("queue")) {
                if (words.isEmpty()) {
                    // `name` is still empty and "queue" has been taken off the words, so the
                    // command is passed explicitly.
                    return failure(CliArgumentsText::tr("\"queue\" needs one of list, add, run or clear"), {},
                                   QStringLiteral("queue"));
                }
                const QString sub = words.takeFirst();
                const std::optional<Command> command = queue_command_of(sub);
                if (!command) {
                    return failure(CliArgumentsText::tr("unknown queue command \"%1\" (list, add, run or clear)").arg(sub), {},
                                   QStringLiteral("queue"));
                }
                request.command = *command;
            } else if (const std::optional<Command> command = command_of(word)) {
                request.command = *command;
            } else if (word == QLatin1String("help")) {
                // "sonabrel-cli help convert" is "sonabrel-cli convert --help".
                request.help = true;
                if (!words.isEmpty()) {
                    // The remaining words are read again as a line of their own with "--help"
                    // added, so an unknown command after "help" gives the usual error. Each round
                    // has one word fewer, so "help help convert" ends too.
                    Parsed named = Reader(QStringList(words) << QStringLiteral("--help")).run();
                    return named;
                }
                return success(request);
            } else {
                return failure(CliArgumentsText::tr("unknown command \"%1\"").arg(word), {});
            }
        }
        // From here on failure() finds the command in `name` and needs no words. It stays empty
        // when no command was given.
        name = command_name(request.command);
        request.inputs = words;

        const QSet<Option> allowed = options_of(request.command);
        for (const Written& written : options) {
            const Option option = written.option->option;
            if (option == Option::Help) {
                request.help = true;
                continue;
            }
            // --home and --portable are let through here instead of being listed for each command.
            // Without a command just --version is allowed besides them and --help, so a bare
            // "--json" is refused.
            if (option != Option::Home && option != Option::Portable && !allowed.contains(option)) {
                return failure(request.command == Command::None
                                   ? CliArgumentsText::tr("the option \"%1\" belongs to a command").arg(written.text)
                                   : CliArgumentsText::tr("\"%1\" takes no option \"%2\"").arg(name, written.text));
            }
            if (const QString error = take(request, written); !error.isEmpty()) {
                return failure(error);
            }
        }
        // Tested after the loop, so a bad option is reported even beside --help, but before the
        // inputs are checked, so "convert --help" needs neither a codec nor a file.
        if (request.help || request.version) {
            return success(request);
        }
        if (const QString error = check_inputs(request); !error.isEmpty()) {
            return failure(error);
        }
        return success(request);
    }

private:
    // Stores one option's value; returns why it cannot be taken.
    QString take(Request& request, const Written& written) {
        // A reference into the request, so what is stored through it reaches the caller.
        JobOptions& job = request.job;
        const QString& value = written.value;
        switch (written.option->option) {
            case Option::Help:
                request.help = true;
                break;
            case Option::Version:
                request.version = true;
                break;
            case Option::Home:
                // An empty value can arrive as "--home=" or as an empty argument.
                if (value.isEmpty()) {
                    return CliArgumentsText::tr("--home needs a folder");
                }
                request.home = value;
                break;
            case Option::Portable:
                request.portable = true;
                break;
            case Option::Json:
                request.json = true;
                break;
            case Option::Table:
                request.table = true;
                break;
            case Option::DryRun:
                job.dry_run = true;
                break;
            case Option::Codec: {
                const std::optional<QString> label = codec_label(value);
                if (!label) {
                    return CliArgumentsText::tr("unknown codec \"%1\" (one of %2)")
                        .arg(value, codec_labels().join(QStringLiteral(", ")));
                }
                // Stores the label as codec_labels() spells it, not as typed.
                job.codec = *label;
                break;
            }
            case Option::Track: {
                const std::optional<int> track = positive_number(value);
                if (!track) {
                    return CliArgumentsText::tr("the track \"%1\" is no track number (1 for the first track)").arg(value);
                }
                // Whether the file has such a track is not looked at here.
                job.track = *track;
                break;
            }
            case Option::Jobs: {
                const std::optional<int> jobs = positive_number(value);
                if (!jobs) {
                    return CliArgumentsText::tr("--jobs \"%1\" is no number of jobs (1 or more)").arg(value);
                }
                job.jobs = *jobs;
                break;
            }
            case Option::Set: {
                const qsizetype equals = value.indexOf(QLatin1Char('='));
                // Covers both a missing "=" (-1) and one in first place (0), which would leave no
                // key.
                if (equals <= 0) {
                    return CliArgumentsText::tr("--set \"%1\" is not KEY=VALUE").arg(value);
                }
                // " Mode = a=b " is stored as key "mode" and value "a=b": the key is lowered, the
                // value keeps its case. An empty value is accepted.
                job.settings.append(
                    {value.left(equals).trimmed().toLower(), value.mid(equals + 1).trimmed()});
                break;
            }
            case Option::OutputDir:
                if (value.isEmpty()) {
                    return CliArgumentsText::tr("--output-dir needs a folder");
                }
                job.output_dir = value;
                break;
            case Option::Ext:
                for (QString extension : value.split(QLatin1Char(','))) {
                    extension = extension.trimmed();
                    if (extension.startsWith(QLatin1Char('.'))) {
                        extension.remove(0, 1);
                    }
                    // With one leading dot removed, "mkv, .mp4" gives ".mkv" and ".mp4". An empty
                    // piece, as in "mkv,,mp4", is refused, and so is an inner dot, as in "tar.gz".
                    if (extension.isEmpty() || extension.contains(QLatin1Char('.')) ||
                        extension.contains(QLatin1Char('/'))) {
                        return CliArgumentsText::tr("--ext \"%1\" is not a list of extensions such as mkv,mp4").arg(value);
                    }
                    job.extensions << QLatin1Char('.') + extension;
                }
                break;
        }
        return {};
    }

    // Returns the reason the request is incomplete, or an empty string. It relies on `name` being
    // set and on the options having been stored, since it looks at the codec.
    QString check_inputs(const Request& request) const {
        switch (request.command) {
            case Command::None:
                return {};
            case Command::Probe:
                return request.inputs.isEmpty() ? CliArgumentsText::tr("probe needs at least one file") : QString();
            case Command::Convert:
            case Command::QueueAdd:
            case Command::Plan:
                // The codec comes first: with both codec and files missing, the message is about
                // --codec.
                if (request.job.codec.isEmpty()) {
                    return CliArgumentsText::tr("%1 needs --codec (one of %2)")
                        .arg(name, codec_labels().join(QStringLiteral(", ")));
                }
                return request.inputs.isEmpty() ? CliArgumentsText::tr("%1 needs at least one file or folder").arg(name)
                                                : QString();
            case Command::QueueList:
            case Command::QueueRun:
            case Command::QueueClear:
                return request.inputs.isEmpty()
                           ? QString()
                           : CliArgumentsText::tr("%1 takes no file (\"%2\")").arg(name, request.inputs.first());
            case Command::RunJob:
                // The job line has to arrive as a single argument, so one left unquoted in a shell
                // is split at its blanks and refused with the count.
                return request.inputs.size() == 1
                           ? QString()
                           : CliArgumentsText::tr("run-job takes one job line, as one argument (%1 given)")
                                 .arg(request.inputs.size());
        }
        return {};
    }

    Parsed success(const Request& request) const { return Parsed{request, QString(), name}; }

    // `words`: the words read before an error found while the command was not known yet.
    Parsed failure(const QString& error, const QStringList& words = {}, const QString& command = {}) const {
        // An explicit command wins, then the recognised one, then a guess from the words.
        QString about = command.isEmpty() ? name : command;
        if (about.isEmpty() && !words.isEmpty()) {
            if (words.first() == QLatin1String("queue")) {
                // "queue add" gives "queue add"; "queue" alone or with an unknown second word
                // gives "queue".
                const std::optional<Command> sub =
                    words.size() > 1 ? queue_command_of(words.at(1)) : std::nullopt;
                about = sub ? command_name(*sub) : QStringLiteral("queue");
            } else if (const std::optional<Command> known = command_of(words.first())) {
                about = command_name(*known);
            }
        }
        return Parsed{std::nullopt, error, about};
    }

    // A reference, not a copy: the list has to outlive the Reader. The temporary list passed for
    // "help" does, as it lives until the end of the statement that calls run().
    const QStringList& arguments;
    QString name;
};

}  // namespace

Parsed parse_arguments(const QStringList& arguments) {
    return Reader(arguments).run();
}

// The names repeat the words that command_of and queue_command_of accept, the latter with "queue "
// in front, so a renamed command has to be changed in both places.
QString command_name(Command command) {
    switch (command) {
        case Command::None:
            return {};
        case Command::Probe:
            return QStringLiteral("probe");
        case Command::Convert:
            return QStringLiteral("convert");
        case Command::QueueList:
            return QStringLiteral("queue list");
        case Command::QueueAdd:
            return QStringLiteral("queue add");
        case Command::QueueRun:
            return QStringLiteral("queue run");
        case Command::QueueClear:
            return QStringLiteral("queue clear");
        case Command::Plan:
            return QStringLiteral("plan");
        case Command::RunJob:
            return QStringLiteral("run-job");
    }
    return {};
}

std::optional<QString> codec_label(const QString& name) {
    for (const QString& label : codec_labels()) {
        // The given name is trimmed and compared without regard to case, but the label itself is
        // returned, so callers get one spelling.
        if (label.compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            return label;
        }
    }
    return std::nullopt;
}

}  // namespace sonabrel::cli
