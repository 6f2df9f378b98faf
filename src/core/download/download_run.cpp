/*
 * Runs yt-dlp through a Pipeline, to download a link or to look up its title, and reports by
 * signals. A download creates its temporary folder, puts that folder's name into the options,
 * starts the pipeline and turns the output lines into signals or collected errors. When the
 * pipeline finishes, the cancel flag, a start failure and the exit state are checked in that order
 * to choose the outcome. Each object serves one start, and further calls to start() do nothing.
 */
#include "core/download/download_run.h"

#include "core/process/pipeline.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

namespace sonabrel::download {

namespace {

ParsedCommand one_program(const QString& program, const QStringList& arguments) {
    ParsedCommand command;
    command.stages.append(CommandStage{program, arguments});
    return command;
}

}  // namespace

DownloadRun::DownloadRun(DownloadOptions options, QString output_folder, QString program, QObject* parent)
    : QObject(parent),
      download_options(std::move(options)),
      folder(std::move(output_folder)),
      program(std::move(program)) {}

DownloadRun::~DownloadRun() {
    // The pipeline kills and reaps its processes before the partial files' folder goes.
    pipeline.reset();
    partial_files.reset();
}

void DownloadRun::start() {
    // Unlike `running`, `started` is never cleared, so a finished run cannot be started again.
    if (started) {
        return;
    }
    started = true;
    running = true;
    // The X's are replaced by random characters, so downloads into the same output folder get
    // separate partial folders.
    partial_files = std::make_unique<QTemporaryDir>(QDir(folder).filePath(QStringLiteral(".fetchwell-XXXXXX")));
    if (!partial_files->isValid()) {
        // The reason is copied before the object that holds it is deleted.
        const QString reason = partial_files->errorString();
        partial_files.reset();
        // The zero timer reports the failure from the event loop, after start() has returned. With
        // `this` as context, the call is dropped if the run is deleted first.
        QTimer::singleShot(0, this, [this, reason] {
            finish({DownloadOutcome::Kind::Failed,
                    tr("Cannot write into the folder \"%1\": %2").arg(QDir::toNativeSeparators(folder), reason)});
        });
        return;
    }
    // The bare folder name is enough because yt-dlp runs inside `folder`.
    download_options.temp_folder = QFileInfo(partial_files->path()).fileName();

    pipeline = std::make_unique<Pipeline>();
    pipeline->set_working_directory(folder);
    pipeline->set_allowed_programs({program});
    // The signals are connected before the start, so no early line or failure is missed.
    connect(pipeline.get(), &Pipeline::line_read, this, &DownloadRun::read_line);
    connect(pipeline.get(), &Pipeline::finished, this, &DownloadRun::pipeline_finished);
    pipeline->start(one_program(program, download_arguments(download_options)));
}

void DownloadRun::cancel() {
    if (!running || cancelled) {
        return;
    }
    // The flag is set before the kill because pipeline_finished() reads it; otherwise the killed
    // process would be reported as a failure.
    cancelled = true;
    if (pipeline) {
        pipeline->kill();
    }
}

QList<process_tree::ProcessId> DownloadRun::process_ids() const {
    if (!pipeline) {
        return {};
    }
    return process_tree::with_descendants(pipeline->stage_ids());
}

void DownloadRun::read_line(const QString& line) {
    const DownloadLine read = read_download_line(line);
    switch (read.kind) {
        case DownloadLine::Kind::Progress:
            emit progress(read.percent);
            break;
        case DownloadLine::Kind::Info: {
            // The partial-files folder is ours, not the user's: messages name the files without it.
            QString text = read.text;
            if (!download_options.temp_folder.isEmpty()) {
                // A destination of ".fetchwell-ab12cd/film.mkv" is shown as "film.mkv".
                text.remove(download_options.temp_folder + QLatin1Char('/'));
            }
            emit message(text);
            break;
        }
        case DownloadLine::Kind::Error:
            // Errors are only collected here; pipeline_finished() joins them if the run fails.
            errors.append(read.text);
            break;
        case DownloadLine::Kind::Warning:
        case DownloadLine::Kind::Ignored:
            break;
    }
}

void DownloadRun::pipeline_finished(const PipelineResult& result) {
    if (cancelled) {
        finish({DownloadOutcome::Kind::Cancelled, QString()});
        return;
    }
    if (result.start_failed()) {
        finish({DownloadOutcome::Kind::Failed, result.error});
        return;
    }
    // The command has one stage, and value(0) gives a default StageExit instead of reading out of
    // range if the list is empty.
    const StageExit exit = result.stages.value(0);
    if (!exit.crashed && exit.exit_code == 0) {
        finish({DownloadOutcome::Kind::Completed, QString()});
        return;
    }
    QString error = errors.join(u'\n');
    if (error.isEmpty()) {
        error = exit.crashed ? tr("yt-dlp stopped unexpectedly.")
                             : tr("yt-dlp ended with exit code %1.").arg(exit.exit_code);
    }
    finish({DownloadOutcome::Kind::Failed, error});
}

void DownloadRun::finish(DownloadOutcome outcome) {
    // The state is cleared and the folder removed before the signal, so a receiver already sees
    // is_running() as false.
    running = false;
    partial_files.reset();
    emit finished(outcome);
}

TitleLookup::TitleLookup(QString link, QString working_folder, QString program, QObject* parent)
    : QObject(parent),
      looked_up_link(std::move(link)),
      working_folder(std::move(working_folder)),
      program(std::move(program)) {}

TitleLookup::~TitleLookup() = default;

void TitleLookup::start() {
    if (pipeline) {
        return;
    }
    pipeline = std::make_unique<Pipeline>();
    pipeline->set_working_directory(working_folder);
    pipeline->set_allowed_programs({program});
    connect(pipeline.get(), &Pipeline::line_read, this, [this](const QString& line) {
        // The first title found is kept, and later lines are no longer parsed.
        if (!title) {
            title = title_from_lookup({line});
        }
    });
    connect(pipeline.get(), &Pipeline::finished, this, [this](const PipelineResult& result) {
        const StageExit exit = result.stages.value(0);
        const bool ok = !result.start_failed() && !exit.crashed && exit.exit_code == 0;
        // A title printed before a failed exit is discarded, and display_title() then gives the
        // link.
        emit finished(display_title(ok ? title : std::nullopt, looked_up_link));
    });
    pipeline->start(one_program(program, lookup_arguments(looked_up_link)));
}

}  // namespace sonabrel::download
