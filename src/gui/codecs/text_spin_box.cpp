/*
 * Implements a spin box whose value is a text, checked against a range or a fixed list of values.
 * Typing and stepping both end in the member accepted, the last value taken, and report it through
 * value_edited(); show_value() sets it silently. Half-typed text stays only in the line edit, and
 * fixup() and editing_done() replace it with accepted. Call show_value() before the first step,
 * since accepted starts empty.
 */
#include "gui/codecs/text_spin_box.h"

#include "core/codecs/spin_box_rules.h"
#include "gui/widgets/theme.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionSpinBox>
#include <cmath>

namespace sonabrel {

namespace {

// Reads with the C locale, so the decimal mark is a dot whatever the user's language; infinity and
// NaN count as no number.
std::optional<double> number_of(const QString& text) {
    bool ok = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

}  // namespace

QValidator::State spin_text_state(const SpinBoxRange& range, const QString& text) {
    if (!range.values.isEmpty()) {
        if (range.values.contains(text)) {
            return QValidator::Acceptable;
        }
        // A list value is matched exactly, trailing blank included: with "448k " in the list, "44"
        // and "448k" are only beginnings and stay Intermediate. Empty text begins every value, so
        // the field can be cleared.
        for (const QString& value : range.values) {
            if (value.startsWith(text)) {
                return QValidator::Intermediate;
            }
        }
        return QValidator::Invalid;
    }
    // Plain digits, a leading minus where the range goes below zero, and the box's decimals.
    const QString pattern = range.decimals > 0 ? QStringLiteral("^-?\\d*(\\.\\d{0,%1})?$").arg(range.decimals)
                                               : QStringLiteral("^-?\\d*$");
    if (!QRegularExpression(pattern).match(text).hasMatch() ||
        (text.startsWith(QLatin1Char('-')) && range.from >= 0)) {
        return QValidator::Invalid;
    }
    // Text ending in a dot is never taken as a value, so typed() doesn't report it while decimals
    // may still follow.
    if (!text.endsWith(QLatin1Char('.')) && spin_box_accepts(range, text)) {
        return QValidator::Acceptable;
    }
    const std::optional<double> number = number_of(text);
    if (!number) {
        return QValidator::Intermediate;  // "", "-", "1."
    }
    // More digits only make a number larger in size, so only a smaller one can still get there.
    const double largest = std::max(std::abs(range.from), std::abs(range.to));
    // For a range of -10 to 20 the largest size is 20: "-15", once refused above, stays
    // Intermediate because 15 is below 20, while "25" is Invalid at once.
    return std::abs(*number) < largest ? QValidator::Intermediate : QValidator::Invalid;
}

TextSpinBox::TextSpinBox(const SpinBoxRange& spin_range, int chars, QWidget* parent)
    : QAbstractSpinBox(parent), range(spin_range), width_chars(chars) {
    setObjectName(QStringLiteral("codec_spin_box"));
    setWrapping(range.wraps);
    setAccelerated(false);
    lineEdit()->setReadOnly(!range.editable);
    // textEdited fires for the user's typing but not for setText(), so show_value() can't come
    // back here as an edit.
    connect(lineEdit(), &QLineEdit::textEdited, this, &TextSpinBox::typed);
    connect(this, &QAbstractSpinBox::editingFinished, this, &TextSpinBox::editing_done);
}

QString TextSpinBox::value_text() const {
    return lineEdit()->text();
}

void TextSpinBox::show_value(const QString& text) {
    accepted = text;
    if (lineEdit()->text() != text) {
        lineEdit()->setText(text);
    }
}

void TextSpinBox::set_context_menu(QMenu* popup) {
    menu = popup;
}

void TextSpinBox::stepBy(int steps) {
    if (steps == 0) {
        return;
    }
    // Steps count from the last accepted value, not from the text on screen, so a half-typed "1."
    // is dropped by an arrow press.
    show_value(spin_box_step(range, accepted, steps));
    emit value_edited(accepted);
}

QValidator::State TextSpinBox::validate(QString& input, int&) const {
    return spin_text_state(range, input);
}

void TextSpinBox::fixup(QString& input) const {
    if (spin_text_state(range, input) != QValidator::Acceptable) {
        input = accepted;
    }
}

QAbstractSpinBox::StepEnabled TextSpinBox::stepEnabled() const {
    if (!isEnabled()) {
        return StepNone;
    }
    if (range.wraps) {
        return StepUpEnabled | StepDownEnabled;
    }
    StepEnabled enabled = StepNone;
    // The step function is tried without keeping its result: the same text coming back means there
    // is nowhere further to go, and that arrow is disabled.
    if (spin_box_step(range, accepted, 1) != accepted) {
        enabled |= StepUpEnabled;
    }
    if (spin_box_step(range, accepted, -1) != accepted) {
        enabled |= StepDownEnabled;
    }
    return enabled;
}

void TextSpinBox::typed(const QString& text) {
    // Runs at each keystroke, so a value is reported as soon as it is complete. If "1" is out of
    // range and "12" is in it, typing "12" reports once.
    if (spin_text_state(range, text) == QValidator::Acceptable) {
        accepted = text;
        emit value_edited(text);
    }
}

// Text left half-typed ("-", "1.") when the user moves on gives way to the last value in range.
void TextSpinBox::editing_done() {
    // No signal is needed here: accepted was already reported, or came from show_value().
    if (lineEdit()->text() != accepted) {
        lineEdit()->setText(accepted);
    }
}

void TextSpinBox::contextMenuEvent(QContextMenuEvent* event) {
    if (menu) {
        menu->popup(event->globalPos());
        event->accept();
        return;
    }
    QAbstractSpinBox::contextMenuEvent(event);
}

QSize TextSpinBox::sizeHint() const {
    const QSize base = QAbstractSpinBox::sizeHint();
    int chars = width_chars;
    // Without a given width the longest sample decides, plus two characters. A range of -10 to 20
    // with one decimal gives "-10.0", five characters, so 7 in all; at 8 pixels a digit the width
    // is 56 + 22 + 8 = 86.
    if (chars <= 0) {
        const QStringList samples = range.values.isEmpty()
                                        ? QStringList{QString::number(range.from, 'f', range.decimals),
                                                      QString::number(range.to, 'f', range.decimals)}
                                        : range.values;
        for (const QString& sample : samples) {
            chars = std::max(chars, static_cast<int>(sample.size()) + 2);
        }
    }
    const int buttons = 22;
    const int width = fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + buttons + 8;
    return QSize(width, base.height());
}

QSize TextSpinBox::minimumSizeHint() const {
    return sizeHint();
}

// The arrow buttons are black with light arrows whatever the style draws underneath.
void TextSpinBox::paintEvent(QPaintEvent* event) {
    // The base class paints first, because the buttons drawn below must cover its own.
    QAbstractSpinBox::paintEvent(event);
    if (theme::current_look() == Look::Desktop) {
        return;  // the desktop's own buttons
    }
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor arrow = isEnabled() ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x70, 0x70, 0x70);
    for (const auto sub : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
        const QRect button = style()->subControlRect(QStyle::CC_SpinBox, &option, sub, this);
        if (button.isEmpty()) {
            continue;
        }
        painter.fillRect(button, Qt::black);
        const QPointF centre = QRectF(button).center();
        const qreal half = button.width() * 0.3;
        // The sign of rise turns the triangle, as y grows downwards. A button 20 wide and 12 high
        // has half 6 and rise 3.6; for the up arrow it is -3.6, which puts the base below the
        // centre and the tip above.
        const qreal rise =
            (sub == QStyle::SC_SpinBoxUp ? -1 : 1) * std::min(button.height() * 0.3, half * 0.7);
        const QPolygonF triangle{QPointF(centre.x() - half, centre.y() - rise),
                                 QPointF(centre.x() + half, centre.y() - rise),
                                 QPointF(centre.x(), centre.y() + rise)};
        painter.setPen(Qt::NoPen);
        painter.setBrush(arrow);
        painter.drawPolygon(triangle);
    }
}

}  // namespace sonabrel
