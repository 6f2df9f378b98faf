#pragma once

#include "core/process/pipeline.h"
#include "core/util/quoting.h"
#include "core_application.h"
#include "media_fixtures.h"
#include "named_programs.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <functional>
#include <optional>

namespace sonabrel::test {

// What a pipeline delivered up to its end.
struct PipelineRun {
    QStringList lines;
    std::optional<PipelineResult> result;  // nothing when it did not end in time
};

// Collects a pipeline's lines and its result; the signals are connected when it is made, so start
// the pipeline afterwards.
class PipelineRecorder {
public:
    explicit PipelineRecorder(Pipeline& pipeline) : pipeline(pipeline) {
        QObject::connect(&pipeline, &Pipeline::line_read, &pipeline,
                         [this](const QString& line) { run.lines << line; });
        QObject::connect(&pipeline, &Pipeline::finished, &pipeline,
                         [this](const PipelineResult& result) { run.result = result; });
    }

    // Runs the event loop until `finished` or the timeout.
    bool wait_finished(int timeout_ms = 60000) {
        return wait_until([this] { return run.result.has_value(); }, timeout_ms);
    }

    static bool wait_until(const std::function<bool()>& condition, int timeout_ms) {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > timeout_ms) {
                return false;
            }
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return true;
    }

    Pipeline& pipeline;
    PipelineRun run;
};

// A quoted program path as the configuration stores it.
using sonabrel::quoted;

inline QString ffmpeg_path() {
    return find_on_path(QStringLiteral("ffmpeg"));
}
inline QString python_path() {
    return find_on_path(QStringLiteral("python3"));
}
inline QString tool_path(const QString& name) {
    return QStringLiteral(SONABREL_TEST_TOOLS_DIR "/") + name;
}

// A real encode that runs in real time (-re) for `seconds`, for pausing and killing.
inline QString slow_ffmpeg_args(int seconds, const QString& output_args) {
    return QStringLiteral(" -re -f lavfi -i sine=frequency=440:sample_rate=48000:duration=%1 -ac 2 ")
               .arg(seconds) +
           output_args;
}

}  // namespace sonabrel::test
