// FrontDeskHost through the headless control: start-up, loading, and every change the
// receptionist makes ending in the database exactly as the schedules show it, also when the
// store fails.

#include "frontdesk/FrontDeskHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "HostFixture.h"
#include "frontdesk/HostStrings.h"
#include "frontdesk/StatusPalette.h"

namespace ebron::frontdesk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using FrontDeskHostTest = HostFixture;

// Start-up and loading ----------------------------------------------------------------------------

TEST_F(FrontDeskHostTest, StartUpGivesTheControlItsColoursSwitchesAndDefaultSlots) {
    // Each palette entry names the control variable that holds its colour. The variable name is
    // streamed into the failure, since the two numbers alone would not tell which status is wrong.
    for (const StatusPalette::Entry& e : StatusPalette::entries()) {
        EXPECT_EQ(desk->control->get(e.variable).longValue(), StatusPalette::controlColor(e.status))
            << e.variable;
    }
    EXPECT_EQ(desk->get("TaskingEnabled"), QStringLiteral("true"));
    EXPECT_TRUE(desk->control->widgets().button("cmdQuickScan").visible());
    EXPECT_TRUE(desk->control->widgets().button("cmdTasking").visible());
    // Slot 1 starts on the provider and slot 2 on the room. The control hands its values over as
    // text, so the numeric ids are turned into strings before they are compared.
    EXPECT_EQ(desk->get("Resource1Value"), QString::number(provider));
    EXPECT_EQ(desk->get("Resource2Value"), QString::number(room));
    EXPECT_EQ(desk->dateOf(1), monday());
    EXPECT_EQ(desk->dateOf(2), monday());
    EXPECT_EQ(desk->get("ResourceNumber"), QStringLiteral("1"));
    EXPECT_TRUE(desk->enabled());
    // The joined error texts are printed on failure, so a start-up that went wrong says why in the
    // test log.
    EXPECT_TRUE(desk->dialogs.errors.isEmpty()) << desk->dialogs.errors.join("\n").toStdString();
}

TEST_F(FrontDeskHostTest, ASlotShowsItsDaysTemplatesHoursTypesAndAppointments) {
    components::DayView& day = desk->day(1);
    EXPECT_EQ(day.businessHoursBegin(), vb::DateTime::fromTime(8, 0));
    EXPECT_EQ(day.businessHoursEnd(), vb::DateTime::fromTime(17, 0));
    EXPECT_EQ(day.intervalMinutes(), 15);
    // minuteColor() counts minutes from midnight, so 12:30 is asked for as 12 * 60 + 30 = 750.
    const auto colour = [&](int hour, int minute) { return day.minuteColor(hour * 60 + minute); };
    // 7:00 is minute 420, before the opening at 480, and 17:30 below is minute 1050, after the
    // closing at 1020. Both must carry the closed colour, while the two times between them carry
    // colours of their own.
    EXPECT_EQ(colour(7, 0),
              StatusPalette::controlColor(QString::fromLatin1(FrontDeskHost::closedColor)));
    EXPECT_EQ(colour(9, 0), StatusPalette::controlColor(QStringLiteral("#FFFFFF")));
    EXPECT_EQ(colour(12, 30), StatusPalette::controlColor(QStringLiteral("#C0C0C0")));
    EXPECT_EQ(colour(17, 30),
              StatusPalette::controlColor(QString::fromLatin1(FrontDeskHost::closedColor)));
    // The day's tag carries the appointment type as text split by bars, with the type's id last.
    // Comparing the whole string also catches a dropped empty field between the 30 and the id,
    // which would shift the id to another position.
    EXPECT_EQ(QString::fromStdString(day.tag()), QStringLiteral("Consult|30|||%1").arg(consult));

    const auto shown = desk->shown(1);
    // This has to be an ASSERT: the lines below index into the list, and after a failed EXPECT
    // they would read past its end.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].id, QString::number(first));
    EXPECT_EQ(shown[0].patient, QString::number(rosa));
    EXPECT_EQ(shown[0].description, QStringLiteral("Quill, Rosa"));
    EXPECT_EQ(shown[0].status, QStringLiteral("Scheduled"));
    EXPECT_EQ(shown[1].description, QStringLiteral("Ortega, Luis M"));
    // Slot 2 shows the same Monday but another resource, so an appointment here would mean that
    // the host loads by date alone.
    EXPECT_TRUE(desk->shown(2).empty());
    desk->expectScreenIsDatabase();
}

