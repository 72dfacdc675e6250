// FrontDeskHost's answers to the control's other requests: "Show Today", the next available
// time, refreshing, the patient panel, the week window, printing, series and the office's
// screens, each through the menus and buttons a receptionist uses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>

#include "HostFixture.h"
#include "control/ControlState.h"
#include "control/ControlWidgets.h"
#include "frontdesk/StatusPalette.h"

namespace ebron::frontdesk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using ScreensTest = HostFixture;

// Keeps the order of the visits, so comparing the result with a list of IDs checks the order of a
// print job as well as its content.
QStringList idsOf(const std::vector<Visit>& visits) {
    QStringList ids;
    for (const Visit& v : visits) ids << QString::number(v.appointment.id);
    return ids;
}

// Dates ---------------------------------------------------------------------------------------

TEST_F(ScreensTest, ShowTodayBringsEverySlotBackToTodayLoadedOneAfterAnother) {
    // Setting the property moves a slot as a change of its date would; the loading this queues
    // runs in settle. The slots go to different days, Wednesday and Friday, so that both have to
    // move back.
    desk->control->set("Resource1Date", vb::Variant(DateBridge::toVb(monday().addDays(2))));
    desk->control->set("Resource2Date", vb::Variant(DateBridge::toVb(monday().addDays(4))));
    desk->settle();
    ASSERT_EQ(desk->dateOf(1), monday().addDays(2));
    ASSERT_EQ(desk->dateOf(2), monday().addDays(4));
    // Wednesday has no appointments, so the two found on slot 1 at the end must come from a fresh
    // loading of Monday.
    ASSERT_TRUE(desk->shown(1).empty());

    ASSERT_TRUE(desk->chooseAtTime(1, t(15), "mnoShowToday"));
    EXPECT_EQ(desk->dateOf(1), monday());
    // Slot 2 moves only when the host's check after slot 1's loading carries the pass on.
    EXPECT_EQ(desk->dateOf(2), monday());
    // The flag stands for a pass still under way. Left set, it would let a later loading move
    // slots back to today again.
    EXPECT_FALSE(desk->control->state().showToday);
    EXPECT_EQ(desk->shown(1).size(), 2u);
    EXPECT_TRUE(desk->enabled());
    desk->expectScreenIsDatabase();
}

TEST_F(ScreensTest, NextAvailableGoesToTheFirstFreeTimeAndSelectsIt) {
    // The search starts from the host's clock and not from the time clicked: the click is at
    // 15:00, yet the answer is 9:30. It lies after 9:10 and clear of the appointment that starts
    // at 9:00.
    desk->host->setClock([] { return on(monday(), 9, 10); });
    ASSERT_TRUE(desk->chooseAtTime(1, t(15), "mnoFindNextAvailable"));
    EXPECT_EQ(desk->dateOf(1), monday());
    EXPECT_THAT(desk->day(1).selectedTimeSlots(), ElementsAre(desk->at(1, t(9, 30))));
    // "Schedule Patient" then books that time.
    desk->host->loadPatient(luis);
    ASSERT_TRUE(desk->chooseAtTime(1, t(9, 30), "mnoSchedulePatientGeneral"));
    const auto all = everything();
    // The new booking is found by its highest ID, so the test does not rely on the order in which
    // the appointments are listed. The size is asserted before newest is dereferenced, because
    // max_element on an empty range returns end().
    const auto newest = std::max_element(all.begin(), all.end(),
                                         [](const auto& a, const auto& b) { return a.id < b.id; });
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(newest->start, on(monday(), 9, 30));
    EXPECT_EQ(newest->patientId, luis);
    desk->expectScreenIsDatabase();
}

