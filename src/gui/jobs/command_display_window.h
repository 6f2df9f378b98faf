#pragma once

#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QTimer;

namespace sonabrel {

class Desktop;

// The "Display Command" window: the single job's command in its display form, kept current while
// the window is on screen, with a right-click menu to copy it.
class CommandDisplayWindow : public QWidget {
    Q_OBJECT

public:
    // `stored` gives the display form of the command as last assembled; `rebuild` assembles the
    // command again and gives its display form.
    CommandDisplayWindow(Desktop& desktop, std::function<QString()> stored, std::function<QString()> rebuild,
                         QWidget* parent = nullptr);

    // Replaces the text, scrolled to its end.
    void show_command(const QString& text);
    QString text() const;
    QPlainTextEdit* text_area() const { return area; }

    // One refresh step (the 50 ms timer runs it while the text area is on screen).
    void refresh();

    // The right-click menu's two entries.
    void copy_selected_text();
    void copy_all_text();

signals:
    void close_requested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Desktop& desktop;
    std::function<QString()> stored;
    std::function<QString()> rebuild;
    QPlainTextEdit* area = nullptr;
    QTimer* refresh_timer = nullptr;
    QTimer* tip_timer = nullptr;
};

}  // namespace sonabrel
