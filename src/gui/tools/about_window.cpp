/*
 * Builds the secondary window that shows the program's title, its credits and the licence in two
 * framed, read-only text areas. The constructor does nearly all the work: it styles and places the
 * window, freezes its size, then fills the frames through two small helpers. The licence text
 * comes from one function, which supplies both the displayed text and the lines measured for its
 * width. Closing the window saves its position under the same flag that was used to place it, and
 * the window then deletes itself.
 */
#include "gui/tools/about_window.h"

#include "gui/shell/shell.h"
#include "gui/widgets/app_services.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/theme.h"
#include "gui/widgets/window_placement.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace sonabrel {

namespace {

// Placing and saving both use this flag, so the two calls must keep the same value for a saved
// position to be found again.
const QString kAboutFlag = QStringLiteral("about");

// One entry per displayed line, without indentation or line ends, which license_lines() adds.
// Entries are read as Latin-1, one byte per character, so keep them to ASCII.
const char* const kLicense[] = {
    "",
    "Copyright (c) 2026 The Sonabrel developers",
    "",
    "Permission is hereby granted, free of charge, to any person obtaining a copy",
    "of this software and associated documentation files (the \"Software\"), to deal",
    "in the Software without restriction, including without limitation the rights",
    "to use, copy, modify, merge, publish, distribute, sublicense, and/or sell",
    "copies of the Software, and to permit persons to whom the Software is",
    "furnished to do so, subject to the following conditions:",
    "",
    "The above copyright notice and this permission notice shall be included in all",
    "copies or substantial portions of the Software.",
    "",
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR",
    "IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,",
    "FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE",
    "AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER",
    "LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,",
    "OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE",
    "SOFTWARE.",
};

QGroupBox* about_group_box(const QString& title, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setFont(theme::title_font());
    // The blanks around a title such as " About " only space it on the frame, so the accessible
    // name drops them.
    box->setAccessibleName(title.trimmed());
    return box;
}

// Flat, read-only, white on the window's grey: text to read, not a field to edit.
QTextEdit* flat_text(const QString& text, const QString& accessible_name, QWidget* parent) {
    auto* area = new QTextEdit(parent);
    // The window's style sheet selects the text areas by this name; a different name would lose
    // the flat look.
    area->setObjectName(QStringLiteral("flat_text"));
    area->setReadOnly(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setLineWrapMode(QTextEdit::NoWrap);
    area->setAccessibleName(accessible_name);
    area->setPlainText(text);
    return area;
}

}  // namespace

// Empty entries get the indentation too, so they come out as four blanks rather than as empty
// strings. The last line has no line end after it.
QString AboutWindow::license_lines() {
    QStringList lines;
    for (const char* line : kLicense) {
        lines << QStringLiteral("    ") + QLatin1String(line);
    }
    return lines.join(QLatin1Char('\n'));
}

AboutWindow::AboutWindow(Shell& shell, const QString& main_root_title)
    : QWidget(shell.main_widget(), Qt::Window), services(shell.services()) {
    // The window is destroyed once it closes, so a caller must not keep using its pointer
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("about_window"));
    setWindowTitle(tr("About"));
    keyboard::secondary_window_keys(this);
    theme::window_sheet(
        this,
        QStringLiteral("QWidget#about_window { background-color: #434547; }"
                       "QTextEdit#flat_text { color: white; background-color: #434547; border: none; }"),
        // The texts stay flat on the window in the desktop's colours too.
        QStringLiteral("QTextEdit#flat_text { background-color: palette(window); border: none; }"));
    place_window(this, services.settings, kAboutFlag, QSize(720, 650));
    // Not resizable: the window keeps the size it was placed at.
    setFixedSize(size());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);

    QGroupBox* about_frame = about_group_box(tr(" About "), this);
    auto* about_layout = new QVBoxLayout(about_frame);
    const QStringList about_lines = {
        main_root_title,
        QString(),
        tr("Development: ") + tr("Sonabrel developers"),
        QString(),
        tr("Contributors: ") + tr("Sonabrel developers"),
        QString(),
        tr("Power audio encoding GUI, that mostly uses FFMPEG at the heart. "),
    };
    about = flat_text(about_lines.join(QLatin1Char('\n')), tr("About"), about_frame);
    // Room for ten lines: with a line spacing of 16 that is 168 pixels. The seven entries above
    // leave three lines spare when the title takes one line.
    about->setFixedHeight(about->fontMetrics().lineSpacing() * 10 + 8);
    about_layout->addWidget(about);
    layout->addWidget(about_frame);

    QGroupBox* license_frame = about_group_box(tr(" License "), this);
    auto* license_layout = new QVBoxLayout(license_frame);
    license = flat_text(license_lines(), tr("License"), license_frame);
    // Centred in its frame: the block of lines sits in the middle, its lines still aligned left.
    const QFontMetrics metrics = license->fontMetrics();
    int widest = 0;
    for (const QString& line : license_lines().split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // Lines do not wrap, so the area must be wider than the longest one, indentation included. The
    // 16 extra pixels leave room for the margins: a widest line of 560 gives 576.
    license->setFixedWidth(widest + 16);
    license_layout->addWidget(license, 1, Qt::AlignHCenter);
    // Only this frame has a stretch factor, so it takes the height that the fixed-height text
    // above leaves over.
    layout->addWidget(license_frame, 1);
}

void AboutWindow::closeEvent(QCloseEvent* event) {
    // The position is read while the window still exists, before the base class handles the close.
    save_window_position(services.settings, this, kAboutFlag);
    QWidget::closeEvent(event);
}

}  // namespace sonabrel