TEST_F(FrontDeskHostTest, AnotherDateOfTheSlotLoadsThatDay) {
    // The row goes straight into the database, for Tuesday from 11 to 12, while the slot still
    // shows Monday. Only a load caused by the navigation can bring it to the screen.
    db->bookAppointment(
        appointment(luis, on(monday().addDays(1), 11), on(monday().addDays(1), 12)));
    ASSERT_TRUE(desk->day(1).userNavigate(1));
    // A gesture made directly on a day view is followed by settle() before its result is read.
    // Helpers such as book() and chooseOnAppointment() are used without it.
    desk->settle();
    EXPECT_EQ(desk->dateOf(1), monday().addDays(1));
    ASSERT_EQ(desk->shown(1).size(), 1u);
    EXPECT_EQ(desk->shown(1)[0].start, on(monday().addDays(1), 11));
    desk->expectScreenIsDatabase();
    // Saturday: closed, nothing to book into.
    ASSERT_TRUE(desk->day(1).userNavigateTo(DateBridge::toVb(monday().addDays(5))));
    desk->settle();
    // A closed day has no flag of its own here: its business hours begin and end at the same time,
    // which leaves an open span of zero length.
    EXPECT_EQ(desk->day(1).businessHoursBegin(), desk->day(1).businessHoursEnd());
    EXPECT_TRUE(desk->shown(1).empty());
}

// A plain TEST with its own in-memory database, because the fixture's practice already has the
// rows whose absence is tested here.
TEST(FrontDeskHostStart, APracticeWithoutGroupsGetsTheControlsMessage) {
    PracticeDatabase empty(QString::fromLatin1(PracticeDatabase::inMemory));
    FrontDesk desk(empty, PracticeFixture::monday());
    desk.start();
    ASSERT_EQ(desk.platform.messages().size(), 1u);
    EXPECT_EQ(desk.platform.messages()[0].text,
              "You have not been assigned any scheduler groups.  Please contact your System "
              "Administrator.");
    // Messages shown through the platform and errors reported through the dialogs are recorded
    // separately. The missing groups must appear only as the former, so that the user does not get
    // two complaints about one cause.
    EXPECT_TRUE(desk.dialogs.errors.isEmpty());
}

// Booking -----------------------------------------------------------------------------------------

TEST_F(FrontDeskHostTest, BookingStoresTheAppointmentAndIdentifiesItOnTheSchedule) {
    const std::size_t before = everything().size();
    ASSERT_TRUE(desk->book(1, t(14), luis));
    const auto all = everything();
    ASSERT_EQ(all.size(), before + 1);
    // The reference points into the local vector, which therefore has to outlive it. Taking back()
    // as the new booking relies on everything() listing it last.
    const Appointment& booked = all.back();
    EXPECT_EQ(booked.resourceId, provider);
    EXPECT_EQ(booked.patientId, luis);
    EXPECT_EQ(booked.start, on(monday(), 14));
    // A booking without a type gets one interval of the day, here 15 minutes: 14:00 to 14:15.
    EXPECT_EQ(booked.end, on(monday(), 14, 15));
    EXPECT_EQ(booked.status, AppointmentStatus::Scheduled);
    EXPECT_FALSE(booked.appointmentTypeId);

    // Appointments on a schedule have keys of their own, different in kind from database ids.
    // keyOf() translates the id for one slot, and it can do so only once the host has put the
    // stored id on the new appointment.
    const auto a = desk->day(1).appointmentSet().find(desk->keyOf(1, booked.id));
    ASSERT_TRUE(a);
    // The tag ties the shown appointment to its rows: appointment id, two tildes, patient id.
    // Appointment 7 of patient 3 would read 7~~3.
    EXPECT_EQ(a->tag(), QStringLiteral("%1~~%2").arg(booked.id).arg(luis).toStdString());
    EXPECT_EQ(a->description(), "Ortega, Luis M");
    EXPECT_EQ(a->color(), StatusPalette::controlColor(AppointmentStatus::Scheduled));
    // A control left disabled after a change would lock the receptionist out of the next one, so
    // the tests check this after failures as well as successes.
    EXPECT_TRUE(desk->enabled());
    desk->expectScreenIsDatabase();
}

