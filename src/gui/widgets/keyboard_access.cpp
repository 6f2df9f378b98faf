#include "gui/widgets/keyboard_access.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSet>
#include <QShortcut>
#include <QWidget>

namespace sonabrel::keyboard {

namespace {

// The position of the mark's letter in `text`, or -1; "&&" is a literal ampersand, and so is one
// before anything but a letter or a digit.
qsizetype mark_position(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) {
            continue;
        }
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // Only a letter or a digit can be typed as the key.
        if (text.at(i + 1).isLetterOrNumber()) {
            return i + 1;
        }
    }
    return -1;
}

bool starts_word(const QString& text, qsizetype at) {
    return at == 0 || !text.at(at - 1).isLetterOrNumber();
}

// Where the mark goes in `text` (plain, no marks): word starts before a key hint first, then any
// letter before it, then anything; -1 when every letter is taken.
qsizetype choose_key(const QString& text, const QSet<QChar>& taken) {
    const qsizetype hint = text.indexOf(QLatin1Char('['));
    const qsizetype end = hint < 0 ? text.size() : hint;
    const auto free = [&](qsizetype at) {
        return text.at(at).isLetterOrNumber() && !taken.contains(text.at(at).toLower());
    };
    for (qsizetype at = 0; at < end; ++at) {
        if (starts_word(text, at) && free(at)) {
            return at;
        }
    }
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (free(at)) {
            return at;
        }
    }
    return -1;
}

}  // namespace

void close_on_escape(QWidget* window) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, [window] { window->close(); });
}

void context_menu_on_shift_f10(QWidget* window) {
    auto* menu_key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), window);
    menu_key->setContext(Qt::WindowShortcut);
    QObject::connect(menu_key, &QShortcut::activated, window, [window] {
        QWidget* focus = window->focusWidget();
        open_context_menu(focus != nullptr ? focus : window);
    });
}

void secondary_window_keys(QWidget* window) {
    close_on_escape(window);
    context_menu_on_shift_f10(window);
}

void open_context_menu(QWidget* widget) {
    QPoint local = widget->rect().center();
    QPoint global = widget->mapToGlobal(local);
    // A list or a text area: at its current item or its text cursor when that is in sight, in its
    // viewport's coordinates, as a right click in it reports them.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        QWidget* viewport = area->viewport();
        QRect at;
        if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            at = view->visualRect(view->currentIndex());
        } else {
            at = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        }
        if (!at.isValid() || !viewport->rect().intersects(at)) {
            at = viewport->rect();
        }
        local = at.intersected(viewport->rect()).center();
        global = viewport->mapToGlobal(local);
    }
    QContextMenuEvent event(QContextMenuEvent::Keyboard, local, global, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void delete_key(QAbstractItemView* list, const std::function<void()>& action) {
    auto* key = new QShortcut(QKeySequence(QKeySequence::Delete), list);
    key->setContext(Qt::WidgetShortcut);
    QObject::connect(key, &QShortcut::activated, list, action);
}

void give_access_keys(QWidget* menu) {
    const QList<QAction*> actions = menu->actions();
    QSet<QChar> taken;
    for (const QAction* action : actions) {
        if (const QChar key = access_key(action->text()); !key.isNull()) {
            taken.insert(key.toLower());
        }
    }
    for (QAction* action : actions) {
        if (action->isSeparator() || action->text().isEmpty()) {
            continue;
        }
        if (access_key(action->text()).isNull()) {
            const QString text = action->text();
            const qsizetype at = choose_key(text, taken);
            QString marked = text;
            marked.replace(QLatin1Char('&'), QLatin1String("&&"));
            if (at >= 0) {
                taken.insert(text.at(at).toLower());
                // The ampersands before the letter were doubled.
                const qsizetype doubled = text.left(at).count(QLatin1Char('&'));
                marked.insert(at + doubled, QLatin1Char('&'));
            }
            action->setText(marked);
        }
        if (action->menu() != nullptr) {
            give_access_keys(action->menu());
        }
    }
}

QString shown_text(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        shown.append(text.at(i));
    }
    return shown;
}

QChar access_key(const QString& text) {
    const qsizetype at = mark_position(text);
    return at < 0 ? QChar() : text.at(at);
}

}  // namespace sonabrel::keyboard