TEST_F(ScreensTest, NextAvailableKeepsOutOfLunchAndGoesOnToTheNextOpenDay) {
    // 12:05 falls in the lunch block, so the later rows up to 13:00 are passed over although no
    // appointment is in them.
    desk->host->setClock([] { return on(monday(), 12, 5); });
    ASSERT_TRUE(desk->chooseOnAppointment(1, desk->keyOf(1, first), "mnoFindNextAvailableApp"));
    EXPECT_THAT(desk->day(1).selectedTimeSlots(), ElementsAre(desk->at(1, t(13))));

    // At 16:50 the next 15-minute row would begin at 17:00, when the office day ends. The search
    // therefore goes on to Tuesday and takes its first open time, 8:00.
    desk->host->setClock([] { return on(monday(), 16, 50); });
    ASSERT_TRUE(desk->chooseAtTime(1, t(15), "mnoFindNextAvailable"));
    EXPECT_EQ(desk->dateOf(1), monday().addDays(1));
    EXPECT_THAT(desk->day(1).selectedTimeSlots(), ElementsAre(desk->at(1, t(8))));
    // The view is scrolled to start half an hour above the selected time, 7:30 for 8:00, so the
    // selection is not on the top row.
    EXPECT_EQ(DateBridge::toQt(desk->day(1).topIndex()).time(), t(7, 30));
    desk->expectScreenIsDatabase();
}

TEST_F(ScreensTest, RefreshLeavesCancelledAppointmentsOffAndDisplayAllShowsThem) {
    // The status is changed in the database behind the host's back, so the screen can learn of it
    // only through the refresh.
    db->setAppointmentStatus(second, AppointmentStatus::Cancelled);
    ASSERT_TRUE(desk->chooseAtTime(1, t(15), "mnoRefreshAllSchedules"));
    ASSERT_EQ(desk->shown(1).size(), 1u);
    EXPECT_EQ(desk->shown(1)[0].id, QString::number(first));
    desk->expectScreenIsDatabase();

    ASSERT_TRUE(desk->chooseAtTime(1, t(15), "mnoDisplayAll"));
    ASSERT_EQ(desk->shown(1).size(), 2u);
    EXPECT_EQ(desk->shown(1)[1].status, QStringLiteral("Cancelled"));
    // expectScreenIsDatabase reads this same setting: once it is true, a cancelled appointment
    // absent from the screen counts as a failure.
    EXPECT_TRUE(desk->host->showsCancelled());
    desk->expectScreenIsDatabase();
}

TEST_F(ScreensTest, AppointmentSearchGoesToTheChosenAppointment) {
    // Booked two days ahead, so the slot has to change its date before it can select the
    // appointment.
    const qint64 wednesday = db->bookAppointment(
        appointment(luis, on(monday().addDays(2), 14), on(monday().addDays(2), 14, 30)));
    desk->host->loadPatient(luis);
    // This is the scripted choice in the search dialog; searchedFor records the patient the host
    // passed to it.
    desk->dialogs.appointment = wednesday;
    ASSERT_TRUE(desk->chooseAtTime(1, t(15), "mnoSearchAppointments"));
    ASSERT_TRUE(desk->dialogs.searchedFor);
    EXPECT_EQ(desk->dialogs.searchedFor->id, luis);
    EXPECT_EQ(desk->dateOf(1), monday().addDays(2));
    const auto selected = desk->day(1).appointmentSet().getSelectedAppointment();
    ASSERT_TRUE(selected);
    // The tag is appointment ID, series ID and patient ID joined by tildes. Without a series the
    // middle part is empty, so appointment 3 of patient 2 would read 3~~2.
    EXPECT_EQ(selected->tag(), QStringLiteral("%1~~%2").arg(wednesday).arg(luis).toStdString());
    desk->expectScreenIsDatabase();
}

// The patient panel -----------------------------------------------------------------------------

