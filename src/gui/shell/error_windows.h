#pragma once

#include <QObject>
#include <QPointer>

namespace sonabrel {

class Desktop;
class ErrorLogger;
class ErrorWindow;

// Puts the pieces of the error log meant for the user before them: a bell for each, and the
// "Traceback Error(s)" window, opened by the first piece and again by the first piece after the
// user closed it.
class ErrorWindows : public QObject {
    Q_OBJECT

public:
    ErrorWindows(ErrorLogger& logger, Desktop& desktop, QObject* parent = nullptr);
    ~ErrorWindows() override;

    void show_piece(const QString& piece);
    ErrorWindow* window() const;

signals:
    // The open window's "Force Close Program".
    void force_close_requested();

private:
    Desktop& desktop;
    QPointer<ErrorWindow> current;
};

}  // namespace sonabrel
