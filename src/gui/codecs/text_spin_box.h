#pragma once

#include "core/codecs/codec_description.h"

#include <QAbstractSpinBox>
#include <QPointer>
#include <QValidator>

#include <QMenu>

namespace sonabrel {

// Whether typed text is a value the spin box may take: Acceptable when spin_box_accepts() takes
// it, Intermediate while more typing can still make it one, Invalid otherwise.
QValidator::State spin_text_state(const SpinBoxRange& range, const QString& text);

// A spin box whose value is its text, as the settings state keeps it ("0.0", "448k ", "2.5"): a
// hand-edited "0" stays "0" instead of being reformatted. Arrows step through the range or the
// value list; typing, where the control allows it, only ever takes values inside the range.
class TextSpinBox : public QAbstractSpinBox {
    Q_OBJECT

public:
    TextSpinBox(const SpinBoxRange& range, int width_chars, QWidget* parent = nullptr);

    QString value_text() const;
    // Shows a value without reporting it as an edit.
    void show_value(const QString& text);
    bool accepts_typing() const { return range.editable; }
    const SpinBoxRange& spin_range() const { return range; }

    // The pop-up menu of a right click (the Volume box's presets); none by default.
    void set_context_menu(QMenu* menu);
    QMenu* context_menu() const { return menu; }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user stepped or typed a value inside the range.
    void value_edited(const QString& text);

protected:
    StepEnabled stepEnabled() const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void typed(const QString& text);
    void editing_done();

    SpinBoxRange range;
    int width_chars = 0;
    QString accepted;  // the last value inside the range
    QPointer<QMenu> menu;
};

}  // namespace sonabrel