TEST_F(FrontDeskHostTest, ATypedBookingStoresTheTypeItsLengthAndDefaultTexts) {
    AppointmentType followUp;
    followUp.resourceId = room;
    followUp.caption = QStringLiteral("Lab Draw");
    followUp.durationMinutes = 45;
    followUp.defaultComment = QStringLiteral("Fasting 8 hours");
    followUp.defaultChiefComplaint = QStringLiteral("Lab draw");
    const qint64 labDraw = db->addAppointmentType(followUp);
    // The type is added after start-up has already loaded the schedules. Without the refresh, slot
    // 2 would have no such type to offer in its menu.
    desk->host->RefreshAllSchedules();
    desk->settle();
    // The right click offers the slot's types in "Schedule Patient".
    ASSERT_TRUE(desk->book(2, t(8), rosa, "mnoSchedulePatientType", 1));

    // Copied rather than bound by reference, because the vector returned by everything() is gone
    // at the end of this statement.
    const Appointment booked = everything().back();
    EXPECT_EQ(booked.resourceId, room);
    EXPECT_EQ(booked.appointmentTypeId, std::optional<qint64>(labDraw));
    // The type's 45 minutes set the end: 8:00 becomes 8:45, three intervals of 15 minutes instead
    // of the single one a general booking gets.
    EXPECT_EQ(booked.end, on(monday(), 8, 45));
    EXPECT_EQ(booked.comments, QStringLiteral("Fasting 8 hours"));
    EXPECT_EQ(booked.chiefComplaint, QStringLiteral("Lab draw"));
    const auto a = desk->day(2).appointmentSet().find(desk->keyOf(2, booked.id));
    ASSERT_TRUE(a);
    // A typed booking appends the type's caption to the patient's name, whereas a general one
    // shows the name alone.
    EXPECT_EQ(a->description(), "Quill, Rosa - Lab Draw");
    desk->expectScreenIsDatabase();
}

TEST_F(FrontDeskHostTest, ABookingOfAPatientTheDatabaseDoesNotKnowLeavesNoAppointment) {
    const std::size_t before = everything().size();
    // The patient is set directly on the control, past any search, so that the host is handed an
    // id without a row behind it. The time is then selected before the menu item is chosen, as the
    // booking takes its place from the schedule.
    desk->control->set("PatEID", vb::Variant("424242"));
    desk->control->set("PatName", vb::Variant("Nobody, Known"));
    desk->day(1).userSelectTimeSlots(desk->at(1, t(15)), 1);
    ASSERT_TRUE(desk->chooseAtTime(1, t(15), "mnoSchedulePatientGeneral"));

    ASSERT_EQ(desk->dialogs.errors.size(), 1);
    EXPECT_THAT(desk->dialogs.errors[0].toStdString(), HasSubstr("Could not book the appointment"));
    // The refusal comes from the database, not from a check in the host. SQLite leaves foreign
    // keys unenforced by default, so this text also shows that the practice's connection has them
    // switched on.
    EXPECT_THAT(desk->dialogs.errors[0].toStdString(), HasSubstr("FOREIGN KEY"));
    EXPECT_EQ(everything().size(), before);
    // Still the two appointments from the fixture: the refused booking must not linger on the
    // schedule.
    EXPECT_EQ(desk->shown(1).size(), 2u);
    EXPECT_TRUE(desk->enabled());
    desk->expectScreenIsDatabase();
}

// Status, move, resize, remove ------------------------------------------------------------------