TEST_F(ScreensTest, PatientSearchLoadsThePatientWithTheRhcNoticeAndPhoto) {
    Patient p;
    p.lastName = QStringLiteral("Ng");
    p.firstName = QStringLiteral("Ada");
    p.chartNumber = QStringLiteral("CH9");
    p.sex = QStringLiteral("F");
    p.dateOfBirth = QDate(1950, 1, 2);
    p.primaryInsurance = {QStringLiteral("Medicare"), true, 0};
    p.secondaryInsurance = {QStringLiteral("Medigap"), false, 0};
    p.balance60Cents = 1250;
    p.rhcDate = QDate(2024, 2, 20);
    p.photoId = QStringLiteral("PH00009");
    const qint64 ada = db->addPatient(p);
    desk->dialogs.patient = ada;
    // Earlier messages are dropped, so the count below covers just what this search raises.
    desk->platform.clearRecords();
    ASSERT_TRUE(desk->click("cmdPatientSearch"));

    EXPECT_EQ(desk->get("PatEID"), QString::number(ada));
    EXPECT_EQ(desk->get("PatName"), QStringLiteral("Ng, Ada"));
    EXPECT_EQ(desk->get("PatPriIns"), QStringLiteral("Medicare"));
    EXPECT_EQ(desk->get("PatSecIns"), QString());  // not active
    // Balances are stored in whole cents and shown with two decimals: 1250 becomes 12.50.
    EXPECT_EQ(desk->get("PatBalance60"), QStringLiteral("12.50"));
    ASSERT_EQ(desk->platform.messages().size(), 1u);
    EXPECT_EQ(desk->platform.messages()[0].text, "Ng, Ada has an RHC date of 02/20/2024");
    EXPECT_TRUE(desk->control->widgets().button("cmdPatientPhoto").visible());

    ASSERT_TRUE(desk->click("cmdPatientPhoto"));
    EXPECT_TRUE(desk->dialogs.photoShown);
    ASSERT_TRUE(desk->dialogs.photoOf);
    EXPECT_EQ(desk->dialogs.photoOf->id, ada);
    EXPECT_EQ(desk->dialogs.photo.imageId, QStringLiteral("PH00009"));
    // Going on to another button takes the photo down again.
    ASSERT_TRUE(desk->click("cmdCalendar"));
    EXPECT_FALSE(desk->dialogs.photoShown);
}

TEST_F(ScreensTest, PatientSetupStoresTheContactAndShowsIt) {
    desk->host->loadPatient(rosa);
    // The members are filled by position, so a change in their order would silently move values:
    // the fourth is checked below as the work extension and the last as the PCP.
    desk->dialogs.contact = PatientContact{QStringLiteral("(217) 555-0199"),
                                           QString(),
                                           QStringLiteral("(217) 555-0200"),
                                           QStringLiteral("12"),
                                           QString(),
                                           QString(),
                                           QStringLiteral("Hale, Ada MD")};
    ASSERT_TRUE(desk->click("cmdOpenPatient"));
    EXPECT_EQ(db->patient(rosa)->homePhone, QStringLiteral("(217) 555-0199"));
    EXPECT_EQ(db->patient(rosa)->workPhoneExt, QStringLiteral("12"));
    // The panel is checked as well as the database, since storing the contact does not by itself
    // change what the control displays.
    EXPECT_EQ(desk->get("PatHomePhone"), QStringLiteral("(217) 555-0199"));
    EXPECT_EQ(desk->get("PatPCP"), QStringLiteral("Hale, Ada MD"));
}

TEST_F(ScreensTest, QuickPayTakesThePaymentOffTheOldestBalanceFirst) {
    Patient p;
    p.lastName = QStringLiteral("Diaz");
    p.firstName = QStringLiteral("Ana");
    p.chartNumber = QStringLiteral("CH7");
    p.sex = QStringLiteral("F");
    p.balance30Cents = 4000;
    p.balance90Cents = 1500;
    const qint64 ana = db->addPatient(p);
    const qint64 visit =
        db->bookAppointment(appointment(ana, on(monday(), 15), on(monday(), 15, 15)));
    // The visit was booked straight into the database, so the slot must be reloaded before there
    // is an appointment to right-click.
    desk->host->RefreshAllSchedules();
    desk->settle();
    desk->host->loadPatient(ana);
    // The scripted answer leaves the appointment and the time of payment empty. The host fills
    // them in from the appointment clicked and from its own clock, as the checks on paid show.
    desk->dialogs.payment =
        Payment{0, 0, std::nullopt, 2500, PaymentMethod::Card, QStringLiteral("R-88"), QDateTime()};
    ASSERT_TRUE(desk->chooseOnAppointment(1, desk->keyOf(1, visit), "mnoOpenQuickPay"));

    const auto paid = db->payments(ana);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].amountCents, 2500);
    EXPECT_EQ(paid[0].appointmentId, std::optional<qint64>(visit));
    EXPECT_EQ(paid[0].paidAt, on(monday(), 7, 45));
    // The 2500 cents first clear the 90-day balance of 1500; the remaining 1000 come off the
    // 30-day balance, 4000 - 1000 = 3000.
    EXPECT_EQ(db->patient(ana)->balance90Cents, 0);
    EXPECT_EQ(db->patient(ana)->balance30Cents, 3000);
    EXPECT_EQ(desk->get("PatBalance30"), QStringLiteral("30.00"));
}

