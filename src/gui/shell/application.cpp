/*
 * Passes each event on to Qt inside a try block, so that an exception is turned into a report
 * naming the receiver's class and the event type.
 */
#include "gui/shell/application.h"

#include "core/logging/error_reporting.h"

#include <QEvent>
#include <QMetaEnum>

namespace sonabrel {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    // Kept before the call: the handler may delete the event (deferred deletes) or the receiver.
    const QEvent::Type type = event->type();
    const char* receiver_class = receiver->metaObject()->className();
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Null for a type outside Qt's enum, such as a custom event; the report then gives the
        // number.
        const char* type_name = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
        report_exception(std::current_exception(),
                         QStringLiteral("an event handler (%1, event %2)")
                             .arg(QString::fromLatin1(receiver_class),
                                  type_name ? QString::fromLatin1(type_name) : QString::number(type)));
        // Tells the sender that the event was not handled.
        return false;
    }
}

}  // namespace sonabrel
