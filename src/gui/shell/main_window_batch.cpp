// The main window's side of the batch window: File Batch, Ctrl+B and the Input pop-up's
// "Batch Process".
#include "gui/shell/main_window.h"

#include "gui/queue/batch_window.h"

#include <QAction>

namespace sonabrel {

void MainWindow::connect_batch_controls() {
    connect(menu.file_batch, &QAction::triggered, this, &MainWindow::batch_processing_input);
}

void MainWindow::batch_processing_input() {
    if (batch) {
        return;
    }
    auto* window = new BatchWindow(*this);
    batch = window;
    secondaries.add(window);
    window->show();
}

}  // namespace sonabrel
