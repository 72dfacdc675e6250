// The front desk in its window under the offscreen platform, driven with the mouse as a
// receptionist drives it: find a patient, book, move, check in and print the day. The printed
// schedule is read back with pdftotext.

#include "frontdesk/FrontDeskWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "FrontDesk.h"
#include "components/MonthCalendar.h"
#include "control/ControlWidgets.h"
#include "frontdesk/FrontDeskHost.h"
#include "frontdesk/NextAvailableFinder.h"
#include "frontdesk/QtFrontDeskDialogs.h"
#include "frontdesk/SamplePractice.h"
#include "frontdesk/SearchDialog.h"
#include "qt/SchedulerWidget.h"

namespace ebron::frontdesk::test {
namespace {

using ::testing::HasSubstr;

// Polls the event loop's state until `step` has done its part; gives up (and closes any popup)
// after a while, so that a menu that never opens fails the test instead of hanging it.
void whenReady(std::function<bool()> step) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step, tries] {
        if (step()) {
            timer->deleteLater();
        } else if (++*tries > 1000) {
            ADD_FAILURE() << "the popup menu never showed what was looked for";
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            timer->deleteLater();
        }
    });
    timer->start();
}

QAction* actionNamed(QMenu& menu, const QString& name) {
    for (QAction* a : menu.actions()) {
        if (a->objectName() == name) return a;
    }
    return nullptr;
}

// Chooses an item in the popup menu that is about to open, through a submenu if named.
void chooseInNextMenu(const QString& item, const QString& submenu = QString()) {
    auto opened = std::make_shared<bool>(submenu.isEmpty());
    whenReady([item, submenu, opened] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup) return false;
        if (!*opened) {
            QAction* sub = actionNamed(*popup, submenu);
            if (!sub) return false;
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(sub).center());
            *opened = true;
            return false;
        }
        QAction* chosen = actionNamed(*popup, item);
        if (!chosen) return false;
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(chosen).center());
        return true;
    });
}

void dragTo(QWidget* widget, QPoint local) {
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(widget->mapToGlobal(local)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

QString pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class FrontDeskWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<PracticeDatabase>(dir.filePath(QStringLiteral("practice.sqlite")));
        SamplePractice(QDate::currentDate()).seed(*db);
        window = std::make_unique<FrontDeskWindow>(*db);
        window->dialogs().setPrintDirectory(dir.filePath(QStringLiteral("printed")));
        window->resize(1600, 960);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->start();
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        db.reset();
    }

    control::ctlScheduler& control() { return window->scheduler().control(); }
    components::DayView& day(int slot) { return *control().GetDayView(std::to_string(slot)); }
    QWidget* dayWidget(int slot) { return window->scheduler().view("dvwResource", slot - 1); }
    /// Scrolls the slot so that its day shows from an hour before `t`.
    void showFrom(int slot, const QDateTime& t) {
        day(slot).userScroll(DateBridge::toVb(t.addSecs(-3600)));
        QApplication::processEvents();
    }
    QPoint pointAt(int slot, const QDateTime& t) {
        const auto p = day(slot).pointOfTime(DateBridge::toVb(t));
        EXPECT_TRUE(p) << t.toString().toStdString() << " is not in view";
        return p ? QPoint(p->first, p->second) : QPoint();
    }
    QPoint pointOfAppointment(int slot, std::int32_t key) {
        const auto p = day(slot).pointOfAppointment(key);
        EXPECT_TRUE(p);
        return p ? QPoint(p->first, p->second) : QPoint();
    }
    std::int32_t keyOf(int slot, qint64 id) { return FrontDesk::keyOf(control(), slot, id); }
    /// The first time from `from` on that day when the resource is free for 15 minutes.
    std::optional<QDateTime> freeTime(qint64 resource, const QDateTime& from) {
        const auto found = NextAvailableFinder(*db).find(resource, from, 15, 15, 1);
        if (found && found->date() == from.date()) return found;
        return std::nullopt;
    }

    QTemporaryDir dir;
    std::unique_ptr<PracticeDatabase> db;
    std::unique_ptr<FrontDeskWindow> window;
};

