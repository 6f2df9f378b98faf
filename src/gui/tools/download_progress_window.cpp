#include "gui/tools/download_progress_window.h"

#include "gui/widgets/dialogs.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/theme.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cmath>

namespace sonabrel {

namespace {

const char* const kDownloadStyle = R"(
QWidget#download_progress_window { background-color: #434547; }
QLabel#download_heading { color: white; }
QPlainTextEdit#download_text { color: black; background-color: #f0f0f0; border: 3px inset #a0a0a0; }
)";

}  // namespace

QString download_progress_heading() {
    return QStringLiteral("- ").repeated(22) + QStringLiteral("Progress") +
           QStringLiteral(" -").repeated(22) + QStringLiteral(" ");
}

DownloadProgressWindow::DownloadProgressWindow(const QString& title, download::DownloadRun* run,
                                               Dialogs& dialogs, QWidget* downloader_window)
    : QWidget(downloader_window, Qt::Window), download(run), dialogs(dialogs) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("download_progress_window"));
    theme::window_sheet(this, QString::fromLatin1(kDownloadStyle));
    setWindowTitle(title);
    keyboard::secondary_window_keys(this);
    run->setParent(this);

    heading = new QLabel(download_progress_heading(), this);
    heading->setObjectName(QStringLiteral("download_heading"));
    heading->setFont(QFont(QStringLiteral("Times New Roman"), 14));
    heading->setAlignment(Qt::AlignCenter);
    // Wider than the window in some fonts: the dashes are cut at the edges, the window keeps its size.
    heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    field = new QPlainTextEdit(this);
    field->setObjectName(QStringLiteral("download_text"));
    field->setAccessibleName(tr("Progress"));
    field->setReadOnly(true);
    field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(2 * line + 14);
    field->setMaximumHeight(2 * line + 14);

    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("custom.Horizontal.TProgressbar"));
    bar->setAccessibleName(tr("Progress"));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(heading);
    layout->addWidget(field);
    layout->addWidget(bar);
    resize(600, 140);

    connect(run, &download::DownloadRun::message, this, &DownloadProgressWindow::show_message);
    connect(run, &download::DownloadRun::progress, this, [this](double percent) {
        bar->setValue(static_cast<int>(std::clamp(std::floor(percent), 0.0, 100.0)));
    });
    connect(run, &download::DownloadRun::finished, this, &DownloadProgressWindow::download_finished);
}

void DownloadProgressWindow::show_message(const QString& text) {
    field->setPlainText(text);
}

void DownloadProgressWindow::download_finished(const download::DownloadOutcome& outcome) {
    if (outcome.kind == download::DownloadOutcome::Kind::Failed) {
        // A failure stays on screen with yt-dlp's own words until the user closes the window.
        has_failed = true;
        show_message(outcome.error);
        // yt-dlp's errors run over several lines: the field grows so they can be read whole.
        const int line = field->fontMetrics().lineSpacing();
        field->setMaximumHeight(QWIDGETSIZE_MAX);
        field->setMinimumHeight(5 * line + 14);
        resize(width(), std::max(height(), sizeHint().height()));
        return;
    }
    if (asking) {
        // The question box is still open over this window: it closes once answered.
        return;
    }
    may_close = true;
    close();
}

void DownloadProgressWindow::cancel_and_close() {
    download->cancel();
    may_close = true;
    close();
}

void DownloadProgressWindow::closeEvent(QCloseEvent* event) {
    if (may_close || !download->is_running()) {
        event->accept();
        return;
    }
    event->ignore();
    if (asking) {
        return;
    }
    // The question is modal but runs its own event loop, so progress keeps arriving meanwhile.
    asking = true;
    const bool stop = dialogs.ask_yes_no(this, tr("Prompt"), tr("Are you sure you want to stop progress?"));
    asking = false;
    if (stop) {
        cancel_and_close();
    } else if (!download->is_running() && !has_failed) {
        // It finished while the question was open.
        may_close = true;
        close();
    }
}

}  // namespace sonabrel