TEST_F(FrontDeskHostTest, CheckInStoresTheStatusAndRecoloursTheAppointment) {
    // One key serves for both status changes. The appointment has to be recoloured in place, for
    // under a new key the lookup and the second menu choice would miss it.
    const std::int32_t key = desk->keyOf(1, first);
    ASSERT_TRUE(desk->chooseOnAppointment(1, key, "mnoCheckIn"));
    EXPECT_EQ(db->appointment(first)->status, AppointmentStatus::CheckedIn);
    EXPECT_EQ(desk->day(1).appointmentSet().find(key)->color(),
              StatusPalette::controlColor(AppointmentStatus::CheckedIn));
    EXPECT_TRUE(desk->enabled());
    ASSERT_TRUE(desk->chooseOnAppointment(1, key, "mnoNoShow"));
    EXPECT_EQ(db->appointment(first)->status, AppointmentStatus::NoShow);
    // The neighbouring appointment guards against an update that reaches more rows than the chosen
    // one.
    EXPECT_EQ(db->appointment(second)->status, AppointmentStatus::Scheduled);
    desk->expectScreenIsDatabase();
}

TEST_F(FrontDeskHostTest, ADragToAnotherSlotMovesTheAppointmentToItsResourceAndTime) {
    const std::int32_t key = desk->keyOf(1, first);
    ASSERT_TRUE(desk->day(1).userDrag(key, desk->day(2), desk->at(2, t(11))));
    desk->settle();
    const Appointment moved = *db->appointment(first);
    EXPECT_EQ(moved.resourceId, room);
    EXPECT_EQ(moved.start, on(monday(), 11));
    // A move keeps the length: the 30 minute appointment dropped at 11:00 ends at 11:30.
    EXPECT_EQ(moved.end, on(monday(), 11, 30));
    EXPECT_EQ(desk->shown(1).size(), 1u);
    ASSERT_EQ(desk->shown(2).size(), 1u);
    EXPECT_EQ(desk->shown(2)[0].id, QString::number(first));
    EXPECT_TRUE(desk->enabled());
    desk->expectScreenIsDatabase();
}

TEST_F(FrontDeskHostTest, ARemovalAfterADragIsStillAskedAndStored) {
    // Dragged out of slot 2, the next removal must still reach the host.
    const std::int32_t key = desk->keyOf(1, first);
    ASSERT_TRUE(desk->day(1).userDrag(key, desk->day(2), desk->at(2, t(11))));
    desk->settle();
    // Keys belong to a slot, so after the move the key is looked up again in slot 2. The one taken
    // from slot 1 no longer applies.
    const std::int32_t inRoom = desk->keyOf(2, first);
    ASSERT_TRUE(desk->day(2).userDrag(inRoom, desk->day(1), desk->at(1, t(15))));
    desk->settle();
    EXPECT_EQ(db->appointment(first)->resourceId, provider);
    EXPECT_EQ(db->appointment(first)->start, on(monday(), 15));
    // Forgets what the platform recorded during the drags, so that the count of one below covers
    // the removal's question alone.
    desk->platform.clearRecords();
    ASSERT_TRUE(desk->day(1).userRemove(desk->keyOf(1, second)));
    desk->settle();
    ASSERT_EQ(desk->platform.messages().size(), 1u);
    EXPECT_EQ(desk->platform.messages()[0].text,
              "Are you sure you want to remove this appointment");
    // No answer was queued in this test, so the platform's own reply is what lets the removal go
    // ahead. A test that needs a refusal has to queue No first.
    EXPECT_FALSE(db->appointment(second));
    desk->expectScreenIsDatabase();
}

TEST_F(FrontDeskHostTest, AResizeStoresTheNewEnd) {
    const std::int32_t key = desk->keyOf(1, second);
    // The empty first argument leaves the start alone, and only the end is dragged, to 10:45. The
    // start is checked as well, since a resize stored as a move would shift it.
    ASSERT_TRUE(desk->day(1).userResize(key, std::nullopt, desk->at(1, t(10, 45))));
    desk->settle();
    EXPECT_EQ(db->appointment(second)->start, on(monday(), 10));
    EXPECT_EQ(db->appointment(second)->end, on(monday(), 10, 45));
    EXPECT_TRUE(desk->enabled());
    desk->expectScreenIsDatabase();
}

