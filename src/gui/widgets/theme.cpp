/*
 * Switches the running application between two looks and builds a few small widgets and fonts that
 * go with them. The state lives in dynamic properties: those on the application hold the look in
 * force and what the desktop supplied, those on a widget mark it as following the look. apply()
 * saves the desktop's values once, installs style, palette and style sheet for the application,
 * then goes through the existing widgets to update the marked ones. window_sheet() and
 * window_coloured_indicator() set those marks and bring their widget up to date at once, so a
 * widget made after apply() needs no further call.
 */
#include "gui/widgets/theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace sonabrel::theme {

namespace {

// Fusion is Qt's plain, fully style-sheet-friendly style: the closest to the "alt" look the
// program was drawn with, and the same on every platform.
const char* const kStyleSheet = R"(
QMainWindow, QDialog, QWidget#secondary_window, QWidget#progress_window { background-color: #434547; }
QWidget { color: white; }
QGroupBox {
    border: 3px groove #5a5d60; margin-top: 1.2em; padding-top: 4px;
    color: #3498db; font-weight: bold;
}
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #3498db; }
QGroupBox[centred_title="true"]::title { subcontrol-position: top center; }
QPushButton {
    color: white; background-color: #23272A; border: 3px outset #3b3f42; padding: 4px 8px;
}
QPushButton[hovered="true"] { background-color: grey; }
QPushButton:disabled { color: #8c8c8c; }
QPushButton[hovered="true"]:disabled { color: #3c3c3c; }
QComboBox {
    color: white; background-color: #23272A; border: 1px solid #5a5d60; padding: 3px 6px;
    selection-background-color: dimgrey;
}
QComboBox:disabled { color: #8c8c8c; }
QComboBox QAbstractItemView {
    color: white; background-color: #23272A; selection-background-color: dimgrey; outline: 0;
}
QMenuBar { background-color: #23272A; color: white; }
QMenuBar::item:selected { background-color: dimgrey; color: white; }
QMenu { background-color: #23272A; color: white; border: 1px solid #5a5d60; }
QMenu::item:selected { background-color: dimgrey; color: white; }
QMenu::item:disabled { color: #8c8c8c; }
QMenu#dark_popup { background-color: #23272A; color: white; }
QMenu#dark_popup::item:selected { background-color: grey; }
QLineEdit#read_only_entry, QLineEdit { color: black; background-color: #CACACA; border: 4px solid #CACACA; }
QPlainTextEdit#text_area, QTextEdit#text_area {
    color: #CFD2D1; background-color: black; border: 8px solid black;
}
QLabel#status_bar {
    color: white; background-color: #717171; border: 4px inset #5f5f5f; padding: 0 4px;
}
QListWidget#file_list {
    color: #3498db; background-color: black;
    selection-color: lightgreen; selection-background-color: #272727;
}
/* The bar over the light trough of the "alt" look, without a percentage text. */
QProgressBar { border: 1px solid #23272A; background-color: #c3c3c3; min-height: 16px; }
QProgressBar::chunk { background-color: #3a4145; }
QCheckBox { color: white; }
QCheckBox:disabled { color: #8c8c8c; }
QSpinBox, QDoubleSpinBox { color: black; background-color: white; }
QToolTip { color: black; background-color: #ffffe0; border: 1px solid black; }
QWidget#codec_window { background-color: #434547; }
QWidget#codec_window QComboBox#option_menu:hover { background-color: grey; }
QAbstractSpinBox#codec_spin_box {
    color: black; background-color: white; border: 1px solid #1e1e1e; padding: 2px 18px 2px 3px;
}
QAbstractSpinBox#codec_spin_box:disabled { color: #5a5a5a; background-color: #a8a8a8; }
QAbstractSpinBox#codec_spin_box::up-button {
    subcontrol-origin: border; subcontrol-position: top right; width: 16px; background-color: black;
}
QAbstractSpinBox#codec_spin_box::down-button {
    subcontrol-origin: border; subcontrol-position: bottom right; width: 16px; background-color: black;
}
QLabel#estimate { color: white; padding: 0 2px 0 8px; }
QLabel#grooved_heading { color: white; border: 2px groove #8a8d90; padding: 2px 6px; }
/* Where the keyboard is: the control with the focus has a blue edge. */
QPushButton:focus, QComboBox:focus, QAbstractSpinBox#codec_spin_box:focus { border-color: #3498db; }
QLineEdit#read_only_entry:focus, QLineEdit:focus { border-color: #3498db; }
QPlainTextEdit#text_area:focus, QTextEdit#text_area:focus { border-color: #1f5f8b; }
QCheckBox { border: 1px solid transparent; }
QCheckBox:focus { border-color: #3498db; }
QListWidget#file_list { border: 1px solid black; }
QListWidget#file_list:focus { border-color: #3498db; }
)";

// Keys of dynamic properties; the first three sit on the application, the others on widgets. A
// property that was never set reads as an invalid QVariant, and the code uses that to tell "not
// yet saved" or "does not follow the look" from a real value.
const char* const kLookProperty = "sonabrel_look";
const char* const kDesktopStyleProperty = "sonabrel_desktop_style";
const char* const kDesktopPaletteProperty = "sonabrel_desktop_palette";
const char* const kSonabrelSheetProperty = "sonabrel_sheet";
const char* const kDesktopSheetProperty = "sonabrel_desktop_sheet";
const char* const kIndicatorProperty = "sonabrel_indicator";

// Widgets that never went through window_sheet() are left alone, so a style sheet set on them
// directly survives a change of look. Testing one of the two sheet properties is enough because
// window_sheet() sets both together.
void follow_look_sheet(QWidget* widget, Look look) {
    if (widget->property(kSonabrelSheetProperty).isValid()) {
        widget->setStyleSheet(
            widget->property(look == Look::Sonabrel ? kSonabrelSheetProperty : kDesktopSheetProperty)
                .toString());
    }
}

// Only the presence of the mark counts; its value is not read. The palette starts from the
// application's one for this kind of widget, not from the widget's own, so the Base colour of the
// previous look is not carried over.
void follow_look_palette(QWidget* widget, Look look) {
    if (widget->property(kIndicatorProperty).isValid()) {
        // Set in full either way: a style sheet's leaving puts back the palette the widget had
        // before it came, which may be the other look's.
        QPalette palette = QApplication::palette(widget);
        // Base is the role that fills the indicator. In the Desktop look it keeps the application
        // palette's value.
        if (look == Look::Sonabrel) {
            palette.setColor(QPalette::Base, kWindowBackground);
        }
        widget->setPalette(palette);
    }
}

}  // namespace

// Active and Inactive get the same colours, so a window does not change when it loses the focus.
// Disabled differs in three roles only, the texts of windows, of lists and entries, and of
// buttons, which turn grey.
QPalette palette() {
    // Every colour role is set, so whatever the style sheet does not name (the toolkit's file
    // dialogs and message boxes: their lists, headers, side bar and completion pop-up) is drawn
    // dark with light text too, never light text on the toolkit's white.
    const QColor text = Qt::white;
    const QColor disabled_text{0x8c, 0x8c, 0x8c};
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, kWindowBackground);
        palette.setColor(group, QPalette::WindowText, off ? disabled_text : text);
        palette.setColor(group, QPalette::Base, kListBackground);
        // A little lighter than Base (0x2e against 0x23 in red), so alternating rows can be told
        // apart while white text stays readable on both.
        palette.setColor(group, QPalette::AlternateBase, QColor(0x2e, 0x32, 0x36));
        palette.setColor(group, QPalette::Text, off ? disabled_text : text);
        palette.setColor(group, QPalette::PlaceholderText, disabled_text);
        palette.setColor(group, QPalette::Button, kButtonBackground);
        palette.setColor(group, QPalette::ButtonText, off ? disabled_text : text);
        palette.setColor(group, QPalette::BrightText, text);
        palette.setColor(group, QPalette::Highlight, kSelection);
        palette.setColor(group, QPalette::HighlightedText, text);
        palette.setColor(group, QPalette::Link, kFrameTitle);
        palette.setColor(group, QPalette::LinkVisited, kFrameTitle);
        // Tool tips are the exception, black on light yellow. The pair matches the QToolTip rule
        // in the style sheet; change both together.
        palette.setColor(group, QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe0));
        palette.setColor(group, QPalette::ToolTipText, Qt::black);
        // The bevels of frames and buttons.
        palette.setColor(group, QPalette::Light, QColor(0x6a, 0x6d, 0x70));
        // From Light to Shadow the roles go steadily darker (red 0x6a, 0x55, 0x2e, 0x1e, 0), which
        // is what makes an edge look raised or sunken.
        palette.setColor(group, QPalette::Midlight, QColor(0x55, 0x58, 0x5b));
        palette.setColor(group, QPalette::Mid, QColor(0x2e, 0x31, 0x34));
        palette.setColor(group, QPalette::Dark, QColor(0x1e, 0x20, 0x23));
        palette.setColor(group, QPalette::Shadow, Qt::black);
    }
    return palette;
}

// Can be called again at any time with either look. The desktop's style and palette are saved on
// the first call only: after Sonabrel, a second save would record Fusion and the dark palette as
// the desktop's own, and the way back would be lost.
void apply(QApplication& app, Look look) {
    // What the desktop gave the program, kept from before the first look was set.
    if (!app.property(kDesktopStyleProperty).isValid()) {
        // The name is kept, not the pointer: the application owns its style and may delete it when
        // another is set, while the factory can make a new one from the name.
        app.setProperty(kDesktopStyleProperty, QApplication::style()->name());
        app.setProperty(kDesktopPaletteProperty, QApplication::palette());
    }
    // Stored before anything changes, so code that asks current_look() while the style and palette
    // changes reach the widgets already gets the new look.
    app.setProperty(kLookProperty, static_cast<int>(look));
    if (look == Look::Sonabrel) {
        // The factory returns null for a style it does not have. The current style then stays, and
        // the palette and sheet are still installed over it.
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
            app.setStyle(fusion);
        }
        // After the style, because setting a style can put the application's palette back to a
        // default.
        app.setPalette(palette());
        // The sheet is read as Latin-1, so keep its text plain ASCII; a character beyond that in a
        // UTF-8 source would come out as several wrong ones.
        app.setStyleSheet(QString::fromLatin1(kStyleSheet));
    } else {
        // The toolkit leaves what the style sheet gave a widget (its palette, its mark as styled)
        // when the sheet goes away; each widget is undone by the style that did it first.
        if (!app.styleSheet().isEmpty()) {
            // This has to come before the sheet is emptied: until then widget->style() still gives
            // the style that polished the widget. When Desktop is the first look, or is applied
            // twice, there is no sheet and the loop is skipped.
            for (QWidget* widget : QApplication::allWidgets()) {
                widget->style()->unpolish(widget);
            }
        }
        app.setStyleSheet(QString());
        if (QStyle* desktop = QStyleFactory::create(app.property(kDesktopStyleProperty).toString())) {
            app.setStyle(desktop);
        }
        app.setPalette(app.property(kDesktopPaletteProperty).value<QPalette>());
    }
    // The palettes after every sheet: a sheet's change puts back the palettes its widget's children
    // had before it.
    const QWidgetList widgets = QApplication::allWidgets();
    // Two full passes, not one loop doing both. In a single loop a check box could come before its
    // window: its palette would be set, then lost as the window's sheet changed.
    for (QWidget* widget : widgets) {
        follow_look_sheet(widget, look);
    }
    for (QWidget* widget : widgets) {
        follow_look_palette(widget, look);
    }
}