TEST_F(ScreensTest, AuthorizationStoresTheNumberAndTheOpenDetailsShowIt) {
    // The details are opened first, because the test is also about a panel that already shows this
    // appointment and must pick up the new number.
    desk->open(1, desk->keyOf(1, first));
    desk->dialogs.authorizationNumber = QStringLiteral("AUTH-42");
    ASSERT_TRUE(desk->chooseOnAppointment(1, desk->keyOf(1, first), "mnoAuthorization"));
    EXPECT_EQ(db->appointment(first)->priorAuthNumber, QStringLiteral("AUTH-42"));
    EXPECT_EQ(desk->get("AppPriorAuthNum"), QStringLiteral("AUTH-42"));
    ASSERT_TRUE(desk->dialogs.shownVisit);
    EXPECT_EQ(desk->dialogs.shownVisit->patient.id, rosa);
}

TEST_F(ScreensTest, HistoryAndEligibilityShowTheAppointmentsPatient) {
    // No patient is loaded beforehand: the host has to take the patient from the appointment
    // clicked, here the second one, which is Luis's.
    ASSERT_TRUE(desk->chooseOnAppointment(1, desk->keyOf(1, second), "mnoOpenPatientHistory"));
    ASSERT_EQ(desk->dialogs.history.size(), 1u);
    EXPECT_EQ(desk->dialogs.history[0].appointment.id, second);
    EXPECT_EQ(desk->dialogs.history[0].resourceName, QStringLiteral("Hale, Ada MD"));
    ASSERT_TRUE(desk->chooseOnAppointment(1, desk->keyOf(1, second), "mnoValidatePatientApp"));
    EXPECT_EQ(desk->dialogs.opened.last(), QStringLiteral("eligibility"));
    EXPECT_EQ(desk->dialogs.shownPatient->id, luis);
}

// The week window -----------------------------------------------------------------------------

TEST_F(ScreensTest, TheWeekWindowShowsTheResourcesWeekAndOpens) {
    db->bookAppointment(appointment(luis, on(monday().addDays(1), 9), on(monday().addDays(1), 10)));
    std::vector<bool> shownModally;
    // Records the window's opening as true and its closing as false, so the expected pair means
    // one opening followed by one closing.
    desk->platform.onModal = [&](ui::Window&, bool shown) { shownModally.push_back(shown); };
    ASSERT_TRUE(desk->chooseAtTime(1, t(15), "mnoWeekView"));
    EXPECT_THAT(shownModally, ElementsAre(true, false));

    components::WeekView& week = *desk->control->widgets().week.wvwWeekView;
    // Positions count from Sunday as 0, so Monday is 1 and Tuesday 2. In this view the tag is the
    // bare appointment ID, unlike the three-part tag of the day slots.
    const auto tags = [&](int position) {
        std::vector<std::string> all;
        for (const auto& a : week.dayView(position).appointmentSet().items())
            all.push_back(a->tag());
        return all;
    };
    EXPECT_THAT(tags(1), ElementsAre(std::to_string(first), std::to_string(second)));
    EXPECT_EQ(tags(2).size(), 1u);
    EXPECT_EQ(desk->control->widgets().week.txtResource->text(), "Hale, Ada MD");
}

TEST_F(ScreensTest, TheWeekIsFilledBeforeTheWindowOpens) {
    db->bookAppointment(appointment(luis, on(monday().addDays(1), 9), on(monday().addDays(1), 10)));
    db->setAppointmentStatus(first, AppointmentStatus::Confirmed);
    components::WeekView& week = *desk->control->widgets().week.wvwWeekView;
    std::vector<std::vector<std::string>> atOpening(7);
    std::int32_t firstColour = 0;
    std::optional<std::int32_t> lunch;
    // Runs while the window is open and copies out what it holds at that moment. Looking after it
    // has closed could not tell whether the week was filled before the opening or later. The
    // callback hides the window itself, as a user closing it would.
    desk->platform.modalLoop = [&](ui::Window& w) {
        for (int p = 0; p < 7; ++p) {
            for (const auto& a : week.dayView(p).appointmentSet().items()) {
                atOpening[static_cast<std::size_t>(p)].push_back(a->tag());
                if (a->tag() == std::to_string(first)) firstColour = a->color();
            }
        }
        // Minute 750 after midnight is 12:30, inside Monday's lunch block. The result is optional,
        // so a missing block would differ from any colour.
        lunch = week.dayView(1).minuteColor(12 * 60 + 30);
        w.hide();
    };
    ASSERT_TRUE(desk->chooseAtTime(1, t(15), "mnoWeekView"));
    EXPECT_THAT(atOpening[1], ElementsAre(std::to_string(first), std::to_string(second)));
    EXPECT_EQ(atOpening[2].size(), 1u);
    EXPECT_TRUE(atOpening[0].empty());
    EXPECT_EQ(firstColour, StatusPalette::controlColor(AppointmentStatus::Confirmed));
    EXPECT_EQ(lunch,
              std::optional<std::int32_t>(StatusPalette::controlColor(QStringLiteral("#C0C0C0"))));
}

