#pragma once

#include <QPointer>
#include <QMenu>
#include <QPushButton>

class QLabel;


namespace sonabrel {

// The program's button: takes the hover colour while the pointer is over it, enabled or not, and,
// when given a status bar, shows its status text there meanwhile.
class HoverButton : public QPushButton {
    Q_OBJECT

public:
    explicit HoverButton(const QString& text, QWidget* parent = nullptr);

    void set_status_text(QLabel* status_bar, const QString& text);
    bool is_hovered() const { return hovered; }

    // The pop-up menu the button opens, made its child so assistive technology finds it under the
    // button. Set it before the button is first shown.
    void set_popup(QMenu* menu);
    QMenu* popup() const { return popup_menu; }

signals:
    void hover_changed(bool inside);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void set_hovered(bool inside);

    bool hovered = false;
    QPointer<QLabel> status_bar;
    QString status_text;
    QPointer<QMenu> popup_menu;
};

}  // namespace sonabrel
