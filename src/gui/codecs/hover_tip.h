#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;

namespace sonabrel {

// A tooltip that appears after the pointer has rested on a widget for a given time and goes away
// when it leaves or clicks. Qt's own tooltips share one delay for the whole program; these windows
// want their own (600 ms on the Volume box, 1200 ms on the command preview). The text is also the
// widget's tooltip and accessible description, for screen readers; Qt's own showing of it is held
// back.
class HoverTip : public QObject {
    Q_OBJECT

public:
    HoverTip(QWidget* target, const QString& text, int delay_ms);

    QString text() const { return tip; }
    int delay_ms() const { return delay; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_tip();

    QPointer<QWidget> target;
    QString tip;
    int delay;
    QTimer* timer;
};

}  // namespace sonabrel
