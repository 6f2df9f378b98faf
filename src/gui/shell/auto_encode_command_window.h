#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace sonabrel {

// "Auto Encode Command": the remembered codec segment of the last single job, read-only.
class AutoEncodeCommandWindow : public QWidget {
    Q_OBJECT

public:
    AutoEncodeCommandWindow(const QString& command, QWidget* parent);
    QString text() const;

private:
    QPlainTextEdit* text_area;
};

}  // namespace sonabrel