// Printing ---------------------------------------------------------------------------------------

TEST_F(ScreensTest, PrintScheduleDescribesTheDayAsTheSlotShowsIt) {
    // The right click decides which slot is printed; the job then takes its resource and date from
    // that slot.
    ASSERT_TRUE(desk->chooseAtTime(1, t(15), "mnoPrint"));
    ASSERT_EQ(desk->dialogs.printed.size(), 1u);
    const PrintJob& job = desk->dialogs.printed[0];
    EXPECT_EQ(job.kind, PrintJob::Kind::DaySchedule);
    EXPECT_EQ(job.date, monday());
    EXPECT_EQ(job.intervalMinutes, 15);
    EXPECT_EQ(job.beginHour, 8);
    EXPECT_EQ(job.endHour, 17);
    EXPECT_EQ(job.resource.id, provider);
    // The date in the name is written year first, so files of one resource sort by day.
    EXPECT_EQ(job.fileName, QStringLiteral("schedule-AHA-2024-03-04.pdf"));
    EXPECT_EQ(idsOf(job.visits), QStringList({QString::number(first), QString::number(second)}));
    EXPECT_EQ(job.visits[0].patient.chartNumber, QStringLiteral("CH1"));
    EXPECT_EQ(job.templates.size(), 2u);
}

TEST_F(ScreensTest, TheDaysFaceSheetsAndSuperbillsAreForThePatientsWhoCome) {
    // No refresh follows the change, so the jobs must take the status from the database and not
    // from the slot. The no-show is then left out of both, which leaves the first appointment.
    db->setAppointmentStatus(second, AppointmentStatus::NoShow);
    ASSERT_TRUE(desk->chooseAtTime(1, t(15), "mnoPrintDaysFacesheets"));
    ASSERT_TRUE(desk->chooseAtTime(1, t(15), "mnoPrintDaySuperbills"));
    ASSERT_EQ(desk->dialogs.printed.size(), 2u);
    EXPECT_EQ(desk->dialogs.printed[0].kind, PrintJob::Kind::FaceSheets);
    EXPECT_EQ(desk->dialogs.printed[0].fileName, QStringLiteral("face-sheets-AHA-2024-03-04.pdf"));
    EXPECT_EQ(idsOf(desk->dialogs.printed[0].visits), QStringList{QString::number(first)});
    EXPECT_EQ(desk->dialogs.printed[1].kind, PrintJob::Kind::Superbills);
    EXPECT_EQ(idsOf(desk->dialogs.printed[1].visits), QStringList{QString::number(first)});
}

TEST_F(ScreensTest, AnAppointmentsSuperbillFaceSheetAndTreatmentPlan) {
    // A visit a week later is not on the slot's day, which lets the test tell a plan for the
    // patient from a print of the day.
    const qint64 later = db->bookAppointment(
        appointment(rosa, on(monday().addDays(7), 9), on(monday().addDays(7), 10)));
    // One key serves the three prints, since printing leaves the slot's appointments as they are.
    const std::int32_t key = desk->keyOf(1, first);
    ASSERT_TRUE(desk->chooseOnAppointment(1, key, "mnoPrintSuperbillApp"));
    ASSERT_TRUE(desk->chooseOnAppointment(1, key, "mnoPrintFaceSheet"));
    ASSERT_TRUE(desk->chooseOnAppointment(1, key, "mnoPrintTreatmentPlan"));
    ASSERT_EQ(desk->dialogs.printed.size(), 3u);
    EXPECT_EQ(desk->dialogs.printed[0].fileName, QStringLiteral("superbill-%1.pdf").arg(first));
    EXPECT_EQ(idsOf(desk->dialogs.printed[0].visits), QStringList{QString::number(first)});
    EXPECT_EQ(desk->dialogs.printed[1].kind, PrintJob::Kind::FaceSheets);
    const PrintJob& plan = desk->dialogs.printed[2];
    EXPECT_EQ(plan.kind, PrintJob::Kind::TreatmentPlan);
    ASSERT_TRUE(plan.patient);
    EXPECT_EQ(plan.patient->id, rosa);
    // The plan gathers the patient's visits across days, in order of time, and leaves out Luis's
    // appointment on the same Monday.
    EXPECT_EQ(idsOf(plan.visits), QStringList({QString::number(first), QString::number(later)}));
}

