#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "appointments/AppointmentStatus.h"
#include "components/DayView.h"
#include "control/ctlScheduler.h"
#include "frontdesk/DateBridge.h"
#include "frontdesk/FrontDeskHost.h"
#include "frontdesk/PracticeDatabase.h"
#include "headless/HeadlessPlatform.h"
#include "ui/Menu.h"
#include "vb/Convert.h"

namespace ebron::frontdesk::test {

/// A front desk without a screen: the control on the headless platform, answered by the host
/// over a practice database, with scripted dialogs; and the receptionist's gestures on it.
class FrontDesk {
  public:
    /// An appointment as the schedule shows it.
    struct Shown {
        QString id;
        QString recurrence;
        QString patient;
        QDateTime start;
        QDateTime end;
        QString status;
        QString description;
    };

    FrontDesk(PracticeDatabase& db, QDate today, QTime now = QTime(7, 45)) : db_(db) {
        platform.setToday(DateBridge::toVb(today));
        control = std::make_unique<control::ctlScheduler>(platform);
        host = std::make_unique<FrontDeskHost>(*control, db, dialogs);
        const QDateTime clock(today, now);
        host->setClock([clock] { return clock; });
    }
    ~FrontDesk() {
        host.reset();
        control.reset();
    }

    void start() {
        host->start(1400, 900);
        settle();
    }
    /// Lets the event loop run what the host queued after the last event.
    static void settle() { QCoreApplication::processEvents(); }

    components::DayView& day(int slot) { return *control->GetDayView(std::to_string(slot)); }
    QDate dateOf(int slot) { return DateBridge::dateOf(day(slot).currentDate()); }
    vb::DateTime at(int slot, QTime t) { return DateBridge::toVb(QDateTime(dateOf(slot), t)); }
    QString get(const std::string& name) {
        return QString::fromStdString(vb::cstr(control->get(name)));
    }
    bool enabled() { return control->get("UserControlEnabled").boolean(); }

    /// Scrolls the slot so that the time shows, and returns the pixel centre of its row.
    std::pair<int, int> pointOf(int slot, QTime t) {
        day(slot).userScroll(at(slot, t.addSecs(-3600)));
        const auto p = day(slot).pointOfTime(at(slot, t));
        EXPECT_TRUE(p) << "no row for " << t.toString().toStdString();
        return p.value_or(std::pair<int, int>{0, 0});
    }
    std::pair<int, int> pointOfAppointment(int slot, std::int32_t key) {
        const auto a = day(slot).appointmentSet().find(key);
        EXPECT_TRUE(a) << "no appointment " << key;
        if (!a) return {0, 0};
        day(slot).userScroll(a->startDateTime().addMinutes(-60));
        return day(slot).pointOfAppointment(key).value_or(std::pair<int, int>{0, 0});
    }

    /// A right click on empty time, then a choice in the menu it opened.
    bool chooseAtTime(int slot, QTime t, std::string_view item, int index = -1) {
        const auto [x, y] = pointOf(slot, t);
        platform.closeMenu();
        day(slot).userClick(2, 0, x, y);
        return choose("mnuRightClickScheduler", item, index);
    }
    /// A right click on an appointment, then a choice in the appointment menu.
    bool chooseOnAppointment(int slot, std::int32_t key, std::string_view item) {
        const auto [x, y] = pointOfAppointment(slot, key);
        platform.closeMenu();
        day(slot).userClick(2, 0, x, y);
        return choose("mnuRightClickSchedulerApp", item);
    }
    bool choose(std::string_view menu, std::string_view item, int index = -1) {
        ui::PopupMenu* open = platform.openMenu();
        EXPECT_TRUE(open && open->name() == menu) << "menu " << menu << " did not open";
        if (!open || open->name() != menu) return false;
        ui::MenuItem* chosen = open->find(item, index);
        EXPECT_TRUE(chosen) << "no item " << item;
        const bool done = chosen && open->userChoose(*chosen);
        platform.closeMenu();
        settle();
        return done;
    }
    /// The receptionist books the patient at a time with "Schedule Patient".
    bool book(int slot, QTime t, qint64 patientId,
              std::string_view item = "mnoSchedulePatientGeneral", int index = -1) {
        host->loadPatient(patientId);
        day(slot).userSelectTimeSlots(at(slot, t), 1);
        return chooseAtTime(slot, t, item, index);
    }
    /// Selects an appointment and double-clicks it, which loads its details.
    void open(int slot, std::int32_t key) {
        const auto [x, y] = pointOfAppointment(slot, key);
        day(slot).userSelectAppointment(key);
        day(slot).userDoubleClick(1, 0, x, y);
        settle();
    }
    bool click(std::string_view button) {
        const bool done = control->widgets().button(button).userClick();
        settle();
        return done;
    }