TEST_F(FrontDeskHostTest, ARemovalAnsweredYesDeletesAndNoKeeps) {
    // The answer is queued before the gesture because the question is asked and answered while the
    // removal runs. userRemove() returns true even for No: it tells that the gesture was made, not
    // that anything was deleted.
    desk->platform.queueAnswer(ui::MessageAnswer::No);
    ASSERT_TRUE(desk->day(1).userRemove(desk->keyOf(1, first)));
    desk->settle();
    EXPECT_TRUE(db->appointment(first));
    EXPECT_EQ(desk->shown(1).size(), 2u);

    desk->platform.queueAnswer(ui::MessageAnswer::Yes);
    // The second removal goes through the menu instead of the schedule, so both ways must lead to
    // the same question and the same deletion.
    ASSERT_TRUE(desk->chooseOnAppointment(1, desk->keyOf(1, first), "mnoDeleteApp"));
    EXPECT_FALSE(db->appointment(first));
    EXPECT_TRUE(db->appointment(second));
    EXPECT_EQ(desk->shown(1).size(), 1u);
    EXPECT_TRUE(desk->enabled());
    desk->expectScreenIsDatabase();
}

// The appointment's details ----------------------------------------------------------------------

TEST_F(FrontDeskHostTest, OpeningAnAppointmentShowsItsStoredDetailsAndItsPatient) {
    AdditionalInfo info{QStringLiteral("Bring insurance card"), QStringLiteral("Cough"),
                        QStringLiteral("PA1234567"), referrer};
    // Saved behind the host's back after the schedules were loaded, so the panel can show these
    // texts only if opening the appointment reads the database.
    db->saveAdditionalInfo(first, info);
    desk->open(1, desk->keyOf(1, first));
    EXPECT_EQ(desk->get("AppComments"), QStringLiteral("Bring insurance card"));
    EXPECT_EQ(desk->get("AppChiefComplaint"), QStringLiteral("Cough"));
    EXPECT_EQ(desk->get("AppPriorAuthNum"), QStringLiteral("PA1234567"));
    // The database keeps only the referring provider's id. The panel needs the name for display
    // and the id for saving, and the two must belong together.
    EXPECT_EQ(desk->get("AppRefProvider"), QStringLiteral("Abrams, Lena MD"));
    EXPECT_EQ(desk->get("AppRefProviderEID"), QString::number(referrer));
    EXPECT_EQ(desk->get("PatEID"), QString::number(rosa));
    EXPECT_EQ(desk->get("PatName"), QStringLiteral("Quill, Rosa"));
    EXPECT_EQ(desk->get("PatChartNumber"), QStringLiteral("CH1"));
    EXPECT_EQ(desk->get("PatDOB"), QStringLiteral("05/17/1980"));
    EXPECT_TRUE(desk->enabled());
}

TEST_F(FrontDeskHostTest, SavingStoresTheTypedDetailsQuickCommentAndReferringProvider) {
    db->addQuickComment({0, QuickCommentType::Comment, QStringLiteral("Confirmed by phone"), 1});
    desk->open(1, desk->keyOf(1, second));
    desk->control->widgets().text("txtAppChiefComplaint").userType("Knee pain");
    desk->control->widgets().text("txtAppPriorAuthNum").userType("PA7654321");
    // What a dialog will return is set before the click that opens it, as there is no user to pick
    // anything once it is open.
    desk->dialogs.referringProvider = referrer;
    ASSERT_TRUE(desk->click("cmdRefProvider"));
    desk->dialogs.quickComment = QStringLiteral("Confirmed by phone");
    ASSERT_TRUE(desk->click("cmdCommentQuickComment"));
    // The comment field was empty, so the quick comment stands alone, without the separator that
    // is put after existing text.
    EXPECT_EQ(desk->get("AppComments"), QStringLiteral("Confirmed by phone"));
    ASSERT_TRUE(desk->click("cmdSaveAdditionalAppInfo"));

    const Appointment saved = *db->appointment(second);
    EXPECT_EQ(saved.chiefComplaint, QStringLiteral("Knee pain"));
    EXPECT_EQ(saved.priorAuthNumber, QStringLiteral("PA7654321"));
    EXPECT_EQ(saved.comments, QStringLiteral("Confirmed by phone"));
    EXPECT_EQ(saved.referringProviderId, std::optional<qint64>(referrer));
    // Saving must write to the opened appointment only, and the first one still has no comment.
    EXPECT_EQ(db->appointment(first)->comments, QString());
    EXPECT_TRUE(desk->enabled());
}

