/*
 * Shows the job queue's model in a list view with buttons and a context menu, and prepares the
 * hidden frames that a run opens below. The constructor builds the widgets first, then connects
 * the queue's signals, and only then starts the background load, so what the load reports finds
 * its receivers ready. From there the model's resets and two timers keep the list, the selection
 * and the title up to date. Buttons and menu entries lead to the same slots, so an action behaves
 * alike from either place. The window's position is read from the config when it is built and
 * written back through save_position().
 */
#include "gui/queue/job_manager_window.h"

#include "core/queue/queue_service.h"
#include "gui/queue/job_block.h"
#include "gui/shell/shell.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/theme.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace sonabrel {

namespace {

// Part of the config keys for both the window's flag and its position. place() and save_position()
// must use the same text, or a saved position would not be found again.
const QString kJobWindowFlag = QStringLiteral("job window");

// The job manager's own default placement: a third of the way down the screen, not centred.
constexpr int kDefaultWidth = 1068;
constexpr int kDefaultHeight = 276;

// Builds one of the two lower frames. Callers pad the title with spaces for looks, so the
// accessible name is trimmed: " Options " is announced as "Options". The alignment choice is only
// recorded as a dynamic property here.
QGroupBox* manager_frame(const QString& title, QWidget* parent, bool centred) {
    auto* box = new QGroupBox(title, parent);
    box->setFont(theme::title_font());
    box->setAccessibleName(title.trimmed());
    box->setProperty("centred_title", centred);
    return box;
}

// The stored position "+<x>+<y>" (a full geometry text gives its position part).
std::optional<QPoint> stored_position(const QString& text) {
    // The size part is optional and skipped, and a minus sign may follow the plus:
    // "1068x276+40+-8" gives the point (40, -8). Text of another shape gives no position, and
    // place() then uses its default.
    static const QRegularExpression form(QStringLiteral("^\\s*(?:\\d+x\\d+)?\\+(-?\\d+)\\+(-?\\d+)\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return QPoint(match.captured(1).toInt(), match.captured(2).toInt());
}

// The counterpart of stored_position(): (40, -8) becomes "+40+-8". The plus is written even before
// a negative number, because the pattern there requires it.
QString position_text(const QPoint& corner) {
    return QStringLiteral("+%1+%2").arg(corner.x()).arg(corner.y());
}

}  // namespace

// The initialisers depend on each other in the order the members are declared: the queue and
// runner pointers are taken from the service, which is itself reached through the shell.
JobManagerWindow::JobManagerWindow(Shell& shell)
    : QWidget(shell.main_widget(), Qt::Window),
      shell(shell),
      service(shell.services().queue),
      jobs(&service.queue()),
      run(&service.runner()) {
    setObjectName(QStringLiteral("secondary_window"));
    setWindowTitle(tr("Job Manager"));
    keyboard::secondary_window_keys(this);

    // First of the three, since what follows needs the widgets it creates; update_title() and the
    // resets rely on the list and model being joined.
    build();
    bind_runner();
    place();

    connect(jobs, &JobQueue::store_kept_aside, this, &JobManagerWindow::store_kept_aside);
    connect(jobs, &JobQueue::store_problem, this, [this](const QString& message) {
        // Written with this-> because the constructor's parameter has the same name as the member,
        // and the lambda captures only this.
        this->shell.services().dialogs.show_error(this, tr("Error"), message);
    });
    // Noted before the load begins, so the answer describes the disk as the window found it. It
    // decides below whether polling starts from here.
    const bool store_exists = QFileInfo::exists(jobs->store().path());
    // A long queue is read and decoded on a worker thread; the list fills when it is done.
    jobs->load_in_background();

    // The title counts the jobs; the store poll keeps the list equal to the file when another copy
    // of the program changes it (it reads nothing while the file is unchanged).
    title_timer = new QTimer(this);
    title_timer->setObjectName(QStringLiteral("title_timer"));
    title_timer->setInterval(100);
    connect(title_timer, &QTimer::timeout, this, &JobManagerWindow::update_title);
    title_timer->start();
    update_title();
    // A refill changes the count at once, so the title need not wait for the next tick.
    connect(jobs, &QAbstractItemModel::modelReset, this, &JobManagerWindow::update_title);
    poll_timer = new QTimer(this);
    poll_timer->setObjectName(QStringLiteral("store_poll"));
    connect(poll_timer, &QTimer::timeout, this, [this] {
        jobs->poll_in_background();
        // The timer is single-shot when started below, so each poll arms the next one after its
        // call has returned: the first comes after 500 ms, later ones 100 ms after the previous
        // call. Without this line polling would end after one round.
        poll_timer->start(100);
    });
    if (store_exists) {
        poll_timer->setSingleShot(true);
        poll_timer->start(500);
    }
}

JobManagerWindow::~JobManagerWindow() {
    // Destroyed with the other windows (Reset GUI, the exit procedure) during a run: the run ends
    // with the window, as it does when the window is closed.
    if (!destroying && run->running()) {
        // Reached only when destroying is not set; with it set, the destructor leaves the runner
        // alone.
        run->stop();
    }
}

// Called once, from the constructor. The list and buttons share the top row, the progress and
// options frames the row below. The order matters in two places: the first block must exist before
// its controls are put in the options grid, and the list before build_popup(), which makes it the
// menu's parent.
void JobManagerWindow::build() {
    auto* grid = new QGridLayout(this);
    // Ties the window to its layout's size hint, so it grows and shrinks by itself as the lower
    // frames are shown, hidden or resized, and the user can't resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(0, 20);
    grid->setColumnStretch(1, 1);

    list = new QListView(this);
    list->setObjectName(QStringLiteral("job_listbox"));
    list->setAccessibleName(tr("Jobs"));
    list->setModel(jobs);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setWordWrap(false);
    // Every line is one text line of one font, so the rows need not be measured one by one.
    list->setUniformItemSizes(true);
    QFont list_font = QApplication::font();
    // pointSize() is -1 for a font whose size was set in pixels; such a font is kept as it is.
    if (list_font.pointSize() > 0) {
        list_font.setPointSize(list_font.pointSize() + 2);
    }
    list->setFont(list_font);
    theme::window_sheet(
        list,
        QStringLiteral("QListView { color: #3498db; background-color: black; border: 2px sunken #1e1e1e; "
                       "outline: 0; selection-color: lightgreen; selection-background-color: #272727; }"
                       "QListView:focus { border-color: #3498db; }"));
    const QFontMetrics list_metrics(list_font);
    const int scroll_extent = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Room for 100 digits by 10 lines, plus the scroll bars that are always shown and 8 pixels for
    // the border. With digits 8 pixels wide, lines of 16 and a 15-pixel scroll bar that is 823 by
    // 183.
    list->setFixedSize(list_metrics.horizontalAdvance(QLatin1Char('0')) * 100 + scroll_extent + 8,
                       list_metrics.lineSpacing() * 10 + scroll_extent + 8);
    // Makes the list emit customContextMenuRequested instead of handling the click itself;
    // build_popup() connects that signal to the menu.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->addWidget(list, 0, 0);
    // The selection follows the job the user chose, not its row: when the list is refilled (another
    // copy of the program changed the queue) the same job is chosen again, or none when it left.
    connect(jobs, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { chosen_before_refill = selected_id(); });
    // Connected after setModel(), and slots run in the order of connection, so the view and its
    // selection model have already handled the reset when this one selects the job again.
    // Connected earlier, its choice would be wiped.
    connect(jobs, &QAbstractItemModel::modelReset, this, [this] {
        // Takes the remembered id and sets it back to 0, the value for "nothing chosen", so an old
        // choice can't return at a later refill.
        const quint64 chosen = std::exchange(chosen_before_refill, 0);
        const int row = chosen == 0 ? -1 : jobs->row_of(chosen);
        if (row < 0) {
            // Drops the current index along with the selection, so no row keeps the focus of a job
            // that has left.
            list->selectionModel()->clear();
            return;
        }
        list->selectionModel()->setCurrentIndex(jobs->index(row), QItemSelectionModel::ClearAndSelect);
    });

    auto* buttons = new QVBoxLayout();
    buttons->setSpacing(6);
    delete_selected_btn = new HoverButton(tr("Delete Selected"), this);
    delete_all_btn = new HoverButton(tr("Delete All"), this);
    start_selected_btn = new HoverButton(tr("Start Selected Job"), this);
    start_all_btn = new HoverButton(tr("Start All Jobs"), this);
    buttons->addWidget(delete_selected_btn);
    buttons->addWidget(delete_all_btn);
    // Takes up the spare height, which keeps the delete buttons at the top and the start buttons
    // at the bottom.
    buttons->addStretch(1);
    buttons->addWidget(start_selected_btn);
    buttons->addWidget(start_all_btn);
    grid->addLayout(buttons, 0, 1);
    connect(delete_selected_btn, &QPushButton::clicked, this, &JobManagerWindow::delete_selected);
    connect(delete_all_btn, &QPushButton::clicked, this, &JobManagerWindow::delete_all);
    connect(start_selected_btn, &QPushButton::clicked, this,
            &JobManagerWindow::start_job_window_encode_single);
    connect(start_all_btn, &QPushButton::clicked, this, &JobManagerWindow::start_job_window_encode_list);
    keyboard::delete_key(list, [this] { delete_selected(); });

    // The drawer: closed (hidden) until a run starts. Its blocks stand in a scrolled column, so a
    // run of many jobs at once keeps the window on the screen.
    progress_box = manager_frame(tr(" Encoding Progress "), this, false);
    auto* progress_layout = new QGridLayout(progress_box);
    progress_layout->setContentsMargins(6, 4, 6, 6);
    blocks_area = new QScrollArea(progress_box);
    blocks_area->setObjectName(QStringLiteral("job_blocks"));
    blocks_area->setFrameShape(QFrame::NoFrame);
    blocks_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    blocks_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The holder follows the width of the viewport, which is why the horizontal scroll bar can be
    // switched off.
    blocks_area->setWidgetResizable(true);
    auto* holder = new QWidget(blocks_area);
    holder->setObjectName(QStringLiteral("job_blocks_holder"));
    blocks_layout = new QVBoxLayout(holder);
    blocks_layout->setContentsMargins(0, 0, 0, 0);
    blocks_layout->setSpacing(8);
    blocks_area->setWidget(holder);
    // Neither the viewport nor the holder paints a background, so the frame's own shows through
    // behind the blocks.
    blocks_area->viewport()->setAutoFillBackground(false);
    holder->setAutoFillBackground(false);
    progress_layout->addWidget(blocks_area, 0, 0);
    // A list run's time left for all its jobs, under the blocks' own figures.
    queue_estimate = new QLabel(progress_box);
    queue_estimate->setObjectName(QLatin1String(theme::kEstimate));
    queue_estimate->setAccessibleDescription(tr("Time left for all jobs"));
    queue_estimate->setFont(QApplication::font());
    queue_estimate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    progress_layout->addWidget(queue_estimate, 1, 0);
    queue_estimate->hide();
    // Creates the first block now: blocks.first() is used a few lines below and must not meet an
    // empty list.
    block(0);
    grid->addWidget(progress_box, 1, 0);

    options_box = manager_frame(tr(" Options "), this, true);
    options_grid = new QGridLayout(options_box);
    options_grid->setContentsMargins(6, 4, 6, 6);
    options_grid->setSpacing(6);
    grid->addWidget(options_box, 1, 1, Qt::AlignTop);
    options_grid->addWidget(blocks.first()->controls(), 0, 0);
    progress_box->hide();
    options_box->hide();
    set_text_lines(0);

    drawer_timer = new QTimer(this);
    // The drawer moves one text line every 1/60 s.
    drawer_timer->setInterval(17);
    connect(drawer_timer, &QTimer::timeout, this, &JobManagerWindow::drawer_step);

    build_popup();
}

void JobManagerWindow::build_popup() {
    popup = new QMenu(list);
    popup->setAccessibleName(tr("Jobs"));
    popup->setTearOffEnabled(false);
    QAction* remove_one = popup->addAction(tr("Delete Selection"));
    QAction* remove_all = popup->addAction(tr("Delete All"));
    popup->addSeparator();
    // The two start entries are kept as members because set_start_actions_enabled() switches them
    // together with the buttons; the delete entries are not switched there.
    popup_start_selected = popup->addAction(tr("Start Selected Job"));
    popup_start_all = popup->addAction(tr("Start All Jobs"));
    keyboard::give_access_keys(popup);
    connect(remove_one, &QAction::triggered, this, &JobManagerWindow::delete_selected);
    connect(remove_all, &QAction::triggered, this, &JobManagerWindow::delete_all);
    connect(popup_start_selected, &QAction::triggered, this,
            &JobManagerWindow::start_job_window_encode_single);
    connect(popup_start_all, &QAction::triggered, this, &JobManagerWindow::start_job_window_encode_list);
    // For a scrolling view the point is given in viewport coordinates, so it is mapped through the
    // viewport and not the list, whose border would shift the menu.
    connect(list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup->popup(list->viewport()->mapToGlobal(at)); });
}

// Uses the saved position only when the config's flag is "yes" and the text can be parsed; in
// every other case it falls through to the default placement.
void JobManagerWindow::place() {
    const SettingsService& settings = shell.services().settings;
    const IniDocument config = settings.read_file(IniFile::Config);
    const QString flag = value_in(config, keys::window_flag(kJobWindowFlag));
    const QString stored = value_in(config, keys::window_position(kJobWindowFlag));
    if (flag == QLatin1String("yes") && !stored.isEmpty()) {
        if (const std::optional<QPoint> corner = stored_position(stored)) {
            move(*corner);
            return;
        }
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The assumed size stands in when there is no primary screen. On 1920 by 1080 the corner lands
    // at x = 960 - 534 = 426 and y = 360 - 138 = 222.
    const QSize screen_size = screen ? screen->size() : QSize(1920, 1080);
    move(static_cast<int>(screen_size.width() / 2.0 - kDefaultWidth / 2.0),
         static_cast<int>(screen_size.height() / 3.0 - kDefaultHeight / 2.0));
}

// pos() includes the window frame, as move() does in place(), so the window returns to the same
// spot and doesn't creep by the height of its title bar.
void JobManagerWindow::save_position() {
    const QString position = position_text(pos());
    const Setting<QString> flag = keys::window_flag(kJobWindowFlag);
    const Setting<QString> place = keys::window_position(kJobWindowFlag);
    // Like every window position, a lost one must never stop the window closing.
    static_cast<void>(shell.services().settings.update(IniFile::Config, [&](IniDocument& document) {
        // Tested on the document handed to the update, not on an earlier read. It is left
        // untouched when the flag is not "yes" or the position has not changed.
        if (value_in(document, flag) == QLatin1String("yes") && value_in(document, place) != position) {
            document.set(place.section, place.key, position);
        }
    }));
}

void JobManagerWindow::update_title() {
    // The batch window's job builder writes its own count ("Parsing - 3 of 40") meanwhile.
    if (windowTitle().section(QLatin1Char(' '), 0, 0) == QLatin1String("Parsing")) {
        // Only the first word is compared, so the title is left alone for as long as it begins
        // with "Parsing", whatever the counts after it.
        return;
    }
    const QString title = tr("Job Manager - (%1)").arg(jobs->rowCount());
    // This runs ten times a second, so the title is set only when its text differs.
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
}

// Words the message for one of three outcomes, tested in this order: the listed jobs were saved in
// the file's place, some jobs were recovered, or nothing was.
void JobManagerWindow::store_kept_aside(const StoreSetAside& aside) {
    const QString kept = QDir::toNativeSeparators(aside.kept_path);
    const QString store = QDir::toNativeSeparators(jobs->store().path());
    QString message;
    if (aside.kept_shown_list) {
        message = tr("The job list %1 could not be read any more (%2).\n\nThe unreadable file was kept "
                     "as:\n%3\n\n"
                     "The jobs listed in the Job Manager were saved in its place.")
                      .arg(store, aside.reason, kept);
    } else if (aside.recovered > 0) {
        // One job and several have separate sentences, so each can be translated whole. With 3
        // jobs and 1 byte the message ends "3 jobs could still be read whole from it and are
        // listed again; 1 byte of it could not be read."
        const QString recovered =
            aside.recovered == 1
                ? tr("1 job could still be read whole from it and is listed again")
                : tr("%1 jobs could still be read whole from it and are listed again").arg(aside.recovered);
        const QString unread = aside.unread_bytes == 1
                                   ? tr("1 byte of it could not be read")
                                   : tr("%1 bytes of it could not be read").arg(aside.unread_bytes);
        // The values go in with a single arg() call, which replaces the markers in one pass. In
        // chained calls, a path containing "%1" would itself be taken for a marker.
        message = tr("The job list %1 could not be read (%2).\n\nThe unreadable file was kept as:\n%3\n\n"
                     "%4; %5.")
                      .arg(store, aside.reason, kept, recovered, unread);
    } else {
        message = tr("The job list %1 could not be read (%2).\n\nThe unreadable file was kept as:\n%3\n\n"
                     "The Job Manager starts with an empty list.")
                      .arg(store, aside.reason, kept);
    }
    if (isVisible()) {
        shell.services().dialogs.show_error(this, tr("Error"), message);
    } else {
        // Before the window is shown the text waits for after_show(). There is room for one
        // message, so a later one replaces it.
        kept_aside_message = message;
    }
}

void JobManagerWindow::after_show() {
    if (!kept_aside_message.isEmpty()) {
        const QString message = kept_aside_message;
        // Emptied before the box opens, so another call can't show the same message twice.
        kept_aside_message.clear();
        shell.services().dialogs.show_error(this, tr("Error"), message);
    }
}

// Returns 0 when nothing is selected, which callers must treat as "no job". The row is checked
// against the queue's count before at() is asked for it.
quint64 JobManagerWindow::selected_id() const {
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    if (selected.isEmpty() || selected.first().row() >= jobs->count()) {
        return 0;
    }
    return jobs->at(selected.first().row()).id;
}

// Switches both ways of starting a run together, so the menu can't offer what the buttons refuse.
void JobManagerWindow::set_start_actions_enabled(bool enabled) {
    for (QPushButton* button :
         {static_cast<QPushButton*>(start_selected_btn), static_cast<QPushButton*>(start_all_btn)}) {
        button->setEnabled(enabled);
    }
    popup_start_selected->setEnabled(enabled);
    popup_start_all->setEnabled(enabled);
}

void JobManagerWindow::scroll_list_to_top() {
    list->scrollToTop();
    // scrollToTop() moves only vertically; long lines may have been scrolled sideways as well.
    list->horizontalScrollBar()->setValue(0);
}

void JobManagerWindow::setVisible(bool visible) {
    // A window on its way out stays hidden when the other windows are shown again.
    if (destroying && visible) {
        // Only showing is refused; a request to hide still reaches QWidget.
        return;
    }
    QWidget::setVisible(visible);
}

}  // namespace sonabrel
