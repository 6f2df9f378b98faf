#pragma once

#include "core/settings/option_words.h"

#include <QColor>
#include <QFont>
#include <QString>

class QApplication;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPalette;
class QWidget;

namespace sonabrel::theme {

// The program's common look.
inline const QColor kWindowBackground{0x43, 0x45, 0x47};    // #434547
inline const QColor kButtonBackground{0x23, 0x27, 0x2A};    // #23272A
inline const QColor kFrameTitle{0x34, 0x98, 0xdb};          // #3498db
inline const QColor kEntryBackground{0xCA, 0xCA, 0xCA};     // #CACACA
inline const QColor kTextAreaForeground{0xCF, 0xD2, 0xD1};  // #CFD2D1
inline const QColor kStatusBackground{0x71, 0x71, 0x71};    // #717171
inline const QColor kProgressBar{0x3a, 0x41, 0x45};         // #3a4145
inline const QColor kListBackground{0x23, 0x27, 0x2A};      // lists of the toolkit's dialogs
inline const QColor kSelection{0x69, 0x69, 0x69};           // "dim grey"

// The program's dark look as a complete palette. The toolkit's own dialogs (file dialogs, message
// boxes) take it too, so they are dark throughout and readable, like the program's windows.
QPalette palette();

// Installs a look. The Sonabrel look: the widget style, the palette and the style sheet every window
// of the program shares. The Desktop look: the style and palette the desktop gave the program before
// it set its own, and no colours of the program's. Windows already open follow at once, their own
// style sheets (window_sheet) and indicators included.
void apply(QApplication& app, Look look = Look::Sonabrel);

// The look installed last; the Sonabrel look before any.
Look current_look();

// A window's or control's own style sheet, which follows the look: `sonabrel` in the Sonabrel look,
// `desktop` (sizes and fonts only, or nothing) in the Desktop look.
void window_sheet(QWidget* widget, const QString& sonabrel, const QString& desktop = QString());

// A check box whose indicator takes the window's background in the Sonabrel look (its tick the text
// colour), and the desktop's in the Desktop look.
void window_coloured_indicator(QCheckBox* check);

// Frame titles: the default font family at 10 point, bold.
QFont title_font();
// The input pop-up menu: the default font family at the default size plus one.
QFont popup_font();

// Object names that select the shared looks in the style sheet.
inline const char* const kReadOnlyEntry = "read_only_entry";  // read-only path entries, #CACACA
inline const char* const kTextArea = "text_area";             // read-only text areas, black on #CFD2D1
inline const char* const kStatusBar = "status_bar";           // white on #717171, sunken
inline const char* const kFileList = "file_list";             // black, #3498db, light green selection
inline const char* const kEstimate = "estimate";              // a job's speed and time left, beside its bar

// A read-only path entry in the shared look, named for screen readers, reached by click only.
QLineEdit* read_only_entry(const QString& accessible_name, QWidget* parent);

// The label beside a job's bar that shows its speed and time left: the window's text in the
// default font (not the bold of the frame around it), wide enough for a long job's figures so the
// bar does not change size as they change.
QLabel* estimate_label(QWidget* parent);

}  // namespace sonabrel::theme
