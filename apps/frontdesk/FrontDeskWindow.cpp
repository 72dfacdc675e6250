/*
 * Builds the front desk's main window around the scheduler control and keeps a status line of the
 * day's numbers. Menu entries and tool bar buttons share actions that take one of several routes:
 * a published handler of the control through run(), the click callback of one of the control's own
 * menu items, or a direct call on the host or the control. The control raises its requests to the
 * host, which answers them from the practice database and the dialogs. The constructor only wires
 * these parts together; start() must follow to configure the control and start the status timer.
 */
#include "frontdesk/FrontDeskWindow.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <map>

#include "appointments/AppointmentPlacement.h"
#include "appointments/AppointmentStatus.h"
#include "components/DayView.h"
#include "control/ControlWidgets.h"
#include "control/ctlScheduler.h"
#include "frontdesk/DateBridge.h"
#include "frontdesk/FrontDeskHost.h"
#include "frontdesk/PracticeDatabase.h"
#include "frontdesk/PrintRenderer.h"
#include "frontdesk/QtFrontDeskDialogs.h"
#include "qt/SchedulerWidget.h"
#include "ui/Menu.h"
#include "vb/VbError.h"

namespace ebron::frontdesk {

FrontDeskWindow::FrontDeskWindow(PracticeDatabase& db, QWidget* parent)
    : QMainWindow(parent), db_(db) {
    setObjectName(QStringLiteral("frontDesk"));
    setWindowTitle(QStringLiteral("%1 \u2014 Front Desk")
                       .arg(QString::fromLatin1(PrintRenderer::practiceName)));
    scheduler_ = new qt::SchedulerWidget(this);
    setCentralWidget(scheduler_);
    dialogs_ = std::make_unique<QtFrontDeskDialogs>(*this, *scheduler_, db_);
    // The host keeps references to the control and the dialogs, so both must exist before it is
    // made. From here on it is the control's event sink.
    host_ = std::make_unique<FrontDeskHost>(scheduler_->control(), db_, *dialogs_);

    dayStatus_ = new QLabel(this);
    databaseStatus_ = new QLabel(QFileInfo(db_.path()).fileName(), this);
    databaseStatus_->setToolTip(db_.path());
    statusBar()->addWidget(dayStatus_, 1);
    statusBar()->addPermanentWidget(databaseStatus_);
    statusTimer_ = new QTimer(this);
    // Ten seconds, in milliseconds. The timer stays idle until start(), so nothing is counted
    // before the control is configured.
    statusTimer_->setInterval(10000);
    connect(statusTimer_, &QTimer::timeout, this, &FrontDeskWindow::updateStatus);
    buildMenus();
}

// The reset comes first because the host refers to the dialogs, which go with the other members
// after this body, and to the control inside the scheduler widget, which as a child of the window
// is deleted later still, by the base class.
FrontDeskWindow::~FrontDeskWindow() {
    // The host answers the control until the control's widget goes.
    host_.reset();
}

// Calls the handler by its name. A VbError ends here as a warning with its number and description
// instead of leaving through the Qt event loop; other exceptions pass on.
void FrontDeskWindow::run(const char* handler) {
    try {
        scheduler_->control().call(handler);
    } catch (const vb::VbError& e) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Error %1: %2")
                                 .arg(e.number())
                                 .arg(QString::fromStdString(e.description())));
    }
    // Runs after a failure too, since a handler may have changed appointments before it raised its
    // error.
    updateStatus();
}