// Works with no application object too. Only a stored Desktop value gives Desktop; everything else
// falls back to Sonabrel.
Look current_look() {
    const QVariant look = qApp != nullptr ? qApp->property(kLookProperty) : QVariant();
    return look.isValid() && look.toInt() == static_cast<int>(Look::Desktop) ? Look::Desktop : Look::Sonabrel;
}

// Calling it again replaces both texts. Without a `desktop` text the widget has no sheet of its
// own in the Desktop look.
void window_sheet(QWidget* widget, const QString& sonabrel, const QString& desktop) {
    widget->setProperty(kSonabrelSheetProperty, sonabrel);
    widget->setProperty(kDesktopSheetProperty, desktop);
    follow_look_sheet(widget, current_look());
}

// Call it once the sheets of the widgets around the box are in place, since a later sheet change
// can bring back an older palette.
void window_coloured_indicator(QCheckBox* check) {
    check->setProperty(kIndicatorProperty, true);
    follow_look_palette(check, current_look());
}

QFont title_font() {
    QFont font = QApplication::font();
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

// A font sized in pixels reports a point size of -1, and adding one would give 0, which is no
// valid size. Such a font is returned unchanged; one of 9 points becomes 10.
QFont popup_font() {
    QFont font = QApplication::font();
    if (font.pointSize() > 0) {
        font.setPointSize(font.pointSize() + 1);
    }
    return font;
}

QLineEdit* read_only_entry(const QString& accessible_name, QWidget* parent) {
    auto* entry = new QLineEdit(parent);
    // The object name is what the #read_only_entry selectors in the style sheet match, so the
    // constant and the sheet must stay the same.
    entry->setObjectName(QLatin1String(kReadOnlyEntry));
    entry->setReadOnly(true);
    // Tab reaches it, so a screen reader can read the path.
    entry->setFocusPolicy(Qt::StrongFocus);
    entry->setAccessibleName(accessible_name);
    return entry;
}

QLabel* estimate_label(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(kEstimate));
    // Its name is the figures it shows; what they are is its description.
    label->setAccessibleDescription(QCoreApplication::translate("Theme", "Speed and time left"));
    // Set on the label itself so that it does not inherit the font of the widget around it. It
    // must come before the width is measured below.
    label->setFont(QApplication::font());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QFontMetrics metrics(label->font());
    // The sample text stands for the widest figures expected. The 10 added pixels equal the
    // sheet's padding for #estimate, 8 on the left and 2 on the right. It is a minimum, so longer
    // text can still widen the label.
    label->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("Speed: 88.8x  |  Time left: 88:88")) +
                           10);
    return label;
}

}  // namespace sonabrel::theme