TEST_F(FrontDeskHostTest, AQuickCommentFollowsWhatTheFieldHolds) {
    db->addQuickComment({0, QuickCommentType::Chief, QStringLiteral("Headache"), 1});
    db->addQuickComment({0, QuickCommentType::Comment, QStringLiteral("Needs a ride"), 1});
    desk->open(1, desk->keyOf(1, first));
    desk->control->widgets().text("txtAppChiefComplaint").userType("Fever");
    desk->dialogs.quickComment = QStringLiteral("Headache");
    ASSERT_TRUE(desk->click("cmdChiefComplainQuickComment"));
    // Text already in the field is kept and joined with a full stop and two spaces: Fever and
    // Headache become "Fever.  Headache".
    EXPECT_EQ(desk->get("AppChiefComplaint"), QStringLiteral("Fever.  Headache"));
    // Two quick comments are stored, one of each type. Only the chief complaint is offered, so the
    // list is filtered by the button that opened it.
    ASSERT_EQ(desk->dialogs.offeredComments.size(), 1u);
    EXPECT_EQ(desk->dialogs.offeredComments[0].text, QStringLiteral("Headache"));
    EXPECT_EQ(desk->dialogs.opened.last(), QStringLiteral("quick comments: Chief"));
}

// Stores that fail --------------------------------------------------------------------------------

// The practice in a file, whose appointments a second connection can lock against changes.
class FailingStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // A file instead of memory, because an in-memory SQLite database is private to its
        // connection and the locking connection could not reach it.
        path = dir.filePath(QStringLiteral("practice.sqlite"));
        db = std::make_unique<PracticeDatabase>(path);
        filler.fill(*db);
        HostFixture::lay(*db);
        // The rows have to be in place before the desk starts, since starting is what loads the
        // schedules.
        desk = std::make_unique<FrontDesk>(*db, PracticeFixture::monday());
        desk->start();
    }
    void TearDown() override {
        // The desk works on the database it was given by reference, so it goes first. The database
        // then closes its file before the temporary directory is removed.
        desk.reset();
        db.reset();
    }
    /// From now on every change to an appointment fails inside the database.
    void lockAppointments() {
        // A name of its own keeps this connection apart from the others, as Qt replaces a
        // connection that is added again under the same name.
        const QString name = QStringLiteral("locker");
        {
            // The inner block ends the life of the connection object, and of the queries made on
            // it, before removeDatabase() is called. Qt warns and leaves open queries unusable if
            // a connection is removed while still in use.
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            raw.setDatabaseName(path);
            ASSERT_TRUE(raw.open());
            for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
                QSqlQuery q(raw);
                // Triggers are part of the database file, so they outlast this connection and also
                // bind the one the host uses. For INSERT the text becomes "CREATE TRIGGER
                // locked_INSERT BEFORE INSERT ON appointments". RAISE(ABORT) undoes the statement
                // and passes on its message, which the tests look for.
                ASSERT_TRUE(
                    q.exec(QStringLiteral("CREATE TRIGGER locked_%1 BEFORE %1 ON appointments"
                                          " BEGIN SELECT RAISE(ABORT, 'appointments are "
                                          "locked'); END")
                               .arg(QString::fromLatin1(event))));
            }
            raw.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    void expectRefusedAndConsistent(const std::vector<Appointment>& before, const char* action) {
        // Adds the action's name to every failure below, as one test calls this helper for six
        // different changes.
        SCOPED_TRACE(action);
        ASSERT_FALSE(desk->dialogs.errors.isEmpty());
        EXPECT_THAT(desk->dialogs.errors.last().toStdString(),
                    HasSubstr("appointments are locked"));
        // Compares whole appointments, not just their number, so a change that was partly stored
        // is noticed too.
        EXPECT_EQ(filler.everything(*db), before);
        EXPECT_TRUE(desk->enabled());
        desk->expectScreenIsDatabase();
        // Emptied so that the next action cannot pass on the error left by this one.
        desk->dialogs.errors.clear();
    }

    // Borrows the small practice's rows and helpers.
    struct Filler : PracticeFixture {
        // googletest declares TestBody() pure virtual. The empty body makes the fixture an
        // ordinary object that can be held as a member and never runs as a test.
        void TestBody() override {}
        std::vector<Appointment> everything(PracticeDatabase& d) {
            std::vector<Appointment> all;
            // Provider first, then room, over a range of a hundred years. The fixed order matters
            // because callers compare two such lists element by element.
            for (qint64 r : {provider, room}) {
                const auto some =
                    d.appointmentsBetween(r, on(QDate(2000, 1, 1), 0), on(QDate(2100, 1, 1), 0));
                all.insert(all.end(), some.begin(), some.end());
            }
            return all;
        }
    } filler;

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<PracticeDatabase> db;
    std::unique_ptr<FrontDesk> desk;
};

