#pragma once

#include <QPointer>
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
};

}  // namespace sonabrel
