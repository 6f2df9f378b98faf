#pragma once

#include <QComboBox>

namespace sonabrel {

// The program's option menu: a read-only choice that keeps the width its window gives it when
// closed, while its open list is as wide as its longest entry (within the screen) and stays on
// screen. To assistive technology its name is its label, set with setAccessibleName(), and its
// value the choice it shows; its list is its child.
class OptionMenu : public QComboBox {
    Q_OBJECT

public:
    explicit OptionMenu(QWidget* parent = nullptr);

    void showPopup() override;

    // The width the open list needs to show every entry whole.
    int list_width_needed() const;
};

}  // namespace sonabrel
