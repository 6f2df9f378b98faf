/*
 * Turns the files and folders of a request into job lines, with a reason for the inputs it reports
 * as left out. prepare_jobs() goes through fixed stages: check the keys, settle the output folder,
 * select and filter files, read them, set up the draft, and build a job per file. A problem with
 * one input is passed to `left_out` and the rest go on, while a bad codec setting or output folder
 * fills `fatal` and ends the work. Paths are carried in the form the caller asked for, though the
 * loader reports absolute ones, so a table maps them back.
 */
#include "cli/job_preparation.h"

#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "cli/codec_setup.h"
#include "core/batch/batch_files.h"
#include "core/batch/batch_jobs.h"
#include "core/batch/batch_loader.h"
#include "core/settings/ini_schema.h"
#include "core/source/media_reader.h"
#include "core/util/translation.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>

namespace sonabrel::cli {

SONABREL_TRANSLATION_CONTEXT(JobPreparationText)

namespace {

// A relative path in the AsGiven form is tidied but not resolved: "./in/../a.flac" becomes
// "a.flac". In the Absolute form it is joined to the start folder.
QString path_of(const QString& argument, const QString& start_folder, PathForm form) {
    if (form == PathForm::Absolute || QDir::isAbsolutePath(argument)) {
        return QDir::cleanPath(QDir(start_folder).absoluteFilePath(argument));
    }
    return QDir::cleanPath(argument);
}

// The files of the selection the extension filter lets through (any of the given extensions).
QStringList filtered(const QStringList& files, const QStringList& extensions) {
    // No extensions means no filter, not an empty selection.
    if (extensions.isEmpty()) {
        return files;
    }
    QStringList kept;
    for (const QString& file : files) {
        for (const QString& extension : extensions) {
            // Each file is tested alone against one extension at a time. Leaving the loop at the
            // first match keeps a file from being added twice, and the order of the list is
            // preserved.
            if (!filter_batch_paths({file}, extension).isEmpty()) {
                kept << file;
                break;
            }
        }
    }
    return kept;
}

// Makes the loader's asynchronous work look like a plain call: a local event loop runs until
// `finished` delivers the result. Other events are handled meanwhile.
BatchLoad load(const MediaReader& reader, const QStringList& files) {
    BatchLoader loader(reader);
    BatchLoad result;
    QEventLoop loop;
    QObject::connect(&loader, &BatchLoader::finished, &loop, [&](const BatchLoad& load) {
        result = load;
        loop.quit();
    });
    // When the loader does not start, the empty result is returned without entering a loop that
    // might never be told to quit.
    if (!loader.start(files)) {
        return result;
    }
    loop.exec();
    return result;
}

}  // namespace

// `reason` is written on failure alone. prepare_jobs() relies on that when it ignores the return
// value and looks at the text.
bool folder_takes_files(const QString& folder, QString* reason) {
    if (!QFileInfo(folder).isDir()) {
        *reason = JobPreparationText::tr("it is not a folder");
        return false;
    }
    // The X's are replaced to give a name not yet in use, so no existing file is touched; the
    // probe is removed when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".sonabrel-cli-XXXXXX")));
    if (!probe.open()) {
        *reason = probe.errorString();
        return false;
    }
    return true;
}

PreparedJobs prepare_jobs(Session& session, const Request& request, PathForm form, bool check_outputs,
                          const std::function<void(const LeftOut&)>& left_out) {
    PreparedJobs prepared;
    const JobOptions& options = request.job;
    // Comes before the output folder is made, so a mistyped key leaves nothing behind on disk.
    if (const QString error = check_setting_keys(options.codec, options.settings); !error.isEmpty()) {
        prepared.fatal = error;
        prepared.fatal_status = 2;
        return prepared;
    }
    // Once an input has counted as a failure, `input_failed` stays set, whatever is left out after
    // it.
    const auto leave_out = [&](const QString& path, const QString& reason, bool failure) {
        prepared.input_failed = prepared.input_failed || failure;
        left_out({QDir::toNativeSeparators(path), reason, failure});
    };

    // Where the outputs go: the folder asked for (made when missing), else the batch folder.
    QString batch_path = session.settings().read(keys::batch_path);
    if (!options.output_dir.isEmpty()) {
        batch_path = path_of(options.output_dir, session.start_folder(), form);
        QString reason;
        // mkpath() would fail for a file in the way as well, but this gives the clearer reason.
        if (QFileInfo(batch_path).exists() && !QFileInfo(batch_path).isDir()) {
            reason = JobPreparationText::tr("it is a file, not a folder");
        } else if (!QDir().mkpath(batch_path)) {
            reason = JobPreparationText::tr("it cannot be made");
        } else if (check_outputs) {
            // An empty `reason` after this means that the folder passed.
            folder_takes_files(batch_path, &reason);
        }
        if (!reason.isEmpty()) {
            prepared.fatal = JobPreparationText::tr("cannot write into the output folder \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(batch_path), reason);
            prepared.fatal_status = 1;
            return prepared;
        }
    } else if (batch_folder_gone(batch_path)) {
        // A lost saved folder is a warning and not an error, unlike a folder that was asked for
        // and cannot be used.
        complain(JobPreparationText::tr("the batch processing path no longer exists: %1; the outputs go to the folder of each "
                    "input file")
                     .arg(QDir::toNativeSeparators(batch_path)));
    }
    // Evaluated after mkpath(), so an output folder made a moment ago does not count as gone.
    const bool into_input_folders =
        batch_path.isEmpty() || batch_path == kFileInputDirectory || batch_folder_gone(batch_path);

    // The selection: files named, folders searched; what does not exist is said at once.
    QStringList selection;
    // Files named directly, not those found in folders. Later this decides whether a file without
    // audio or without the chosen track is a failure or is quietly passed over.
    QSet<QString> named;
    for (const QString& argument : request.inputs) {
        const QString path = path_of(argument, session.start_folder(), form);
        // A path kept relative is looked up from the process's current folder, the same one
        // Session::open() recorded as the start folder; the two must not drift apart.
        const QFileInfo info(path);
        if (!info.exists()) {
            leave_out(path, JobPreparationText::tr("no such file or folder"), true);
        } else if (info.isDir() && !info.isReadable()) {
            leave_out(path, JobPreparationText::tr("the folder cannot be read"), true);
        } else if (!info.isDir() && !info.isFile()) {
            // Catches what exists but is neither folder nor file, such as a device or a named
            // pipe.
            leave_out(path, JobPreparationText::tr("not a regular file"), true);
        } else {
            if (!info.isDir()) {
                named.insert(path);
            }
            selection << path;
        }
    }
    // Each selected path searched on its own, so that what was named relative stays relative.
    QStringList collected;
    const QDir start(session.start_folder());
    for (const QString& path : selection) {
        for (const QString& file : collect_batch_files({path})) {
            // Started in /work with the input "in", a found /work/in/a.flac is kept as
            // "in/a.flac". An input given as an absolute path keeps its files as found.
            collected << (QDir::isRelativePath(path) ? QDir::cleanPath(start.relativeFilePath(file)) : file);
        }
    }
    // Sorting waits until all searches are merged; otherwise the jobs would follow the order of
    // the arguments.
    sort_batch_paths(collected);
    const QStringList files = filtered(collected, options.extensions);
    // The loader reports every file by its absolute path; each goes back to the form it was found in.
    QHash<QString, QString> given_form;
    for (const QString& file : files) {
        // Keyed by the cleaned absolute path. If one file was collected in two spellings, the
        // later one is used for both.
        given_form.insert(QDir::cleanPath(start.absoluteFilePath(file)), file);
    }
    const auto as_given = [&given_form](const QString& path) { return given_form.value(path, path); };
    // Files dropped by the filter are reported when they were named directly, and not as failures;
    // those from a searched folder go without a word.
    for (const QString& file : collected) {
        if (named.contains(file) && !files.contains(file)) {
            leave_out(file, JobPreparationText::tr("its extension is not one of --ext"), false);
        }
    }

    const MediaReader& reader = session.core().reader();
    const BatchLoad loaded = load(reader, files);
    for (const QString& found : loaded.without_audio) {
        const QString path = as_given(found);
        // The loader's list does not say why a file gave no audio, so it is probed again to tell
        // an unreadable file from one without audio streams.
        const MediaReport report = reader.probe_here(found);
        if (!report.readable) {
            leave_out(path, JobPreparationText::tr("cannot be read: %1").arg(report.error), true);
        } else {
            leave_out(path, JobPreparationText::tr("does not contain any audio streams"), named.contains(path));
        }
    }
    // Not fatal: `jobs` is simply empty, and the reasons have already gone to `left_out`.
    if (loaded.files.isEmpty()) {
        return prepared;
    }

    JobDraft& draft = prepared.draft;
    const TrackTable tracks = batch_tracks(loaded.reports(), options.track);
    if (const QString error = set_up_batch(draft, options, tracks, session.settings()); !error.isEmpty()) {
        prepared.fatal = error;
        prepared.fatal_status = 2;
        return prepared;
    }
    // Needs set_up_batch() to have run, since that is what fills `draft.encoder`.
    BatchSetting setting = batch_setting(draft, draft.encoder, session.settings().read_file(IniFile::Config));
    setting.batch_path = batch_path;

    QHash<QString, QString> folder_problems;
    for (const BatchFile& loaded_file : loaded.files) {
        const BatchFile file{as_given(loaded_file.path), loaded_file.report};
        // A fresh copy for each file, so that the folder set for one input does not carry over to
        // the next.
        BatchSetting own = setting;
        if (into_input_folders && form == PathForm::AsGiven && QDir::isRelativePath(file.path)) {
            // The input's own folder, named as relative as the input is.
            own.batch_path = QFileInfo(file.path).path();
        }
        const BatchOutcome outcome = batch_outcome(own, file.path, file.report);
        if (!outcome.job) {
            // No job with an error text means a file that could not be read; no job without one
            // means that the chosen track is missing.
            if (!outcome.error.isEmpty()) {
                leave_out(file.path, JobPreparationText::tr("cannot be read: %1").arg(outcome.error), true);
            } else {
                leave_out(file.path, JobPreparationText::tr("has no audio track %1").arg(options.track),
                          named.contains(file.path));
            }
            continue;
        }
        if (check_outputs) {
            const QString folder =
                QFileInfo(QDir::fromNativeSeparators(outcome.job->output_path)).absolutePath();
            // Each folder is tried once and its verdict kept, with an empty text for a good one:
            // 200 files for one folder make one probe. The presence of the key must be tested,
            // because an empty value is an answer too.
            if (!folder_problems.contains(folder)) {
                QString reason;
                folder_problems.insert(folder, folder_takes_files(folder, &reason) ? QString() : reason);
            }
            if (const QString reason = folder_problems.value(folder); !reason.isEmpty()) {
                leave_out(file.path,
                          JobPreparationText::tr("cannot write its output into \"%1\": %2")
                              .arg(QDir::toNativeSeparators(folder), reason),
                          true);
                continue;
            }
        }
        // Both lists grow together, so the input at an index belongs to the job at the same index.
        prepared.jobs << *outcome.job;
        prepared.inputs << file.path;
    }
    return prepared;
}

}  // namespace sonabrel::cli