    /// The key of the appointment the schedule shows with that ID.
    std::int32_t keyOf(int slot, qint64 id) { return keyOf(*control, slot, id); }
    static std::int32_t keyOf(control::ctlScheduler& scheduler, int slot, qint64 id) {
        for (const auto& a : scheduler.GetDayView(std::to_string(slot))->appointmentSet().items()) {
            if (QString::fromStdString(a->tag()).section(QLatin1Char('~'), 0, 0) ==
                QString::number(id))
                return a->key();
        }
        ADD_FAILURE() << "appointment " << id << " is not on schedule " << slot;
        return 0;
    }

    std::vector<Shown> shown(int slot) { return shown(*control, slot); }
    void expectScreenIsDatabase() { expectScreenIsDatabase(*control, db_, host->showsCancelled()); }

    static std::vector<Shown> shown(control::ctlScheduler& scheduler, int slot) {
        std::vector<Shown> all;
        for (const auto& a : scheduler.GetDayView(std::to_string(slot))->appointmentSet().items()) {
            const QString tag = QString::fromStdString(a->tag());
            all.push_back({tag.section(QLatin1Char('~'), 0, 0), tag.section(QLatin1Char('~'), 1, 1),
                           tag.section(QLatin1Char('~'), 2, 2),
                           DateBridge::toQt(a->startDateTime()), DateBridge::toQt(a->endDateTime()),
                           QString::fromStdString(scheduler.status().GetStatus(a)),
                           QString::fromStdString(a->description())});
        }
        return all;
    }

    /// Every slot that shows a resource shows exactly the stored appointments of its resource
    /// and date: each once, with its stored times, status, patient and series; cancelled ones
    /// may be left off unless all are displayed.
    static void expectScreenIsDatabase(control::ctlScheduler& scheduler, PracticeDatabase& db,
                                       bool showsCancelled) {
        for (int slot = 1; slot <= 10; ++slot) {
            const std::string number = std::to_string(slot);
            const QString resource =
                QString::fromStdString(vb::cstr(scheduler.get("Resource" + number + "Value")));
            if (resource.isEmpty()) continue;
            SCOPED_TRACE("schedule " + number);
            const QDate date = DateBridge::dateOf(scheduler.GetDayView(number)->currentDate());
            std::map<QString, Shown> onScreen;
            for (const Shown& s : shown(scheduler, slot)) {
                EXPECT_TRUE(onScreen.emplace(s.id, s).second) << "twice: " << s.id.toStdString();
            }
            for (const Appointment& a : db.appointments(resource.toLongLong(), date)) {
                const auto found = onScreen.find(QString::number(a.id));
                if (found == onScreen.end()) {
                    EXPECT_TRUE(a.status == AppointmentStatus::Cancelled && !showsCancelled)
                        << "appointment " << a.id << " is not on the screen";
                    continue;
                }
                const Shown& s = found->second;
                EXPECT_EQ(s.start, a.start) << a.id;
                EXPECT_EQ(s.end, a.end) << a.id;
                EXPECT_EQ(s.status, statusName(a.status)) << a.id;
                EXPECT_EQ(s.patient, QString::number(a.patientId)) << a.id;
                EXPECT_EQ(s.recurrence,
                          a.recurrenceId ? QString::number(*a.recurrenceId) : QString())
                    << a.id;
                onScreen.erase(found);
            }
            for (const auto& [id, s] : onScreen) {
                ADD_FAILURE() << "on the screen but not stored: " << id.toStdString();
            }
        }
    }

    headless::HeadlessPlatform platform;
    ScriptedDialogs dialogs;
    std::unique_ptr<control::ctlScheduler> control;
    std::unique_ptr<FrontDeskHost> host;

  private:
    PracticeDatabase& db_;
};

}  // namespace ebron::frontdesk::test
