/*
 * Runs PracticeDatabase against real SQLite databases, both in memory and in temporary files. The
 * schema tests create, reopen, upgrade and refuse files, and use a second raw connection to see or
 * alter what is stored. The setup, mutation and record tests start from the small practice of
 * PracticeFixture and compare whole records, so an unintended change to another field shows up.
 * The failure tests take a snapshot, provoke an error and then check both the message and that the
 * stored appointments are unchanged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

#include "PracticeFixture.h"

namespace ebron::frontdesk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The message of the DatabaseError that work throws; a failure when it throws none.
std::string failureOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const DatabaseError& e) {
        return e.message().toStdString();
    }
    ADD_FAILURE() << "expected a DatabaseError";
    // ADD_FAILURE doesn't end the function, so a value must still be returned. The empty message
    // then also fails the caller's HasSubstr check.
    return {};
}

// Runs statements on the file through a connection of its own, and returns the first column
// of the last statement's rows.
QStringList rawSql(const QString& path, const QStringList& statements) {
    const QString name = QStringLiteral("raw-test-connection");
    QStringList rows;
    {
        // The inner block destroys the connection object and its queries before removeDatabase
        // runs. Qt warns that a connection is still in use if they outlive it.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        raw.setDatabaseName(path);
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and don't
        // compile in a function that returns a list.
        EXPECT_TRUE(raw.open());
        for (const QString& sql : statements) {
            QSqlQuery q(raw);
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
            rows.clear();
            while (q.next()) rows << q.value(0).toString();
        }
        raw.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// Schema ----------------------------------------------------------------------------------------

TEST(PracticeSchema, NewDatabaseHasEveryTableAndTheCurrentVersion) {
    // A file is needed here because rawSql opens a connection of its own and couldn't see a
    // private in-memory database.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("practice.sqlite"));
    {
        // The block closes the database before the raw connection reads the same file.
        PracticeDatabase db(path);
        EXPECT_EQ(db.storedVersion(), PracticeDatabase::schemaVersion);
        EXPECT_EQ(PracticeDatabase::schemaVersion, 2);
        EXPECT_TRUE(db.isEmpty());
    }
    // SQLite keeps internal tables under names that begin with "sqlite_", so these are filtered
    // out. Sorting by name makes the comparison independent of the order of creation.
    EXPECT_EQ(
        rawSql(path, {QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"
                                     " AND name NOT LIKE 'sqlite_%' ORDER BY name")}),
        (QStringList{"appointment_types", "appointments", "business_hours", "group_defaults",
                     "group_memberships", "group_views", "patients", "payments", "quick_comments",
                     "recalls", "recurrences", "referring_providers", "resources",
                     "scanned_documents", "scheduler_groups", "tasks", "templates"}));
    // The schema version is kept in SQLite's user_version, a number in the file header, so it
    // needs no table.
    EXPECT_EQ(rawSql(path, {QStringLiteral("PRAGMA user_version")}), QStringList{"2"});
}

TEST(PracticeSchema, ReopeningKeepsTheDataAndTheVersion) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("practice.sqlite"));
    {
        PracticeDatabase db(path);
        // An id given explicitly is kept, as the check for 7 after reopening shows.
        db.addGroup({7, QStringLiteral("Front Desk"), true, 1});
    }
    PracticeDatabase again(path);
    EXPECT_EQ(again.storedVersion(), 2);
    ASSERT_EQ(again.groups().size(), 1u);
    EXPECT_EQ(again.groups()[0].id, 7);
    EXPECT_EQ(again.groups()[0].name, QStringLiteral("Front Desk"));
}

TEST(PracticeSchema, RefusesANewerSchema) {
    QTemporaryDir dir;
    // Creates a valid practice file and closes it at once, so the version number is the one thing
    // wrong with it afterwards.
    const QString path = dir.filePath(QStringLiteral("practice.sqlite"));
    { PracticeDatabase db(path); }
    rawSql(path, {QStringLiteral("PRAGMA user_version = 99")});
    EXPECT_THAT(failureOf([&] { PracticeDatabase db(path); }), HasSubstr("has schema version 99"));
}

// A file made by other software has tables but a user_version of 0. The refusal must come before
// any practice table is created, so sqlite_master may still list nothing but invoices.
TEST(PracticeSchema, RefusesAForeignDatabase) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.sqlite"));
    rawSql(path, {QStringLiteral("CREATE TABLE invoices (id INTEGER)")});
    EXPECT_THAT(failureOf([&] { PracticeDatabase db(path); }),
                HasSubstr("holds tables but no practice schema version"));
    EXPECT_EQ(rawSql(path, {QStringLiteral("SELECT name FROM sqlite_master")}),
              QStringList{"invoices"});
}

TEST(PracticeSchema, AFileThatCannotBeOpenedReportsThePath) {
    // SQLite can create a missing file but not a missing folder, so opening fails. The path must
    // be in the message for the user to know which file was meant.
    EXPECT_THAT(failureOf([] { PracticeDatabase db(QStringLiteral("/no/such/folder/p.sqlite")); }),
                HasSubstr("/no/such/folder/p.sqlite"));
}

// Both objects use the same in-memory name, so connections that shared one database would make the
// group of a appear in b.
TEST(PracticeSchema, TwoDatabasesInMemoryAreSeparate) {
    PracticeDatabase a(QString::fromLatin1(PracticeDatabase::inMemory));
    PracticeDatabase b(QString::fromLatin1(PracticeDatabase::inMemory));
    a.addGroup({0, QStringLiteral("Only in a"), false, 1});
    EXPECT_EQ(a.summary().groups, 1);
    EXPECT_EQ(b.summary().groups, 0);
}

// Constraints of setting up ----------------------------------------------------------------------

using PracticeSetup = PracticeFixture;

// SQLite checks foreign keys only on connections that have them turned on. This insert would
// succeed if the database class failed to do so when opening.
TEST_F(PracticeSetup, ForeignKeysAreEnforced) {
    GroupMembership m;
    m.groupId = 99;
    m.resourceId = provider;
    m.category = QStringLiteral("Providers");
    m.subCategory = QStringLiteral("Physicians");
    EXPECT_THAT(failureOf([&] { db->addMembership(m); }), HasSubstr("FOREIGN KEY"));
    // The two memberships of the fixture are still there, and nothing was added.
    EXPECT_EQ(db->memberships().size(), 2u);
}

// Group and resource both exist here, so the missing sub-category alone causes the failure. The
// rule also matters to the group list string, which can't hold an empty sub-category before its
// last record.
TEST_F(PracticeSetup, MembershipsNeedACategoryAndASubCategory) {
    db->addResource({20, QStringLiteral("Room 2"), ResourceKind::Room, QStringLiteral("RM2")});
    GroupMembership m;
    m.groupId = group;
    m.resourceId = 20;
    m.category = QStringLiteral("Rooms");
    EXPECT_THAT(failureOf([&] { db->addMembership(m); }), HasSubstr("CHECK constraint failed"));
    EXPECT_EQ(db->memberships().size(), 2u);
}

TEST_F(PracticeSetup, GroupDefaultsNeedAMemberAndASlotFromOneToTen) {
    db->addResource({20, QStringLiteral("Room 2"), ResourceKind::Room, QStringLiteral("RM2")});
    GroupDefault d;
    d.groupId = group;
    d.resourceId = 20;  // not a member of the group
    d.slotNumber = 1;
    // Both the group and resource 20 exist, so the foreign key must cover the pair: a default is
    // allowed only for a resource that is a member of that group.
    EXPECT_THAT(failureOf([&] { db->addGroupDefault(d); }), HasSubstr("FOREIGN KEY"));
    d.resourceId = provider;
    d.slotNumber = 11;
    EXPECT_THAT(failureOf([&] { db->addGroupDefault(d); }), HasSubstr("CHECK constraint failed"));
    d.slotNumber = 10;
    db->addGroupDefault(d);
    ASSERT_EQ(db->groupDefaults().size(), 1u);
    EXPECT_EQ(db->groupDefaults()[0].slotNumber, 10);
    // The group name was not set on d. Reading joins it in from the group.
    EXPECT_EQ(db->groupDefaults()[0].groupName, QStringLiteral("Clinic"));
}

// Each bad value breaks the format in its own way: a colour name, too few digits, a G that isn't a
// hex digit, a missing hash and too many digits. The good value comes back with its mixed case
// unchanged.
TEST_F(PracticeSetup, TemplateColoursAreHashAndSixHexDigits) {
    const auto block = [&](const char* color) {
        return TemplateBlock{0,
                             provider,
                             on(monday(), 12),
                             on(monday(), 13),
                             QStringLiteral("Lunch"),
                             QString::fromLatin1(color),
                             true};
    };
    for (const char* bad : {"red", "#12345", "#12345G", "123456", "#1234567"}) {
        EXPECT_THAT(failureOf([&] { db->addTemplate(block(bad)); }),
                    HasSubstr("CHECK constraint failed"))
            << bad;
    }
    db->addTemplate(block("#00ff7F"));
    ASSERT_EQ(db->templates(provider, monday()).size(), 1u);
    EXPECT_EQ(db->templates(provider, monday())[0].color, QStringLiteral("#00ff7F"));
}

TEST_F(PracticeSetup, TemplatesOfADateAreThoseTouchingItInStartOrder) {
    const auto add = [&](QDateTime s, QDateTime e, const char* what) {
        db->addTemplate(
            {0, provider, s, e, QString::fromLatin1(what), QStringLiteral("#FFFFFF"), false});
    };
    add(on(monday(), 13), on(monday(), 17), "Afternoon");
    add(on(monday(), 8), on(monday(), 12), "Morning");
    // Starts on Sunday but reaches into Monday, so it belongs to Monday too and sorts first by its
    // start.
    add(on(monday().addDays(-1), 22), on(monday(), 1), "Overnight");
    add(on(monday().addDays(1), 8), on(monday().addDays(1), 12), "Tuesday");
    // Ends exactly at Monday's midnight. The end is exclusive, so this block doesn't touch Monday.
    add(on(monday().addDays(-1), 8), on(monday(), 0), "Sunday until midnight");
    std::vector<QString> names;
    for (const TemplateBlock& t : db->templates(provider, monday())) names.push_back(t.description);
    EXPECT_THAT(names, ElementsAre("Overnight", "Morning", "Afternoon"));
    EXPECT_TRUE(db->templates(room, monday()).empty());
}

// Hours are stored per resource and weekday, with 1 for Monday as in QDate::dayOfWeek, and not per
// date. Setting them again replaces the earlier row, which changes the following Monday as well.
TEST_F(PracticeSetup, BusinessHoursFollowTheWeekdayOfTheDate) {
    const auto hours = db->businessHours(provider, monday());
    ASSERT_TRUE(hours);
    EXPECT_EQ(hours->weekday, 1);
    EXPECT_EQ(hours->open, QTime(8, 0));
    EXPECT_EQ(hours->close, QTime(17, 0));
    EXPECT_FALSE(db->businessHours(provider, monday().addDays(5)));  // Saturday
    db->setBusinessHours({provider, 1, QTime(7, 30), QTime(12, 0)});
    EXPECT_EQ(db->businessHours(provider, monday())->open, QTime(7, 30));
    EXPECT_EQ(db->businessHours(provider, monday().addDays(7))->close, QTime(12, 0));
    // Closing before opening is refused, and the Tuesday hours already stored stay in force.
    EXPECT_THAT(failureOf([&] {
                    db->setBusinessHours({provider, 2, QTime(12, 0), QTime(8, 0)});
                }),
                HasSubstr("CHECK constraint failed"));
    EXPECT_EQ(db->businessHours(provider, monday().addDays(1))->open, QTime(8, 0));
}

// The three phone numbers, the extensions and the balances all differ from each other, so two
// swapped columns would be noticed.
TEST_F(PracticeSetup, PatientsRoundTripEveryField) {
    Patient p;
    p.lastName = QStringLiteral("Nakamura");
    p.firstName = QStringLiteral("Yuki");
    p.middleInitial = QStringLiteral("T");
    p.homePhone = QStringLiteral("(217) 555-0101");
    p.homePhoneExt = QStringLiteral("1");
    p.workPhone = QStringLiteral("(312) 555-0102");
    p.workPhoneExt = QStringLiteral("204");
    p.otherPhone = QStringLiteral("(630) 555-0103");
    p.otherPhoneExt = QStringLiteral("9");
    p.primaryInsurance = {QStringLiteral("Aetna"), true, 2500};
    p.secondaryInsurance = {QStringLiteral("Cigna"), false, 500};
    p.chartNumber = QStringLiteral("CH77");
    p.pcp = QStringLiteral("Hale, Ada MD");
    p.balance30Cents = 1250;
    p.balance60Cents = 3;
    p.balance90Cents = 0;
    // Balances may be negative. A payment that exceeds the debt relies on this to leave a credit.
    p.balance180Cents = -400;
    p.sex = QStringLiteral("F");
    p.dateOfBirth = QDate(1975, 2, 28);
    p.rhcDate = QDate(2024, 1, 9);
    p.photoId = QStringLiteral("PH01234");
    const qint64 id = db->addPatient(p);
    const auto back = db->patient(id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->displayName(), QStringLiteral("Nakamura, Yuki T"));
    EXPECT_EQ(back->homePhone, p.homePhone);
    EXPECT_EQ(back->homePhoneExt, p.homePhoneExt);
    EXPECT_EQ(back->workPhone, p.workPhone);
    EXPECT_EQ(back->workPhoneExt, p.workPhoneExt);
    EXPECT_EQ(back->otherPhone, p.otherPhone);
    EXPECT_EQ(back->otherPhoneExt, p.otherPhoneExt);
    EXPECT_EQ(back->primaryInsurance.name, QStringLiteral("Aetna"));
    EXPECT_TRUE(back->primaryInsurance.active);
    EXPECT_EQ(back->primaryInsurance.copayCents, 2500);
    EXPECT_EQ(back->secondaryInsurance.name, QStringLiteral("Cigna"));
    EXPECT_FALSE(back->secondaryInsurance.active);
    EXPECT_EQ(back->secondaryInsurance.copayCents, 500);
    EXPECT_EQ(back->chartNumber, p.chartNumber);
    EXPECT_EQ(back->pcp, p.pcp);
    EXPECT_EQ(back->balance30Cents, 1250);
    EXPECT_EQ(back->balance60Cents, 3);
    EXPECT_EQ(back->balance90Cents, 0);
    EXPECT_EQ(back->balance180Cents, -400);
    EXPECT_EQ(back->sex, QStringLiteral("F"));
    EXPECT_EQ(back->dateOfBirth, QDate(1975, 2, 28));
    EXPECT_EQ(back->rhcDate, QDate(2024, 1, 9));
    EXPECT_EQ(back->photoId, QStringLiteral("PH01234"));
    // A date that was not given comes back as an invalid QDate, not as some default day.
    EXPECT_FALSE(db->patient(luis)->rhcDate.isValid());
    EXPECT_TRUE(db->patient(luis)->photoId.isEmpty());
}

TEST_F(PracticeSetup, ChartNumbersAreUnique) {
    Patient p;
    p.lastName = QStringLiteral("Twin");
    // Already the chart number of a patient in the fixture.
    p.chartNumber = QStringLiteral("CH1");
    p.sex = QStringLiteral("U");
    EXPECT_THAT(failureOf([&] { db->addPatient(p); }), HasSubstr("UNIQUE constraint failed"));
    EXPECT_EQ(db->summary().patients, 2);
}

// The text is matched, without regard to case, against the start of "Last, First" or of the chart
// number. That is why "ORTEGA, L" finds a patient and "uill" finds none. Results are ordered by
// name: "CH" lists CH2 before CH1.
TEST_F(PracticeSetup, PatientSearchMatchesNamesAndChartNumbersFromTheStart) {
    const auto names = [&](const char* text) {
        std::vector<QString> found;
        for (const Patient& p : db->searchPatients(QString::fromUtf8(text))) {
            found.push_back(p.displayName());
        }
        return found;
    };
    EXPECT_THAT(names("qu"), ElementsAre("Quill, Rosa"));
    EXPECT_THAT(names("ORTEGA, L"), ElementsAre("Ortega, Luis M"));
    EXPECT_THAT(names("CH"), ElementsAre("Ortega, Luis M", "Quill, Rosa"));
    EXPECT_THAT(names("CH2"), ElementsAre("Ortega, Luis M"));
    EXPECT_THAT(names("uill"), ElementsAre());
    // "%" and "_" are wildcards in SQL's LIKE. They must be taken literally here, or "%" would
    // list every patient.
    EXPECT_THAT(names("%"), ElementsAre());
    EXPECT_THAT(names("_uill"), ElementsAre());
    // An empty text matches everyone, so the limit is what cuts the result to one.
    EXPECT_EQ(db->searchPatients(QString(), 1).size(), 1u);
}

// Order follows the position field and not insertion: "Cough" is added last with position 1 and
// comes before "Rash" with position 2.
TEST_F(PracticeSetup, QuickCommentsComeByTypeInOrder) {
    db->addQuickComment({0, QuickCommentType::Chief, QStringLiteral("Rash"), 2});
    db->addQuickComment({0, QuickCommentType::Comment, QStringLiteral("Running late"), 1});
    db->addQuickComment({0, QuickCommentType::Chief, QStringLiteral("Cough"), 1});
    std::vector<QString> chief;
    for (const QuickComment& c : db->quickComments(QuickCommentType::Chief)) {
        chief.push_back(c.text);
        EXPECT_EQ(c.type, QuickCommentType::Chief);
    }
    EXPECT_THAT(chief, ElementsAre("Cough", "Rash"));
    ASSERT_EQ(db->quickComments(QuickCommentType::Comment).size(), 1u);
    EXPECT_EQ(db->quickComments(QuickCommentType::Comment)[0].text, QStringLiteral("Running late"));
}

TEST_F(PracticeSetup, ReferringProvidersAreFoundByName) {
    db->addReferringProvider({0, QStringLiteral("Bhatt"), QStringLiteral("Rohan"),
                              QStringLiteral("MD"), QStringLiteral("Orthopedics"), QString(),
                              QString()});
    // The fixture brings one referring provider, and the list is ordered by name.
    ASSERT_EQ(db->referringProviders().size(), 2u);
    EXPECT_EQ(db->referringProviders()[0].displayName(), QStringLiteral("Abrams, Lena MD"));
    const auto found = db->searchReferringProviders(QStringLiteral("bha"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].specialty, QStringLiteral("Orthopedics"));
    EXPECT_EQ(db->referringProvider(referrer)->npi, QStringLiteral("1003817264"));
    // An unknown id gives an empty optional rather than an exception.
    EXPECT_FALSE(db->referringProvider(999));
}

// A missing duration is stored as such and must stay distinct from 0, which the table refuses.
TEST_F(PracticeSetup, AppointmentTypesKeepAnEmptyDuration) {
    AppointmentType t;
    t.resourceId = provider;
    t.caption = QStringLiteral("Sick Visit");
    t.defaultChiefComplaint = QStringLiteral("Acute illness");
    // Places the new type after the fixture's Consult in the list.
    t.position = 2;
    const qint64 sick = db->addAppointmentType(t);
    const auto types = db->appointmentTypes(provider);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].caption, QStringLiteral("Consult"));
    EXPECT_EQ(types[0].durationMinutes, 30);
    EXPECT_EQ(types[1].id, sick);
    EXPECT_FALSE(types[1].durationMinutes);
    EXPECT_EQ(types[1].defaultChiefComplaint, QStringLiteral("Acute illness"));
    t.durationMinutes = 0;
    EXPECT_THAT(failureOf([&] { db->addAppointmentType(t); }), HasSubstr("CHECK constraint"));
    EXPECT_TRUE(db->appointmentTypes(room).empty());
}

TEST_F(PracticeSetup, AppointmentsOfADateStartOnItInStartOrder) {
    db->bookAppointment(appointment(rosa, on(monday(), 8), on(monday(), 8, 15)));
    db->bookAppointment(appointment(rosa, on(monday().addDays(1), 8), on(monday().addDays(1), 9)));
    std::vector<QTime> starts;
    for (const Appointment& a : db->appointments(provider, monday())) {
        starts.push_back(a.start.time());
    }
    // An appointment belongs to the date on which it starts. The one on Tuesday is left out, and
    // the 8:00 one comes first although it was booked last.
    EXPECT_THAT(starts, ElementsAre(QTime(8, 0), QTime(9, 0), QTime(10, 0)));
    EXPECT_EQ(db->appointments(provider, monday())[1].patientName, QStringLiteral("Quill, Rosa"));
    EXPECT_TRUE(db->appointments(room, monday()).empty());
    // Two booked here and the fixture's 9:00 appointment; the fixture's 10:00 one is another
    // patient's.
    EXPECT_EQ(db->appointmentsOfPatient(rosa).size(), 3u);
}

// Mutations --------------------------------------------------------------------------------------

using PracticeMutations = PracticeFixture;

// Sets every optional field so that the comparison of whole records covers each stored column.
TEST_F(PracticeMutations, BookingStoresEveryFieldAndReturnsTheNewId) {
    Appointment a = appointment(luis, on(monday(), 14), on(monday(), 14, 45));
    a.status = AppointmentStatus::Confirmed;
    a.recurrenceId = series;
    a.comments = QStringLiteral("Bring insurance card");
    a.chiefComplaint = QStringLiteral("Knee pain");
    a.priorAuthNumber = QStringLiteral("PA1234567");
    a.referringProviderId = referrer;
    a.appointmentTypeId = consult;
    const qint64 id = db->bookAppointment(a);
    EXPECT_GT(id, second);
    // The id is assigned on booking and the patient name is looked up on reading, so both are
    // filled in before comparing.
    a.id = id;
    a.patientName = QStringLiteral("Ortega, Luis M");
    EXPECT_EQ(db->appointment(id), a);
    EXPECT_EQ(db->summary().appointments, 3);
}

// Optional ids that were not set must come back empty. A 0 in their place would look like a
// reference to a record.
TEST_F(PracticeMutations, BookingWithoutOptionalsStoresNone) {
    const auto a = db->appointment(first);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, AppointmentStatus::Scheduled);
    EXPECT_FALSE(a->recurrenceId);
    EXPECT_FALSE(a->referringProviderId);
    EXPECT_FALSE(a->appointmentTypeId);
    EXPECT_TRUE(a->comments.isEmpty());
}

// Without AUTOINCREMENT, SQLite may give the highest id again once its row is deleted. An old
// reference to the removed appointment would then point to a different one, so the highest id is
// the one removed here.
TEST_F(PracticeMutations, RemovedIdsAreNeverGivenAgain) {
    db->removeAppointment(second);
    const qint64 next = db->bookAppointment(appointment(rosa, on(monday(), 11), on(monday(), 12)));
    EXPECT_GT(next, second);
}

TEST_F(PracticeMutations, MoveChangesResourceAndTimesOnly) {
    // Starting from the stored record and changing three fields means that the comparison also
    // catches any other field the move might touch.
    Appointment expected = *db->appointment(first);
    db->moveAppointment(first, room, on(monday().addDays(2), 15), on(monday().addDays(2), 15, 30));
    expected.resourceId = room;
    expected.start = on(monday().addDays(2), 15);
    expected.end = on(monday().addDays(2), 15, 30);
    EXPECT_EQ(db->appointment(first), expected);
    EXPECT_TRUE(db->appointments(provider, monday()).size() == 1);
    EXPECT_EQ(db->appointments(room, monday().addDays(2)).size(), 1u);
}

// The start moves as well as the end, as when an appointment is dragged by its upper edge. The
// resource must stay as it was.
TEST_F(PracticeMutations, ResizeChangesTheTimesOnly) {
    Appointment expected = *db->appointment(second);
    db->resizeAppointment(second, on(monday(), 9, 45), on(monday(), 11));
    expected.start = on(monday(), 9, 45);
    expected.end = on(monday(), 11);
    EXPECT_EQ(db->appointment(second), expected);
    EXPECT_EQ(*db->appointment(first), everything()[0]);
}

TEST_F(PracticeMutations, RemoveDeletesThatAppointmentOnly) {
    const Appointment kept = *db->appointment(second);
    db->removeAppointment(first);
    EXPECT_FALSE(db->appointment(first));
    // The remaining appointment is compared in full, so a removal that disturbed its neighbour
    // would fail here.
    EXPECT_THAT(everything(), ElementsAre(kept));
}

TEST_F(PracticeMutations, EveryStatusIsStoredAsSet) {
    // The enum values count up from 0 in the order of appointmentStatusNames, which lets the index
    // serve as the status. The second appointment is read each time to show that an update stays
    // with its own id.
    for (std::size_t i = 0; i < appointmentStatusNames.size(); ++i) {
        const auto status = static_cast<AppointmentStatus>(i);
        db->setAppointmentStatus(first, status);
        EXPECT_EQ(db->appointment(first)->status, status) << appointmentStatusNames[i];
        EXPECT_EQ(db->appointment(second)->status, AppointmentStatus::Scheduled);
    }
}

// Names are matched exactly. A different case or a leading space gives no status instead of a near
// match.
TEST_F(PracticeMutations, StatusNamesAreTheControlsAndExact) {
    EXPECT_EQ(statusName(AppointmentStatus::CheckedIn), QStringLiteral("Checked-In"));
    EXPECT_EQ(statusName(AppointmentStatus::NoShow), QStringLiteral("No-Show"));
    EXPECT_EQ(statusFromName(QStringLiteral("Checked-Out")), AppointmentStatus::CheckedOut);
    EXPECT_FALSE(statusFromName(QStringLiteral("checked-out")));
    EXPECT_FALSE(statusFromName(QStringLiteral(" Cancelled")));
}

TEST_F(PracticeMutations, SaveReplacesTheAdditionalInformation) {
    Appointment expected = *db->appointment(first);
    db->saveAdditionalInfo(first, {QStringLiteral("Needs interpreter"), QStringLiteral("Rash"),
                                   QStringLiteral("PA7654321"), referrer});
    expected.comments = QStringLiteral("Needs interpreter");
    expected.chiefComplaint = QStringLiteral("Rash");
    expected.priorAuthNumber = QStringLiteral("PA7654321");
    expected.referringProviderId = referrer;
    EXPECT_EQ(db->appointment(first), expected);

    // An empty AdditionalInfo clears all four fields. Saving replaces the stored values and
    // doesn't merge them, so a caller that wants to keep a field must pass it again.
    db->saveAdditionalInfo(first, {});
    expected.comments.clear();
    expected.chiefComplaint.clear();
    expected.priorAuthNumber.clear();
    expected.referringProviderId.reset();
    EXPECT_EQ(db->appointment(first), expected);
}

// One mutation that must fail: name becomes the test's suffix, run performs the call on the
// fixture, and error is a part of the message expected from it.
struct FailingMutation {
    const char* name;
    std::function<void(PracticeFixture&)> run;
    const char* error;
};

// PracticeFixture already derives from testing::Test, so parameters come in through
// WithParamInterface. TestWithParam would add a second Test base.
class PracticeFailures : public PracticeFixture,
                         public ::testing::WithParamInterface<FailingMutation> {};

TEST_P(PracticeFailures, LeaveTheDatabaseUnchangedAndReportTheError) {
    const std::vector<Appointment> before = everything();
    // Makes sure that there is something to lose; comparing two empty lists would prove nothing.
    ASSERT_EQ(before.size(), 2u);
    const std::string message = failureOf([&] { GetParam().run(*this); });
    EXPECT_THAT(message, HasSubstr(GetParam().error));
    // Compares every appointment in full, so a partly applied change is caught as well as a
    // missing row.
    EXPECT_EQ(everything(), before);
}

// Two sorts of failure are covered. Broken values are caught by SQLite's constraints. An unknown
// appointment id is no error to SQL, where an UPDATE or DELETE that matches no row succeeds, so
// PracticeDatabase has to report that itself.
INSTANTIATE_TEST_SUITE_P(
    EachMutation, PracticeFailures,
    ::testing::Values(FailingMutation{"BookUnknownPatient",
                                      [](PracticeFixture& f) {
                                          f.db->bookAppointment(f.appointment(
                                              999, f.on(f.monday(), 12), f.on(f.monday(), 13)));
                                      },
                                      "FOREIGN KEY constraint failed"},
                      FailingMutation{"BookEndBeforeStart",
                                      [](PracticeFixture& f) {
                                          f.db->bookAppointment(f.appointment(
                                              f.rosa, f.on(f.monday(), 13), f.on(f.monday(), 12)));
                                      },
                                      "CHECK constraint failed"},
                      FailingMutation{"BookWithoutStart",
                                      [](PracticeFixture& f) {
                                          // An invalid QDateTime must reach the table as NULL.
                                          // Written as an empty text it would get past NOT NULL.
                                          f.db->bookAppointment(f.appointment(
                                              f.rosa, QDateTime(), f.on(f.monday(), 12)));
                                      },
                                      "NOT NULL constraint failed"},
                      FailingMutation{"BookUnknownType",
                                      [](PracticeFixture& f) {
                                          Appointment a = f.appointment(
                                              f.rosa, f.on(f.monday(), 12), f.on(f.monday(), 13));
                                          // The type is optional, but one that is given must
                                          // exist.
                                          a.appointmentTypeId = 999;
                                          f.db->bookAppointment(a);
                                      },
                                      "FOREIGN KEY constraint failed"},
                      FailingMutation{"MoveToUnknownResource",
                                      [](PracticeFixture& f) {
                                          f.db->moveAppointment(f.first, 999, f.on(f.monday(), 12),
                                                                f.on(f.monday(), 13));
                                      },
                                      "FOREIGN KEY constraint failed"},
                      FailingMutation{"MoveUnknownAppointment",
                                      [](PracticeFixture& f) {
                                          // The room and the times are valid, so the unknown id
                                          // alone is to blame.
                                          f.db->moveAppointment(999, f.room, f.on(f.monday(), 12),
                                                                f.on(f.monday(), 13));
                                      },
                                      "there is no appointment 999"},
                      FailingMutation{"ResizeToNothing",
                                      [](PracticeFixture& f) {
                                          // Start and end are equal. An appointment must end after
                                          // it starts, so a length of zero is refused along with a
                                          // negative one.
                                          f.db->resizeAppointment(f.first, f.on(f.monday(), 9),
                                                                  f.on(f.monday(), 9));
                                      },
                                      "CHECK constraint failed"},
                      FailingMutation{"ResizeUnknownAppointment",
                                      [](PracticeFixture& f) {
                                          f.db->resizeAppointment(999, f.on(f.monday(), 9),
                                                                  f.on(f.monday(), 10));
                                      },
                                      "there is no appointment 999"},
                      FailingMutation{"RemoveUnknownAppointment",
                                      [](PracticeFixture& f) { f.db->removeAppointment(999); },
                                      "there is no appointment 999"},
                      FailingMutation{"StatusOfUnknownAppointment",
                                      [](PracticeFixture& f) {
                                          f.db->setAppointmentStatus(999,
                                                                     AppointmentStatus::CheckedIn);
                                      },
                                      "there is no appointment 999"},
                      FailingMutation{"SaveUnknownReferringProvider",
                                      [](PracticeFixture& f) {
                                          // The three texts are valid by themselves. They must not
                                          // be saved when the referring provider is refused.
                                          f.db->saveAdditionalInfo(
                                              f.first, {QStringLiteral("c"), QStringLiteral("cc"),
                                                        QStringLiteral("pa"), 999});
                                      },
                                      "FOREIGN KEY constraint failed"},
                      FailingMutation{"SaveUnknownAppointment",
                                      [](PracticeFixture& f) { f.db->saveAdditionalInfo(999, {}); },
                                      "there is no appointment 999"}),
    [](const ::testing::TestParamInfo<FailingMutation>& info) { return info.param.name; });

// The booking and the new status both succeed before the third step throws. The exception must
// leave inTransaction and undo them on its way.
TEST_F(PracticeMutations, AFailedTransactionTakesBackEverythingInIt) {
    const std::vector<Appointment> before = everything();
    EXPECT_THAT(failureOf([&] {
                    db->inTransaction([&] {
                        db->bookAppointment(appointment(rosa, on(monday(), 12), on(monday(), 13)));
                        db->setAppointmentStatus(first, AppointmentStatus::CheckedIn);
                        db->removeAppointment(999);
                    });
                }),
                HasSubstr("there is no appointment 999"));
    EXPECT_EQ(everything(), before);
    // A further booking shows that the failed transaction was really ended. One left open would
    // hold later changes back or block them.
    db->bookAppointment(appointment(rosa, on(monday(), 12), on(monday(), 13)));
    EXPECT_EQ(everything().size(), 3u);
}

// SQLite refuses a BEGIN inside an open transaction, so the inner call has to run as part of the
// outer one.
TEST_F(PracticeMutations, NestedWorkJoinsTheOuterTransaction) {
    db->inTransaction([&] {
        db->inTransaction([&] { db->removeAppointment(first); });
        db->removeAppointment(second);
    });
    EXPECT_TRUE(everything().empty());
}

TEST(PracticeClosed, EveryMutationFailsAndTheFileStaysAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("practice.sqlite"));
    // Declared outside the block because they are needed again after the first database object is
    // gone.
    qint64 first = 0;
    qint64 patient = 0;
    std::optional<Appointment> before;
    {
        PracticeDatabase db(path);
        db.addResource({1, QStringLiteral("Room"), ResourceKind::Room, QStringLiteral("R")});
        Patient p;
        p.lastName = QStringLiteral("Quill");
        p.chartNumber = QStringLiteral("CH1");
        p.sex = QStringLiteral("F");
        patient = db.addPatient(p);
        // The leading 0 leaves the id to the database, as in the other calls that add records.
        first = db.bookAppointment({0, 1, QDateTime(QDate(2024, 3, 4), QTime(9, 0)),
                                    QDateTime(QDate(2024, 3, 4), QTime(9, 30)), patient,
                                    AppointmentStatus::Scheduled, std::nullopt, QString(),
                                    QString(), QString(), std::nullopt, std::nullopt, QString()});
        // Must be read before close, since reads fail on a closed database too.
        before = db.appointment(first);
        db.close();
        EXPECT_FALSE(db.isOpen());
        const QDateTime t(QDate(2024, 3, 5), QTime(10, 0));
        // The five calls on an existing appointment use valid ids and times, so being closed is
        // the sole reason left for them to fail. The same goes for the booking.
        const std::vector<std::function<void()>> mutations{
            [&] {
                db.bookAppointment({0, 1, t, t.addSecs(600), patient, AppointmentStatus::Scheduled,
                                    std::nullopt, QString(), QString(), QString(), std::nullopt,
                                    std::nullopt, QString()});
            },
            [&] { db.moveAppointment(first, 1, t, t.addSecs(600)); },
            [&] { db.resizeAppointment(first, t, t.addSecs(600)); },
            [&] { db.removeAppointment(first); },
            [&] { db.setAppointmentStatus(first, AppointmentStatus::NoShow); },
            [&] {
                db.saveAdditionalInfo(first, {QStringLiteral("x"), {}, {}, {}});
            },
        };
        for (const auto& mutation : mutations) {
            EXPECT_THAT(failureOf(mutation), HasSubstr("is closed"));
        }
        EXPECT_THAT(failureOf([&] { db.appointment(first); }), HasSubstr("is closed"));
    }
    // Opening the file afresh shows what is really stored, independent of anything the closed
    // object still held.
    PracticeDatabase reopened(path);
    EXPECT_EQ(reopened.appointment(first), before);
    EXPECT_EQ(reopened.summary().appointments, 1);
}

// Schema version 2: the front desk's own records --------------------------------------------------

TEST(PracticeSchema, AVersionOneFileGetsTheFrontDesksTablesAndKeepsItsData) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("practice.sqlite"));
    {
        PracticeDatabase db(path);
        // Data from before the upgrade, which must still be there afterwards.
        db.addGroup({7, QStringLiteral("Front Desk"), true, 1});
    }
    // What a file of the first schema holds: no front-desk tables, version 1.
    rawSql(path,
           {QStringLiteral("DROP TABLE recalls"), QStringLiteral("DROP TABLE tasks"),
            QStringLiteral("DROP TABLE payments"), QStringLiteral("DROP TABLE scanned_documents"),
            QStringLiteral("PRAGMA user_version = 1")});
    // The upgrade happens in the constructor. Version 1 is accepted and raised to 2, whereas the
    // newer version 99 is refused.
    PracticeDatabase upgraded(path);
    EXPECT_EQ(upgraded.storedVersion(), 2);
    EXPECT_EQ(upgraded.groups().size(), 1u);
    EXPECT_EQ(upgraded.summary().recalls, 0);
    // Counts the four tables through a separate connection, so it sees what the upgrade wrote to
    // the file.
    EXPECT_EQ(
        rawSql(path, {QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN"
                                     " ('recalls', 'tasks', 'payments', 'scanned_documents')")}),
        QStringList{"4"});
}

using PracticeRecordsTest = PracticeFixture;

// Four weeks from 4 March give the 4th, 11th, 18th and 25th. On the 18th the booking from 9:15 to
// 9:45 overlaps 9:00 to 9:30, so that date is skipped and reported. Two appointments are new, and
// with the original the series has three.
TEST_F(PracticeRecordsTest, AWeeklySeriesCopiesTheAppointmentExceptWhereTheTimeIsTaken) {
    AdditionalInfo info{QStringLiteral("Bring log"), QStringLiteral("Injection"), QString(),
                        referrer};
    db->saveAdditionalInfo(first, info);
    // Someone already has the provider at 9:15 in two weeks.
    db->bookAppointment(
        appointment(luis, on(monday().addDays(14), 9, 15), on(monday().addDays(14), 9, 45)));
    const WeeklySeries series = db->startWeeklySeries(first, 4);
    ASSERT_EQ(series.appointmentIds.size(), 2u);
    EXPECT_THAT(series.skippedDates, ElementsAre(monday().addDays(14)));
    // The description counts the appointments that exist, 3, and not the 4 weeks asked for.
    EXPECT_EQ(db->recurrence(series.recurrenceId)->description,
              QStringLiteral("Weekly on Monday at 9:00 AM, 3 times"));
    const std::vector<Appointment> members = db->appointmentsOfRecurrence(series.recurrenceId);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].id, first);
    EXPECT_EQ(members[1].start, on(monday().addDays(7), 9));
    // The third member is on 25 March: a skipped week leaves a gap and doesn't push the later
    // dates back.
    EXPECT_EQ(members[2].start, on(monday().addDays(21), 9));
    EXPECT_EQ(members[2].end, on(monday().addDays(21), 9, 30));
    EXPECT_EQ(members[2].patientId, rosa);
    EXPECT_EQ(members[2].comments, QStringLiteral("Bring log"));
    EXPECT_EQ(members[2].referringProviderId, std::optional<qint64>(referrer));

    EXPECT_THAT(failureOf([&] { db->startWeeklySeries(first, 2); }),
                HasSubstr("already belongs to a series"));
    EXPECT_THAT(failureOf([&] { db->startWeeklySeries(second, 1); }), HasSubstr("2 to 52 weeks"));
    // Removes what comes after the given appointment and returns how many that was. Here it is the
    // one on 25 March; the given one stays, so two remain.
    EXPECT_EQ(db->endSeriesAfter(members[1].id), 1);
    EXPECT_EQ(db->appointmentsOfRecurrence(series.recurrenceId).size(), 2u);
    EXPECT_THAT(failureOf([&] { db->endSeriesAfter(second); }), HasSubstr("belongs to no series"));
}

TEST_F(PracticeRecordsTest, APaymentGoesToTheOldestBalancesAndLeavesACredit) {
    Patient p = *db->patient(rosa);
    // The copied patient needs a fresh id and a chart number of its own, because chart numbers are
    // unique.
    p.id = 0;
    p.chartNumber = QStringLiteral("CH3");
    p.balance30Cents = 1000;
    p.balance60Cents = 500;
    p.balance180Cents = 200;
    const qint64 owing = db->addPatient(p);
    // The 600 cents go to the oldest debt first: 200 clear the 180-day balance, and the other 400
    // bring the 60-day balance from 500 to 100. Nothing is left for the 30-day balance.
    db->addPayment(
        {0, owing, first, 600, PaymentMethod::Check, QStringLiteral("#1001"), on(monday(), 9)});
    Patient after = *db->patient(owing);
    EXPECT_EQ(after.balance180Cents, 0);
    EXPECT_EQ(after.balance60Cents, 100);
    EXPECT_EQ(after.balance30Cents, 1000);
    // Of 1500 cents, 100 clear the 60-day balance and 1000 the 30-day one. The remaining 400 stay
    // as a credit, shown as -400 in the 30-day balance.
    db->addPayment(
        {0, owing, std::nullopt, 1500, PaymentMethod::Cash, QString(), on(monday(), 10)});
    after = *db->patient(owing);
    EXPECT_EQ(after.balance60Cents, 0);
    EXPECT_EQ(after.balance30Cents, -400);
    const auto paid = db->payments(owing);
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].method, PaymentMethod::Check);
    EXPECT_EQ(paid[0].reference, QStringLiteral("#1001"));
    EXPECT_EQ(paid[0].appointmentId, std::optional<qint64>(first));
    // A payment of 0 is refused. Storing the payment and changing the balances must succeed or
    // fail together, so both are checked afterwards.
    EXPECT_THAT(failureOf([&] {
                    db->addPayment({0, owing, std::nullopt, 0, PaymentMethod::Cash, QString(),
                                    on(monday(), 11)});
                }),
                HasSubstr("CHECK constraint failed"));
    EXPECT_EQ(db->payments(owing).size(), 2u);
    EXPECT_EQ(db->patient(owing)->balance30Cents, -400);
}

TEST_F(PracticeRecordsTest, RecallsTasksAndScansKeepWhatTheDeskEntered) {
    db->addRecall({0, rosa, provider, monday().addDays(10), QStringLiteral("Annual physical"),
                   false, QString(), QString()});
    const qint64 later =
        db->addRecall({0, luis, std::nullopt, monday().addDays(60), QStringLiteral("Lab results"),
                       false, QString(), QString()});
    // Takes recalls due up to the given date: the one in 10 days is within 30, the one in 60 is
    // not.
    std::vector<Recall> due = db->recalls(monday().addDays(30));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].patientName, QStringLiteral("Quill, Rosa"));
    EXPECT_EQ(due[0].resourceName, QStringLiteral("Hale, Ada MD"));
    db->completeRecall(due[0].id);
    // The date now covers both recalls, so the completed one is missing because it is done and not
    // because of its date.
    EXPECT_TRUE(db->recalls(monday().addDays(90)).size() == 1u &&
                db->recalls(monday().addDays(90))[0].id == later);
    // Both recalls are due after Monday, and one is completed. With true the list is limited by
    // neither.
    EXPECT_EQ(db->recalls(monday(), true).size(), 2u);
    EXPECT_THAT(failureOf([&] { db->completeRecall(999); }), HasSubstr("there is no recall 999"));

    db->addTask({0, rosa, QStringLiteral("Call back"), QStringLiteral("About labs"),
                 on(monday(), 8), false, QString()});
    const qint64 office = db->addTask({0, std::nullopt, QStringLiteral("Order gloves"), QString(),
                                       on(monday(), 9), false, QString()});
    ASSERT_EQ(db->openTasks().size(), 2u);
    EXPECT_EQ(db->openTasks()[0].id, office);  // newest first
    // Given a patient, the list leaves out office tasks, which belong to no patient.
    ASSERT_EQ(db->openTasks(rosa).size(), 1u);
    EXPECT_EQ(db->openTasks(rosa)[0].patientName, QStringLiteral("Quill, Rosa"));
    db->completeTask(office);
    EXPECT_EQ(db->openTasks().size(), 1u);

    db->addScannedDocument({0, luis, 3, QStringLiteral("Photo ID"), on(monday(), 10)});
    ASSERT_EQ(db->scannedDocuments(luis).size(), 1u);
    EXPECT_EQ(db->scannedDocuments(luis)[0].scanNumber, 3);
    // Scan number 4 is refused by the table, while 3 was accepted above.
    EXPECT_THAT(failureOf([&] {
                    db->addScannedDocument({0, luis, 4, QStringLiteral("X"), on(monday(), 10)});
                }),
                HasSubstr("CHECK constraint failed"));
    // The summary counts completed recalls and tasks too, so both stay at 2. The refused scan
    // doesn't add to its count.
    const PracticeSummary s = db->summary();
    EXPECT_EQ(s.recalls, 2);
    EXPECT_EQ(s.tasks, 2);
    EXPECT_EQ(s.scannedDocuments, 1);
}

TEST_F(PracticeRecordsTest, ContactAuthorisationAndTheKindsOfTemplate) {
    db->updatePatientContact(
        luis, {QStringLiteral("(309) 555-0101"), QStringLiteral("7"), QString(), QString(),
               QString(), QString(), QStringLiteral("Hale, Ada MD")});
    EXPECT_EQ(db->patient(luis)->homePhone, QStringLiteral("(309) 555-0101"));
    EXPECT_EQ(db->patient(luis)->homePhoneExt, QStringLiteral("7"));
    EXPECT_EQ(db->patient(luis)->pcp, QStringLiteral("Hale, Ada MD"));
    // As with appointments, an update that matches no patient is reported and not passed over.
    EXPECT_THAT(failureOf([&] { db->updatePatientContact(999, {}); }),
                HasSubstr("there is no patient 999"));

    db->setPriorAuthNumber(second, QStringLiteral("PA-1"));
    EXPECT_EQ(db->appointment(second)->priorAuthNumber, QStringLiteral("PA-1"));
    EXPECT_EQ(db->appointment(first)->priorAuthNumber, QString());

    // The same lunch on two days must give one kind, not two.
    for (const QDate day : {monday(), monday().addDays(1)}) {
        db->addTemplate({0, provider, on(day, 12), on(day, 13), QStringLiteral("Lunch"),
                         QStringLiteral("#c0c0c0"), true});
    }
    db->addTemplate({0, room, on(monday(), 8), on(monday(), 9), QStringLiteral("Admin"),
                     QStringLiteral("#FFE4B5"), false});
    // Kinds are gathered across resources and dates and ordered by description. The colour comes
    // back in upper case, although templates() returns it as it was entered.
    const std::vector<TemplateKind> kinds = db->templateKinds();
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0].description, QStringLiteral("Admin"));
    EXPECT_EQ(kinds[1].description, QStringLiteral("Lunch"));
    EXPECT_EQ(kinds[1].color, QStringLiteral("#C0C0C0"));
    EXPECT_TRUE(kinds[1].blocksBooking);
}

}  // namespace
}  // namespace ebron::frontdesk::test