TEST_F(FailingStoreTest, EveryRefusedChangeIsReportedAndTheScheduleShowsWhatIsStored) {
    // Locked only now: the same triggers would have refused the rows that SetUp() inserts.
    lockAppointments();
    const std::vector<Appointment> before = filler.everything(*db);
    const qint64 first = filler.first;
    const qint64 second = filler.second;

    // book() succeeds as a gesture although the store refuses it. Whether anything was stored is
    // judged by the helper on the next line.
    ASSERT_TRUE(desk->book(1, t(14), filler.luis));
    expectRefusedAndConsistent(before, "booking");
    EXPECT_EQ(desk->shown(1).size(), 2u);

    ASSERT_TRUE(desk->chooseOnAppointment(1, desk->keyOf(1, first), "mnoCheckIn"));
    expectRefusedAndConsistent(before, "check in");

    // The key is looked up anew for each step, because the schedule may have been loaded again
    // after the previous refusal.
    ASSERT_TRUE(desk->day(1).userDrag(desk->keyOf(1, first), desk->day(2), desk->at(2, t(11))));
    desk->settle();
    expectRefusedAndConsistent(before, "drag");
    // The dragged appointment must be back in slot 1, with no copy left where it was dropped.
    EXPECT_TRUE(desk->shown(2).empty());

    ASSERT_TRUE(desk->day(1).userResize(desk->keyOf(1, second), std::nullopt, desk->at(1, t(11))));
    desk->settle();
    expectRefusedAndConsistent(before, "resize");

    ASSERT_TRUE(desk->day(1).userRemove(desk->keyOf(1, second)));
    desk->settle();
    expectRefusedAndConsistent(before, "removal");
    EXPECT_EQ(desk->shown(1).size(), 2u);

    desk->open(1, desk->keyOf(1, first));
    // The details are stored in the appointment's own row, so the update trigger refuses this save
    // as well.
    desk->control->widgets().text("txtAppChiefComplaint").userType("Sore throat");
    ASSERT_TRUE(desk->click("cmdSaveAdditionalAppInfo"));
    expectRefusedAndConsistent(before, "save");
}

TEST_F(FailingStoreTest, AClosedDatabaseLeavesNothingOnTheScheduleThatIsNotStored) {
    const std::vector<Appointment> before = filler.everything(*db);
    // The patient and the time are chosen while the database is still open. Closing it afterwards
    // leaves the booking itself as the step that fails.
    desk->host->loadPatient(filler.luis);
    desk->day(1).userSelectTimeSlots(desk->at(1, t(14)), 1);
    db->close();
    ASSERT_TRUE(desk->chooseAtTime(1, t(14), "mnoSchedulePatientGeneral"));
    ASSERT_FALSE(desk->dialogs.errors.isEmpty());
    // The first error is the booking's own. Others may follow it when the schedule cannot be read
    // back, which is why the last one is not used here.
    EXPECT_THAT(desk->dialogs.errors[0].toStdString(), HasSubstr("Could not book the appointment"));
    EXPECT_THAT(desk->dialogs.errors[0].toStdString(), HasSubstr("closed"));
    EXPECT_TRUE(desk->enabled());
    // Nothing can be read back either: the slot is left empty rather than showing the booking.
    EXPECT_TRUE(desk->shown(1).empty());
    // Both are released before the file is opened again, so the comparison reads what is really on
    // disk through a fresh connection.
    desk.reset();
    db.reset();
    PracticeDatabase reopened(path);
    EXPECT_EQ(filler.everything(reopened), before);
}

}  // namespace
}  // namespace ebron::frontdesk::test
