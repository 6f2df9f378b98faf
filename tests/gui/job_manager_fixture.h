#pragma once

// A program in a temporary working folder with the real FFmpeg configured, its job manager, and
// job lines written the way Add to Jobs List writes them.
#include "core/commands/job_line.h"
#include "core/queue/job_queue.h"
#include "core/queue/job_store_format.h"
#include "core/settings/ini_file.h"
#include "core/source/mediainfo_probe.h"
#include "core/util/quoting.h"
#include "gui/queue/job_manager_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "media_fixtures.h"
#include "program.h"
#include "required.h"
#include "scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

namespace sonabrel::test {

// Quoted as the configuration stores a program path.
using sonabrel::quoted;

struct QueueProgram : Program {
    QString ffmpeg = find_on_path("ffmpeg");

    QueueProgram() { start(); }

    // Starts (or starts again) the program on the same working folder.
    void start() {
        window.reset();
        core.reset();
        prepare_workspace(workspace());
        use_ffmpeg(sonabrel::quoted(ffmpeg));
        set_config("output_path", "path", dir.path());
        start_core();
        make_window().connect_job_controls();
        window->show();
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    JobManagerWindow& manager() { return *window->open_jobs_manager(); }

    // A job line whose command runs FFmpeg on `input_arguments` into `output` as AC3, with the
    // options every queued command carries (progress lines on stderr).
    QString job(const QString& input_name, const QString& input_arguments, const QString& output,
                std::optional<double> duration_ms,
                const QString& codec_options = "-c:a ac3 -b:a 192k") const {
        const QString command = "\"" + sonabrel::quoted(ffmpeg) + " -analyzeduration 100M -probesize 50M " +
                                input_arguments + " " + codec_options + " " + sonabrel::quoted(output) +
                                " -v error -hide_banner -stats";
        return make_job_line("AC3", input_name, command, duration_ms, output);
    }

    // The lines Runtime/jobs.dat holds now.
    QStringList stored_lines() const {
        QFile file(workspace().jobs_store());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return decode_job_store(file.readAll()).lines.value_or(QStringList{"<unreadable>"});
    }

    QStringList logs(const QString& folder) const {
        return QDir(workspace().logs_folder(folder)).entryList(QDir::Files);
    }
    QString log_text(const QString& folder) const {
        const QStringList names = logs(folder);
        if (names.isEmpty()) {
            return {};
        }
        QFile file(QDir(workspace().logs_folder(folder)).filePath(names.first()));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

}  // namespace sonabrel::test
