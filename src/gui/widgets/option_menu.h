#pragma once

#include <QComboBox>

namespace sonabrel {

// The program's option menu: a read-only choice that keeps the width its window gives it when
// closed, while its open list is as wide as its longest entry (within the screen) and stays on
// screen. To assistive technology its name is its label, set with setAccessibleName(), and its
// value the choice it shows; its list is its child, with the choice shown marked in it, open or
// not. When its list closes with the pointer elsewhere it takes the pointer's leaving as said (its
// hover look and status text go), since the toolkit tells it nothing while the list holds the
// pointer.
class OptionMenu : public QComboBox {
    Q_OBJECT

public:
    explicit OptionMenu(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

    // The width the open list needs to show every entry whole.
    int list_width_needed() const;

private:
    void select_in_list(int index);
};

}  // namespace sonabrel
