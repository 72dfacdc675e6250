/*
 * Seeds a generated practice into in-memory databases and checks what the queries give back: how
 * much there is, how it is spread over the days, and which rules hold between bookings, hours and
 * templates. Tests on the Sample fixture share one database, seeded once, and only read it. The
 * SampleWindow and SampleSeeding tests make their own objects, since they try other dates, other
 * seeds and failures. Everything is worked out from the fixed day `today`, so results don't depend
 * on when the tests run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <QSet>
#include <map>
#include <set>

#include "frontdesk/PracticeDatabase.h"
#include "frontdesk/SamplePractice.h"

namespace ebron::frontdesk::test {
namespace {

using ::testing::HasSubstr;

// A Wednesday: the sample's weeks run from Monday 26 February to Sunday 24 March 2024.
const QDate today(2024, 3, 6);

// The span of a hundred years is far wider than the sample's four weeks, so an appointment placed
// outside them by mistake is returned too and can be caught. The overlap test relies on the list
// being in order of start.
std::vector<Appointment> allOf(const PracticeDatabase& db, qint64 resource) {
    return db.appointmentsBetween(resource, QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                  QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
}

// Holds the one practice its tests share. A test that changed it would affect the tests that run
// after it, so those that write use a database of their own.
class Sample : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite rather than before each one, so the whole
    // practice is generated a single time.
    static void SetUpTestSuite() {
        db = new PracticeDatabase(QString::fromLatin1(PracticeDatabase::inMemory));
        SamplePractice(today).seed(*db);
    }
    static void TearDownTestSuite() {
        // Clearing the pointer after the delete lets a repeated run of the suite start from null
        // again.
        delete db;
        db = nullptr;
    }

    static PracticeDatabase* db;
};

// A static data member needs this definition outside the class; it stays null until
// SetUpTestSuite() fills it.
PracticeDatabase* Sample::db = nullptr;

// The window starts on the Monday of the week before the given day and lasts 28 days. For
// Wednesday 6 March, that week's Monday is the 4th, a week earlier is 26 February, and 27 days on
// is 24 March.
TEST(SampleWindow, FourWeeksFromTheMondayOfTheWeekBefore) {
    const SamplePractice sample(today);
    EXPECT_EQ(sample.firstDay(), QDate(2024, 2, 26));
    EXPECT_EQ(sample.lastDay(), QDate(2024, 3, 24));
    // Monday the 4th and Sunday the 10th belong to the same week and share a start; Monday the
    // 11th moves it on by seven days.
    EXPECT_EQ(SamplePractice(QDate(2024, 3, 4)).firstDay(), QDate(2024, 2, 26));
    EXPECT_EQ(SamplePractice(QDate(2024, 3, 10)).firstDay(), QDate(2024, 2, 26));
    EXPECT_EQ(SamplePractice(QDate(2024, 3, 11)).firstDay(), QDate(2024, 3, 4));
}

// Numbers that are part of the sample's design are compared exactly. Those that come out of the
// generation have a lower bound, so that small changes there don't break the test.
TEST_F(Sample, HasThreeGroupsEightResourcesAndThreeHundredPatients) {
    const PracticeSummary s = db->summary();
    EXPECT_EQ(s.groups, 3);
    EXPECT_EQ(s.resources, 8);
    EXPECT_EQ(s.patients, SamplePractice::patientCount);
    EXPECT_EQ(s.patients, 300);
    EXPECT_EQ(s.memberships, 16);
    EXPECT_GE(s.referringProviders, 10);
    EXPECT_GT(s.appointments, 1000);
    EXPECT_GT(s.templates, 200);

    std::map<ResourceKind, int> kinds;
    // The map starts a missing kind at zero. Five providers and three rooms add up to the eight
    // resources, which leaves no place for another kind.
    for (const Resource& r : db->resources()) ++kinds[r.kind];
    EXPECT_EQ(kinds[ResourceKind::Provider], 5);
    EXPECT_EQ(kinds[ResourceKind::Room], 3);

    std::vector<QString> names;
    int defaults = 0;
    for (const Group& g : db->groups()) {
        names.push_back(g.name);
        defaults += g.isDefault ? 1 : 0;
    }
    // ElementsAre compares the order too, so groups() has to list them this way.
    EXPECT_THAT(names, ::testing::ElementsAre("Front Desk", "Providers", "Rooms"));
    // Exactly one group is the default: none or two would fail.
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(db->groupViews().size(), 3u);
    // As many defaults as there are memberships above.
    EXPECT_EQ(db->groupDefaults().size(), 16u);
}

TEST_F(Sample, AppointmentsSpreadOverTheFourWeeksAndNoFurther) {
    const SamplePractice sample(today);
    std::map<qint64, std::set<int>> weeksOfResource;
    int total = 0;
    for (const Resource& r : db->resources()) {
        for (const Appointment& a : allOf(*db, r.id)) {
            ++total;
            // Fatal, unlike the checks after it: one stray date is enough, and the week index
            // below makes sense only inside the window.
            ASSERT_GE(a.start.date(), sample.firstDay());
            ASSERT_LE(a.end.date(), sample.lastDay());
            // No appointment runs past midnight, which lets other tests look up hours and
            // templates by the start date alone.
            EXPECT_EQ(a.start.date(), a.end.date());
            // Whole weeks since the first day: 3 March is 6 days on and gives 0, 4 March is 7 days
            // on and gives 1, and 24 March is 27 days on and gives 3.
            weeksOfResource[r.id].insert(
                static_cast<int>(sample.firstDay().daysTo(a.start.date()) / 7));
        }
    }
    // The sum over the resources must match the database's own count, so no appointment belongs to
    // a resource that isn't listed.
    EXPECT_EQ(total, db->summary().appointments);
    for (const Resource& r : db->resources()) {
        // A resource without bookings gets an empty set from the map and fails here too.
        EXPECT_EQ(weeksOfResource[r.id], (std::set<int>{0, 1, 2, 3})) << r.name.toStdString();
    }
}

TEST_F(Sample, EveryProviderIsBookedOnEachWorkingDayInsideItsHours) {
    const SamplePractice sample(today);
    for (const Resource& r : db->resources()) {
        if (r.kind != ResourceKind::Provider) continue;
        for (QDate day = sample.firstDay(); day <= sample.lastDay(); day = day.addDays(1)) {
            const auto hours = db->businessHours(r.id, day);
            const auto appointments = db->appointments(r.id, day);
            // No hours means the provider doesn't work that day, so there must be no bookings.
            if (!hours) {
                EXPECT_TRUE(appointments.empty())
                    << r.name.toStdString() << " " << day.toString().toStdString();
                continue;
            }
            // A day off is recognised by the description of a template, so changing that text in
            // the sample would make this test expect bookings on such days.
            bool away = false;
            for (const TemplateBlock& t : db->templates(r.id, day)) {
                away = away || t.description == QStringLiteral("Out of Office");
            }
            if (away) {
                EXPECT_TRUE(appointments.empty());
                continue;
            }
            EXPECT_GE(appointments.size(), 3u)
                << r.name.toStdString() << " " << day.toString().toStdString();
            for (const Appointment& a : appointments) {
                // The limits are included: a visit may start at opening time and end exactly at
                // closing time.
                EXPECT_GE(a.start.time(), hours->open);
                EXPECT_LE(a.end.time(), hours->close);
            }
        }
    }
}

TEST_F(Sample, NoAppointmentOverlapsAnotherOrBlockedTime) {
    for (const Resource& r : db->resources()) {
        const auto appointments = allOf(*db, r.id);
        // Comparing neighbours is enough because the list is in order of start: if each one ends
        // before the next begins, no two further apart can overlap. Starting at 1 also covers
        // resources with no appointment or just one.
        for (std::size_t i = 1; i < appointments.size(); ++i) {
            // Back-to-back visits are allowed, so one may end at 9:30 as the next starts at 9:30.
            EXPECT_LE(appointments[i - 1].end, appointments[i].start)
                << r.name.toStdString() << " " << appointments[i].start.toString().toStdString();
        }
        for (const Appointment& a : appointments) {
            for (const TemplateBlock& t : db->templates(r.id, a.start.date())) {
                // Templates that merely mark time, such as Office Hours, are meant to have
                // appointments inside them.
                if (!t.blocksBooking) continue;
                // Two spans overlap when each starts before the other ends. With lunch from 12:00
                // to 13:00, a visit from 11:30 to 12:00 passes because 12:00 is not before 12:00,
                // while one from 12:30 to 13:30 fails.
                EXPECT_FALSE(t.start < a.end && t.end > a.start)
                    << r.name.toStdString() << " " << a.start.toString().toStdString() << " in "
                    << t.description.toStdString();
            }
        }
    }
}

TEST_F(Sample, StatusesFitTheDay) {
    std::set<AppointmentStatus> seen;
    for (const Resource& r : db->resources()) {
        for (const Appointment& a : allOf(*db, r.id)) {
            seen.insert(a.status);
            // These statuses record what happened at the visit, so they can't belong to a day
            // still to come. Cancelled is kept apart, as it fits both past and future. Today's
            // appointments meet neither condition below.
            const bool settled = a.status == AppointmentStatus::CheckedIn ||
                                 a.status == AppointmentStatus::CheckedOut ||
                                 a.status == AppointmentStatus::NoShow;
            if (a.start.date() < today) {
                EXPECT_TRUE(settled || a.status == AppointmentStatus::Cancelled)
                    << statusName(a.status).toStdString();
            }
            if (a.start.date() > today) {
                EXPECT_FALSE(settled) << statusName(a.status).toStdString();
            }
        }
    }
    // The set keeps distinct statuses, so equal sizes mean that the sample uses as many as have a
    // name.
    EXPECT_EQ(seen.size(), appointmentStatusNames.size());
}

// Someone has left, someone is in the office and someone is still expected. The last two statuses
// are added together because either one will do for a visit to come.
TEST_F(Sample, TodayLooksLikeAWorkingDay) {
    std::map<AppointmentStatus, int> statuses;
    for (const Resource& r : db->resources()) {
        for (const Appointment& a : db->appointments(r.id, today)) ++statuses[a.status];
    }
    EXPECT_GT(statuses[AppointmentStatus::CheckedOut], 0);
    EXPECT_GT(statuses[AppointmentStatus::CheckedIn], 0);
    EXPECT_GT(statuses[AppointmentStatus::Confirmed] + statuses[AppointmentStatus::Scheduled], 0);
}

TEST_F(Sample, AppointmentsCarryTypesCommentsReferralsAndSeries) {
    int withType = 0, withComment = 0, withChief = 0, withAuth = 0, withReferral = 0;
    // Collects the patient and resource pairs found under each recurrence id; a well-formed series
    // ends up with exactly one pair.
    std::map<qint64, std::set<std::pair<qint64, qint64>>>
        series;  // recurrence: (patient, resource)
    std::map<qint64, int> seriesSize;
    int total = 0;
    for (const Resource& r : db->resources()) {
        const auto types = db->appointmentTypes(r.id);
        for (const Appointment& a : allOf(*db, r.id)) {
            ++total;
            // Fatal because the id is dereferenced just below.
            ASSERT_TRUE(a.appointmentTypeId);
            // The type must be one that this very resource offers, not just any type in the
            // practice.
            EXPECT_TRUE(std::any_of(types.begin(), types.end(), [&](const AppointmentType& t) {
                return t.id == *a.appointmentTypeId;
            }));
            ++withType;
            withComment += a.comments.isEmpty() ? 0 : 1;
            withChief += a.chiefComplaint.isEmpty() ? 0 : 1;
            withAuth += a.priorAuthNumber.isEmpty() ? 0 : 1;
            withReferral += a.referringProviderId ? 1 : 0;
            if (a.recurrenceId) {
                series[*a.recurrenceId].insert({a.patientId, a.resourceId});
                ++seriesSize[*a.recurrenceId];
                // The id must lead to a stored recurrence, not just group the appointments.
                EXPECT_TRUE(db->recurrence(*a.recurrenceId));
            }
        }
    }
    EXPECT_EQ(withType, total);
    // The bounds are shares of the total in whole numbers: with 1005 appointments, more than 100
    // need a comment and more than 502 a chief complaint.
    EXPECT_GT(withComment, total / 10);
    EXPECT_GT(withChief, total / 2);
    EXPECT_GT(withAuth, 10);
    EXPECT_GT(withReferral, 20);
    EXPECT_GE(series.size(), 5u);
    for (const auto& [id, owners] : series) {
        EXPECT_EQ(owners.size(), 1u) << "series " << id;
        // A series has at least three appointments, since fewer would hardly show a repetition.
        EXPECT_GE(seriesSize[id], 3);
    }
}

TEST_F(Sample, EveryResourceOffersAppointmentTypesSomeWithoutDuration) {
    int withoutDuration = 0;
    for (const Resource& r : db->resources()) {
        const auto types = db->appointmentTypes(r.id);
        EXPECT_GE(types.size(), 3u) << r.name.toStdString();
        // Counts the types that leave the duration unset, which the sample has to include so that
        // this case can be tried out.
        for (const AppointmentType& t : types) withoutDuration += t.durationMinutes ? 0 : 1;
    }
    EXPECT_GE(withoutDuration, 4);
}

TEST_F(Sample, ProvidersHaveLunchAndOfficeHoursTemplates) {
    // 26 February plus seven days is 4 March, the Monday of the week that holds `today`.
    const QDate monday = SamplePractice(today).firstDay().addDays(7);
    const auto blocks = db->templates(101, monday);
    std::vector<QString> names;
    for (const TemplateBlock& t : blocks) {
        names.push_back(t.description);
        // A colour is a hash sign and six more characters, seven in all.
        EXPECT_TRUE(t.color.startsWith(QLatin1Char('#')) && t.color.size() == 7);
    }
    // The order matters, because the checks below take Office Hours as the first block and Lunch
    // as the second.
    EXPECT_THAT(names, ::testing::ElementsAre("Office Hours", "Lunch"));
    EXPECT_FALSE(blocks[0].blocksBooking);
    EXPECT_TRUE(blocks[1].blocksBooking);
    EXPECT_EQ(blocks[1].start.time(), QTime(12, 0));
}

TEST_F(Sample, PatientsAreVaried) {
    // The limit of 1000 is well above 300, so extra patients would show up instead of being cut
    // off.
    const auto patients = db->searchPatients(QString(), 1000);
    ASSERT_EQ(patients.size(), 300u);
    QSet<QString> lastNames, charts, insurers;
    int female = 0, children = 0, seniors = 0, inactive = 0, secondary = 0, rhc = 0, photos = 0,
        work = 0, extensions = 0, balances = 0, copays = 0;
    for (const Patient& p : patients) {
        lastNames << p.lastName;
        charts << p.chartNumber;
        // Patients without insurance have an empty name, which must not count as one more insurer.
        if (!p.primaryInsurance.name.isEmpty()) insurers << p.primaryInsurance.name;
        female += p.sex == QStringLiteral("F") ? 1 : 0;
        EXPECT_TRUE(p.sex == QStringLiteral("F") || p.sex == QStringLiteral("M"));
        ASSERT_TRUE(p.dateOfBirth.isValid());
        // Years of 365 days leave out the leap days, so the age comes out slightly high: 65 such
        // years are about 16 days short of a 65th birthday. That is close enough for the loose
        // bounds below.
        const int age = p.dateOfBirth.daysTo(today) / 365;
        children += age < 18 ? 1 : 0;
        seniors += age >= 65 ? 1 : 0;
        // Only a named insurance can count as inactive; otherwise patients with none might be
        // counted here.
        inactive += !p.primaryInsurance.name.isEmpty() && !p.primaryInsurance.active ? 1 : 0;
        secondary += p.secondaryInsurance.name.isEmpty() ? 0 : 1;
        rhc += p.rhcDate.isValid() ? 1 : 0;
        photos += p.photoId.isEmpty() ? 0 : 1;
        work += p.workPhone.isEmpty() ? 0 : 1;
        extensions += p.workPhoneExt.isEmpty() ? 0 : 1;
        // The sum is taken before the comparison, and the resulting true or false adds 1 or 0. A
        // patient who owes in several age bands is thus counted once.
        balances += p.balance30Cents + p.balance60Cents + p.balance90Cents + p.balance180Cents > 0;
        copays += p.primaryInsurance.copayCents > 0 ? 1 : 0;
        if (!p.homePhone.isEmpty()) {
            // The numbers 555-0100 to 555-0199 are set aside for fictional use, so no sample
            // patient has a real person's number. The expression has to match the whole text.
            EXPECT_THAT(p.homePhone.toStdString(),
                        ::testing::MatchesRegex("\\([0-9]{3}\\) 555-01[0-9]{2}"));
        }
        EXPECT_FALSE(p.pcp.isEmpty());
    }
    // As many different charts as patients, so no chart number is given twice.
    EXPECT_EQ(charts.size(), 300);
    EXPECT_GE(lastNames.size(), 60);
    EXPECT_GE(insurers.size(), 6);
    EXPECT_GT(female, 100);
    // The rest are male, since the loop accepts only F and M.
    EXPECT_GT(300 - female, 100);
    EXPECT_GT(children, 20);
    EXPECT_GT(seniors, 15);
    EXPECT_GT(inactive, 5);
    EXPECT_GT(secondary, 20);
    EXPECT_EQ(rhc, 5);
    EXPECT_GT(photos, 15);
    EXPECT_LT(photos, 100);
    EXPECT_GT(work, 50);
    EXPECT_GT(extensions, 10);
    EXPECT_GT(balances, 30);
    EXPECT_GT(copays, 100);
}

TEST_F(Sample, QuickCommentsOfBothTypes) {
    EXPECT_GE(db->quickComments(QuickCommentType::Comment).size(), 5u);
    EXPECT_GE(db->quickComments(QuickCommentType::Chief).size(), 5u);
}

TEST_F(Sample, RecallsComeDueAroundTodayAndTheOfficeHasOpenTasks) {
    EXPECT_EQ(db->summary().recalls, 14);
    // Thirty days after 6 March is 5 April; recalls due later are counted in the summary but left
    // out of this list.
    const std::vector<Recall> due = db->recalls(today.addDays(30));
    EXPECT_GE(due.size(), 5u);
    for (const Recall& r : due) {
        EXPECT_LE(r.dueDate, today.addDays(30));
        EXPECT_FALSE(r.reason.isEmpty());
        EXPECT_FALSE(r.patientName.isEmpty());
    }
    const std::vector<OfficeTask> open = db->openTasks();
    ASSERT_EQ(open.size(), 4u);
    // Three of the four tasks are about a patient, and the fourth is about the office itself, so
    // both kinds are on show.
    EXPECT_EQ(std::count_if(open.begin(), open.end(),
                            [](const OfficeTask& t) { return t.patientId.has_value(); }),
              3);
}

TEST(SampleSeeding, TheSameSeedGivesTheSamePracticeAnotherSeedAnother) {
    PracticeDatabase a(QString::fromLatin1(PracticeDatabase::inMemory));
    PracticeDatabase b(QString::fromLatin1(PracticeDatabase::inMemory));
    PracticeDatabase c(QString::fromLatin1(PracticeDatabase::inMemory));
    SamplePractice(today).seed(a);
    SamplePractice(today).seed(b);
    // The second argument is the seed. Leaving it out, as above, uses the default, which must
    // differ from 7 for the last comparison of names to hold.
    SamplePractice(today, 7).seed(c);
    // Turns each patient into one string of name, phone and insurer, in the order the search
    // gives, so a difference in any of the three or in the order shows up.
    const auto names = [](const PracticeDatabase& db) {
        QStringList list;
        for (const Patient& p : db.searchPatients(QString(), 1000)) {
            list << p.displayName() + p.homePhone + p.primaryInsurance.name;
        }
        return list;
    };
    EXPECT_EQ(names(a), names(b));
    EXPECT_NE(names(a), names(c));
    // Compares the appointments themselves for one resource; the totals on the next line cover the
    // others roughly.
    EXPECT_EQ(allOf(a, 101), allOf(b, 101));
    EXPECT_EQ(a.summary().appointments, b.summary().appointments);
}

TEST(SampleSeeding, SeedsOnlyAnEmptyDatabase) {
    PracticeDatabase db(QString::fromLatin1(PracticeDatabase::inMemory));
    const SamplePractice sample(today);
    // The return value tells whether anything was seeded: true for the empty database, false the
    // second time, when the counts must stay as they were.
    EXPECT_TRUE(sample.seedIfEmpty(db));
    const int appointments = db.summary().appointments;
    EXPECT_FALSE(sample.seedIfEmpty(db));
    EXPECT_EQ(db.summary().appointments, appointments);
    EXPECT_EQ(db.summary().patients, 300);
    // EXPECT_THROW would not look at the message, so the exception is caught by hand. If seed()
    // returns normally, ADD_FAILURE reports it.
    try {
        sample.seed(db);
        ADD_FAILURE() << "seeding a practice twice";
    } catch (const DatabaseError& e) {
        EXPECT_THAT(e.message().toStdString(), HasSubstr("empty database"));
    }
    // The refused call must not have added patients before it threw.
    EXPECT_EQ(db.summary().patients, 300);
}

TEST(SampleSeeding, AFailedSeedLeavesNothingBehind) {
    PracticeDatabase db(QString::fromLatin1(PracticeDatabase::inMemory));
    // A patient whose chart number the sample also gives.
    Patient p;
    p.lastName = QStringLiteral("Early");
    p.chartNumber = QStringLiteral("CH100101");
    p.sex = QStringLiteral("U");
    db.addPatient(p);
    // A chart number belongs to one patient, so the sample can't be added next to this one.
    EXPECT_THROW(SamplePractice(today).seed(db), DatabaseError);
    const PracticeSummary s = db.summary();
    // The patient added beforehand is kept, while the zeros below show that seeding is all or
    // nothing: no part of the sample may remain after the exception.
    EXPECT_EQ(s.patients, 1);
    EXPECT_EQ(s.quickComments, 0);
    EXPECT_EQ(s.referringProviders, 0);
    EXPECT_EQ(s.resources, 0);
}

}  // namespace
}  // namespace ebron::frontdesk::test