void FrontDeskWindow::buildMenus() {
    control::ctlScheduler& control = scheduler_->control();
    // Makes an action that looks up the control's menu item at each click, not while the menus are
    // built, so a callback set or replaced later is the one used. A missing item or an empty
    // callback makes the click do nothing. The name is kept as a bare pointer and must therefore
    // be a string literal. Unlike run(), this route does not refresh the status line, which then
    // waits for the timer.
    const auto item = [&control](const char* name) {
        return [&control, name] {
            if (ui::MenuItem* m = control.widgets().menuItem(name); m && m->onClick) m->onClick();
        };
    };
    // Adds one entry to a menu and, unless bar is null, the same QAction to the tool bar, so that
    // text, shortcut and enabled state stay common to both. The menu owns the action.
    const auto add = [this](QMenu* menu, QToolBar* bar, const QString& text,
                            const QKeySequence& keys, std::function<void()> action) {
        QAction* a = menu->addAction(text);
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, [action = std::move(action)] { action(); });
        if (bar) bar->addAction(a);
        return a;
    };
    QToolBar* bar = addToolBar(QStringLiteral("Front Desk"));
    bar->setObjectName(QStringLiteral("tools"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, nullptr, QStringLiteral("Print &Schedule"), QKeySequence::Print,
        [this] { run("mnoPrint_Click"); });
    add(file, nullptr, QStringLiteral("Print Day's &Superbills"), {},
        item("mnoPrintDaySuperbills"));
    add(file, nullptr, QStringLiteral("Print Day's &Face Sheets"), {},
        item("mnoPrintDaysFacesheets"));
    file->addSeparator();
    add(file, nullptr, QStringLiteral("E&xit"), QKeySequence::Quit, [this] { close(); });

    QMenu* schedule = menuBar()->addMenu(QStringLiteral("&Schedule"));
    add(schedule, bar, QStringLiteral("Today"), QKeySequence(Qt::CTRL | Qt::Key_T),
        [this] { run("mnoShowToday_Click"); });
    add(schedule, bar, QStringLiteral("Next Available"), QKeySequence(Qt::CTRL | Qt::Key_N),
        [this] { run("NextAvailableClick"); });
    add(schedule, bar, QStringLiteral("Search Appointments"), {},
        [this] { run("mnoSearchAppointments_Click"); });
    add(schedule, bar, QStringLiteral("Week View"), QKeySequence(Qt::CTRL | Qt::Key_W),
        [this] { run("mnoWeekView_Click"); });
    schedule->addSeparator();
    // This entry calls the control's placement object directly, not through run(), so it has to
    // refresh the status line itself.
    add(schedule, nullptr, QStringLiteral("Display All Appointments"), {}, [this] {
        scheduler_->control().placement().mnoDisplayAll_Click();
        updateStatus();
    });
    add(schedule, bar, QStringLiteral("Refresh"), QKeySequence::Refresh,
        [this] { run("mnoRefreshAllSchedules_Click"); });
    bar->addSeparator();

    QMenu* patient = menuBar()->addMenu(QStringLiteral("&Patient"));
    add(patient, bar, QStringLiteral("Find Patient"), {},
        [this] { run("cmdPatientSearch_Click"); });
    add(patient, bar, QStringLiteral("Recall List"), {}, item("mnoRecallList"));
    add(patient, bar, QStringLiteral("Office Communication"), {},
        [this] { host_->DisplayTasking(); });
    add(patient, nullptr, QStringLiteral("Validate Patient"), {},
        [this] { run("cmdValidatePatient_Click"); });
    bar->addSeparator();
    add(patient, bar, QStringLiteral("Print Day"), {}, [this] { run("mnoPrint_Click"); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, nullptr, QStringLiteral("Template &Key"), {}, [this] { host_->DisplayLegend(); });
    add(help, nullptr, QStringLiteral("&About"), {}, [this] {
        QMessageBox::about(this, windowTitle(),
                           QStringLiteral("The front desk of %1, on the EbronScheduler control.\n\n"
                                          "Practice database: %2")
                               .arg(QString::fromLatin1(PrintRenderer::practiceName), db_.path()));
    });
}

void FrontDeskWindow::start() {
    // The size is read once, so the window should already have its intended size when start() is
    // called.
    const QSize size = scheduler_->size();
    host_->start(size.width(), size.height());
    // Switched on only after the host has given the control its first size; from then on the
    // widget passes its own size changes on.
    scheduler_->setResizesControl(true);
    statusTimer_->start();
    updateStatus();
}

// Scores the appointments on the visible day views from 0 to 3, selects the best one and loads it.
// A score of 3 cannot be beaten, so it ends both loops.
bool FrontDeskWindow::openPatientAtTheDesk() {
    control::ctlScheduler& control = scheduler_->control();
    components::DayView* chosenDay = nullptr;
    components::AppointmentRef chosen;
    int best = 0;
    for (int slot = 1; slot <= 10 && best < 3; ++slot) {
        components::DayView& day = *control.GetDayView(std::to_string(slot));
        if (!day.visible()) continue;
        for (const components::AppointmentRef& a : day.appointmentSet().items()) {
            // The tag starts with the appointment's id, the place HostStrings::identity gives it:
            // "412~~77" yields 412. Text that is no number yields 0, and an id without a stored
            // appointment is passed over.
            const QString id = QString::fromStdString(a->tag()).section(QLatin1Char('~'), 0, 0);
            const std::optional<Appointment> stored = db_.appointment(id.toLongLong());
            if (!stored) continue;
            // A patient with an RHC date would stop at its notice.
            const std::optional<Patient> p = db_.patient(stored->patientId);
            if (!p || p->rhcDate.isValid()) continue;
            // Who has just checked in, better with a reason for the visit, else anyone.
            const int score = (stored->status == AppointmentStatus::CheckedIn ? 2 : 0) +
                              (stored->chiefComplaint.isEmpty() ? 0 : 1);
            // The test for no choice yet lets a score of 0 win when nothing better turns up. The
            // strict comparison keeps the first of equals, in slot order.
            if (!chosen || score > best) {
                best = score;
                chosen = a;
                chosenDay = &day;
            }
            if (best == 3) break;
        }
    }
    // The selection must succeed before the load, because cmdLoad_Click is given no appointment
    // and works on the control's current one.
    if (!chosen || !chosenDay->userSelectAppointment(chosen->key())) return false;
    run("cmdLoad_Click");
    return true;
}

// Counts from the database, not from the screen, and for the computer's current date, whichever
// day the schedule shows. The total includes no-shows and cancelled appointments.
void FrontDeskWindow::updateStatus() {
    const QDate today = QDate::currentDate();
    try {
        int total = 0;
        std::map<AppointmentStatus, int> counts;
        for (const Resource& r : db_.resources()) {
            for (const Appointment& a : db_.appointments(r.id, today)) {
                ++total;
                ++counts[a.status];
            }
        }
        // A fixed locale keeps the day and month names in English, like the rest of the line,
        // whatever the system's language.
        static const QLocale english(QLocale::English, QLocale::UnitedStates);
        dayStatus_->setText(
            QStringLiteral("%1:  %2 appointments  \u00b7  %3 checked in  \u00b7  %4 seen  \u00b7  "
                           "%5 still to come  \u00b7  %6 no-shows  \u00b7  %7 cancelled")
                .arg(english.toString(today, QStringLiteral("dddd, MMMM d")))
                .arg(total)
                .arg(counts[AppointmentStatus::CheckedIn])
                .arg(counts[AppointmentStatus::CheckedOut])
                .arg(counts[AppointmentStatus::Scheduled] + counts[AppointmentStatus::Confirmed])
                .arg(counts[AppointmentStatus::NoShow])
                .arg(counts[AppointmentStatus::Cancelled]));
    } catch (const DatabaseError& e) {
        // The message goes into the status line, not into a box, because the timer would raise a
        // new box every ten seconds while the database fails.
        dayStatus_->setText(e.message());
    }
}

}  // namespace ebron::frontdesk