TEST_F(ScreensTest, ThePanelsSuperbillIsThePatientsAlone) {
    desk->host->loadPatient(luis);
    ASSERT_TRUE(desk->click("cmdPrintSuperbill"));
    ASSERT_EQ(desk->dialogs.printed.size(), 1u);
    const PrintJob& job = desk->dialogs.printed[0];
    EXPECT_EQ(job.kind, PrintJob::Kind::Superbills);
    ASSERT_TRUE(job.patient);
    EXPECT_EQ(job.patient->id, luis);
    // Started from the patient panel, the superbill belongs to no appointment: it carries the
    // patient and today's date but no visits.
    EXPECT_TRUE(job.visits.empty());
    EXPECT_EQ(job.date, monday());
}

// Series ---------------------------------------------------------------------------------------

TEST_F(ScreensTest, AddRecurrenceMakesAWeeklySeriesAndEditRecurrenceEndsIt) {
    // The count of three includes the appointment clicked, so the series falls on 4, 11 and 18
    // March and its last member starts 14 days after the first.
    desk->dialogs.recurrence = RecurrenceChange{RecurrenceChange::Kind::StartWeekly, 3};
    ASSERT_TRUE(desk->chooseOnAppointment(1, desk->keyOf(1, first), "mnoAddEditRecurrenceApp"));
    const std::optional<qint64> series = db->appointment(first)->recurrenceId;
    ASSERT_TRUE(series);
    const auto members = db->appointmentsOfRecurrence(*series);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[2].start, on(monday().addDays(14), 9));
    const auto a = desk->day(1).appointmentSet().find(desk->keyOf(1, first));
    // The "(R)" after the name marks a member of a series on the schedule.
    EXPECT_EQ(a->description(), "Quill, Rosa (R)");
    desk->expectScreenIsDatabase();

    desk->dialogs.recurrence = RecurrenceChange{RecurrenceChange::Kind::EndAfterThis, 0};
    // The key is looked up again because the slot has been loaded anew since the first menu, and
    // an old key need not still fit.
    ASSERT_TRUE(desk->chooseOnAppointment(1, desk->keyOf(1, first), "mnoAddEditRecurrenceApp"));
    EXPECT_EQ(desk->control->widgets().menuItem("mnoAddEditRecurrenceApp")->caption(),
              "Edit Recurrence");
    // The dialog was given the series as it stood before the change, with three members. Ending it
    // after the first deletes the two later ones, so one remains stored.
    EXPECT_EQ(desk->dialogs.seriesMembers.size(), 3u);
    EXPECT_EQ(db->appointmentsOfRecurrence(*series).size(), 1u);
    desk->expectScreenIsDatabase();
}

// The office's screens ----------------------------------------------------------------------------

TEST_F(ScreensTest, QuickScanFilesTheDocumentInThePatientsChart) {
    desk->host->loadPatient(rosa);
    desk->dialogs.scan = QStringLiteral("Insurance card");
    // The buttons count from 0 and the scan numbers from 1, so button 1 files scan number 2.
    ASSERT_TRUE(desk->click("cmdQuickScanI1"));
    EXPECT_EQ(desk->dialogs.opened.last(), QStringLiteral("quick scan 2"));
    const auto chart = db->scannedDocuments(rosa);
    ASSERT_EQ(chart.size(), 1u);
    EXPECT_EQ(chart[0].scanNumber, 2);
    EXPECT_EQ(chart[0].documentType, QStringLiteral("Insurance card"));
}

