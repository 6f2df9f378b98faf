#include "gui/widgets/option_menu.h"

#include "gui/widgets/accessibility.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QItemSelectionModel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace sonabrel {

OptionMenu::OptionMenu(QWidget* parent) : QComboBox(parent) {
    install_accessible_interfaces();
    connect(this, &QComboBox::currentIndexChanged, this, &OptionMenu::select_in_list);
}

void OptionMenu::select_in_list(int index) {
    // The toolkit marks the choice in the list only when the list opens, and a screen reader reads
    // a closed menu's value from the item marked there: a choice the program made was not heard.
    QItemSelectionModel* selection = view()->selectionModel();
    if (selection == nullptr) {
        return;
    }
    const QModelIndex item = model()->index(index, modelColumn(), rootModelIndex());
    if (item.isValid()) {
        selection->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    } else {
        selection->clear();
    }
}

int OptionMenu::list_width_needed() const {
    QAbstractItemView* list = view();
    int width = list->sizeHintForColumn(modelColumn()) + 2 * list->frameWidth();
    if (count() > maxVisibleItems()) {
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    }
    // A little air, as the closed menu has around its text.
    return width + 8;
}

void OptionMenu::showPopup() {
    const QScreen* where = screen();
    const int room = where ? where->availableGeometry().width() : list_width_needed();
    view()->setMinimumWidth(std::min(list_width_needed(), room));
    QComboBox::showPopup();

    // The toolkit keeps the list on screen itself; a list that its style placed across an edge
    // anyway is moved back inside.
    QWidget* list_window = view()->window();
    if (!where || list_window == window() || !list_window->isVisible()) {
        return;
    }
    const QRect screen_area = where->availableGeometry();
    QRect placed = list_window->geometry();
    if (placed.right() > screen_area.right()) {
        placed.moveRight(screen_area.right());
    }
    if (placed.left() < screen_area.left()) {
        placed.moveLeft(screen_area.left());
    }
    if (placed != list_window->geometry()) {
        list_window->move(placed.topLeft());
    }
}

void OptionMenu::hidePopup() {
    // The toolkit also calls this when no list is open (a choice made by the program).
    const bool was_open = view()->isVisible();
    QComboBox::hidePopup();
    if (!was_open) {
        return;
    }
    // Looked at once the list is gone and the pointer's place is known again.
    QTimer::singleShot(0, this, [this] {
        // The toolkit may have moved its own idea of the pointer meanwhile without telling this
        // menu: the leaving is said whenever the pointer is elsewhere.
        if (rect().contains(mapFromGlobal(QCursor::pos()))) {
            return;
        }
        setAttribute(Qt::WA_UnderMouse, false);
        QEvent left(QEvent::Leave);
        QCoreApplication::sendEvent(this, &left);
        update();
    });
}

}  // namespace sonabrel