TEST_F(FrontDeskWindowTest, BookMoveCheckInAndPrintTheDay) {
    // A weekday after today on which the first schedule's provider has two free times, half an
    // hour to five hours apart.
    const qint64 resource = std::stoll(control().get("Resource1Value").string());
    QDate date;
    QDateTime at;
    QDateTime later;
    for (QDate d = QDate::currentDate().addDays(1); !date.isValid(); d = d.addDays(1)) {
        ASSERT_LT(d, QDate::currentDate().addDays(15)) << "no free time in two weeks";
        if (d.dayOfWeek() > 5) continue;
        const auto first = freeTime(resource, QDateTime(d, QTime(8, 0)));
        const auto second = first ? freeTime(resource, first->addSecs(30 * 60)) : std::nullopt;
        // Both in view together for the drag.
        if (!second || first->secsTo(*second) > 5 * 3600) continue;
        date = d;
        at = *first;
        later = *second;
    }
    // A click in the first schedule makes it the one the calendar moves.
    QTest::mouseClick(dayWidget(1), Qt::LeftButton, {}, QPoint(120, 200));
    ASSERT_EQ(control().get("ResourceNumber").string(), "1");
    ASSERT_TRUE(control().widgets().calCalendar->userPick(DateBridge::toVb(date)));
    QApplication::processEvents();
    ASSERT_EQ(DateBridge::dateOf(day(1).currentDate()), date);

    // Find the patient with the panel's search button.
    const Patient patient = *db->patient(1001);
    window->dialogs().setBeforeDialog([&](QWidget& dialog) {
        auto* search = qobject_cast<SearchDialog*>(&dialog);
        ASSERT_TRUE(search);
        QTimer::singleShot(0, search, [search, &patient] {
            search->field()->setText(patient.chartNumber);
            QTest::keyClick(search->field(), Qt::Key_Return);
        });
    });
    QWidget* searchButton = window->scheduler().view("cmdPatientSearch");
    ASSERT_TRUE(searchButton);
    QTest::mouseClick(searchButton, Qt::LeftButton);
    window->dialogs().setBeforeDialog(nullptr);
    ASSERT_EQ(control().get("PatName").string(), patient.displayName().toStdString());

    // Book: select a free time, right-click it, Schedule Patient, General.
    QWidget* view = dayWidget(1);
    showFrom(1, at);
    const QPoint slotPoint = pointAt(1, at);
    QTest::mouseClick(view, Qt::LeftButton, {}, slotPoint);
    chooseInNextMenu(QStringLiteral("mnoSchedulePatientGeneral"),
                     QStringLiteral("mnoSchedulePatient"));
    QTest::mouseClick(view, Qt::RightButton, {}, slotPoint);
    QApplication::processEvents();
    std::vector<Appointment> mine;
    for (const Appointment& a : db->appointments(resource, date)) {
        if (a.patientId == patient.id) mine.push_back(a);
    }
    ASSERT_EQ(mine.size(), 1u);
    const qint64 booked = mine[0].id;
    EXPECT_EQ(mine[0].start, at);
    EXPECT_EQ(mine[0].end, at.addSecs(15 * 60));
    EXPECT_TRUE(control().get("UserControlEnabled").boolean());
    FrontDesk::expectScreenIsDatabase(control(), *db, false);

    // Move: drag it to the later free time; its top follows the pointer.
    const QPoint pressed = pointOfAppointment(1, keyOf(1, booked));
    const QPoint target(pressed.x(), pointAt(1, later).y() + pressed.y() - slotPoint.y());
    QTest::mousePress(view, Qt::LeftButton, {}, pressed);
    dragTo(view, pressed + QPoint(0, 12));
    dragTo(view, target);
    QTest::mouseRelease(view, Qt::LeftButton, {}, target);
    QApplication::processEvents();
    EXPECT_EQ(db->appointment(booked)->start, later);
    EXPECT_EQ(db->appointment(booked)->end, later.addSecs(15 * 60));
    EXPECT_EQ(db->appointment(booked)->resourceId, resource);
    FrontDesk::expectScreenIsDatabase(control(), *db, false);

    // Check in: right-click the appointment, Check In.
    showFrom(1, later);
    chooseInNextMenu(QStringLiteral("mnoCheckIn"));
    QTest::mouseClick(view, Qt::RightButton, {}, pointOfAppointment(1, keyOf(1, booked)));
    QApplication::processEvents();
    EXPECT_EQ(db->appointment(booked)->status, AppointmentStatus::CheckedIn);
    FrontDesk::expectScreenIsDatabase(control(), *db, false);

    // Print the day: right-click the time the move has freed, Print Schedule.
    showFrom(1, at);
    chooseInNextMenu(QStringLiteral("mnoPrint"));
    QTest::mouseClick(view, Qt::RightButton, {}, pointAt(1, at));
    QApplication::processEvents();
    ASSERT_EQ(window->dialogs().printedFiles().size(), 1);
    const QString pdf = window->dialogs().printedFiles()[0];
    EXPECT_TRUE(pdf.endsWith(QStringLiteral("-%1.pdf").arg(date.toString(Qt::ISODate))));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    file.close();
    // Keep a copy for a look at it.
    const QString keep = qEnvironmentVariable("EBRON_PRINT_COPY");
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }

    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext (poppler-utils) reads the printed schedule back";
    const std::string text = pdfText(pdf).toStdString();
    EXPECT_THAT(text, HasSubstr(db->resource(resource)->name.toStdString()));
    EXPECT_THAT(text, HasSubstr(patient.displayName().toStdString()));
    EXPECT_THAT(text, HasSubstr(patient.chartNumber.toStdString()));
    EXPECT_THAT(text, HasSubstr("Checked-In"));
    for (const Appointment& a : db->appointments(resource, date)) {
        if (a.status == AppointmentStatus::Cancelled) continue;
        EXPECT_THAT(text, HasSubstr(db->patient(a.patientId)->chartNumber.toStdString())) << a.id;
    }
}

}  // namespace
}  // namespace ebron::frontdesk::test