TEST_F(ScreensTest, TasksOfTheOfficeAndOfAPatient) {
    // A task without a patient belongs to the office as a whole.
    desk->dialogs.tasking.newTask = OfficeTask{
        0, std::nullopt, QStringLiteral("Order gloves"), QString(), QDateTime(), false, QString()};
    ASSERT_TRUE(desk->click("cmdTasking"));
    desk->dialogs.tasking.newTask =
        OfficeTask{0,     std::nullopt, QStringLiteral("Call about labs"), QString(), QDateTime(),
                   false, QString()};
    // The scripted task names no patient here either. Opened from an appointment, the task gets
    // that appointment's patient, so it is found under Rosa below.
    ASSERT_TRUE(desk->chooseOnAppointment(1, desk->keyOf(1, first), "mnoOfficeCommunication"));
    EXPECT_EQ(desk->dialogs.opened.last(), QStringLiteral("tasks of %1").arg(rosa));
    ASSERT_EQ(db->openTasks(rosa).size(), 1u);
    EXPECT_EQ(db->openTasks(rosa)[0].subject, QStringLiteral("Call about labs"));
    ASSERT_EQ(db->openTasks().size(), 2u);

    // This relies on the order of the list: the gloves task, though added first, comes last. If
    // the order changed, the wrong task would be closed and the final check would fail.
    const qint64 gloves = db->openTasks().back().id;
    // The answer adds nothing and closes one task. The dialog still receives both open tasks,
    // since the closing is stored after it returns.
    desk->dialogs.tasking = TaskingAnswer{std::nullopt, {gloves}};
    ASSERT_TRUE(desk->click("cmdTasking"));
    EXPECT_EQ(desk->dialogs.openTasks.size(), 2u);
    ASSERT_EQ(db->openTasks().size(), 1u);
    EXPECT_EQ(db->openTasks()[0].subject, QStringLiteral("Call about labs"));
}

TEST_F(ScreensTest, ARecallIsSetUpAndItsPatientLoadedFromTheList) {
    // The answer leaves the patient at 0, and the host fills in the patient of the appointment
    // clicked. Due on 24 March, the recall is inside the 30 days queried below.
    desk->dialogs.recall =
        Recall{0,     0,         provider, monday().addDays(20), QStringLiteral("Annual"),
               false, QString(), QString()};
    ASSERT_TRUE(desk->chooseOnAppointment(1, desk->keyOf(1, second), "mnoAddToRecallList"));
    const auto due = db->recalls(monday().addDays(30));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].patientId, luis);

    // Choosing a recall in the list loads its patient into the panel, which PatEID shows.
    desk->dialogs.recallChosen = due[0].id;
    ASSERT_TRUE(desk->chooseAtTime(1, t(15), "mnoRecallList"));
    ASSERT_EQ(desk->dialogs.due.size(), 1u);
    EXPECT_EQ(desk->get("PatEID"), QString::number(luis));
}

TEST_F(ScreensTest, TheTemplateKeyShowsTheStatusesAndTheKindsOfBlock) {
    ASSERT_TRUE(desk->click("cmdLegend"));
    QStringList names;
    for (const LegendEntry& e : desk->dialogs.legendEntries) names << e.description;
    // The six statuses come first and the three kinds of block after them, so index 7 below is
    // Lunch. Its colour is the one the week window shows at 12:30.
    EXPECT_EQ(names, QStringList({"Scheduled", "Confirmed", "Checked-In", "Checked-Out", "No-Show",
                                  "Cancelled", "Closed", "Lunch", "Office Hours"}));
    EXPECT_EQ(desk->dialogs.legendEntries[7].color, QStringLiteral("#C0C0C0"));
    EXPECT_TRUE(desk->dialogs.legendEntries[7].blocksBooking);
}

TEST_F(ScreensTest, ARequestForAnUnknownPatientIsReportedAndChangesNothing) {
    // The number is written straight into the control, past loadPatient, so the unknown patient is
    // first noticed when the host answers the button.
    desk->control->set("PatEID", vb::Variant("999"));
    ASSERT_TRUE(desk->click("cmdValidatePatient"));
    ASSERT_EQ(desk->dialogs.errors.size(), 1);
    EXPECT_THAT(desk->dialogs.errors[0].toStdString(), HasSubstr("There is no patient 999"));
    // The failed request must also hand the control back enabled, or the receptionist could not go
    // on after the message.
    EXPECT_TRUE(desk->enabled());
}

}  // namespace
}  // namespace ebron::frontdesk::test
