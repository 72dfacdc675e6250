/*
 * Checks the exact text that HostStrings writes and parses. Lists put "~~" between records and "~"
 * between fields, while appointment types put "~" between entries and "|" between fields. The
 * SampleHostStrings tests seed one in-memory practice for the suite, cut the strings apart again
 * and compare them with the database's own rows or with known values. The plain HostStrings tests
 * pass hand-built values to the static functions to reach separators, empty fields and limits. The
 * last test reads the small practice of PracticeFixture and compares whole strings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSet>
#include <functional>
#include <map>
#include <stdexcept>

#include "PracticeFixture.h"
#include "frontdesk/HostStrings.h"
#include "frontdesk/SamplePractice.h"

namespace ebron::frontdesk::test {
namespace {

// Cuts a list string as the control does: records at "~~" from the left, then fields at "~".
std::vector<QStringList> splitList(const QString& text) {
    std::vector<QStringList> records;
    // Records must be cut before fields. In "d~~~e" the first two tildes end the record, so the
    // next one starts with an empty field. An empty text still gives one record with one empty
    // field, not an empty vector.
    for (const QString& record : text.split(QStringLiteral("~~"))) {
        records.push_back(record.split(QLatin1Char('~')));
    }
    return records;
}

// The seeded database is shared by the tests of this suite, so a test that changed it would alter
// what later tests see. Reads go through the const reference db.
class SampleHostStrings : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        sample = new PracticeDatabase(QString::fromLatin1(PracticeDatabase::inMemory));
        SamplePractice(QDate(2024, 3, 6)).seed(*sample);
    }
    static void TearDownTestSuite() {
        delete sample;
        sample = nullptr;
    }

    static PracticeDatabase* sample;
    // Dereferences the shared pointer when the fixture object is built. That works because
    // GoogleTest runs SetUpTestSuite before it constructs the first fixture of the suite.
    const PracticeDatabase& db = *sample;
    HostStrings strings{*sample};
};

PracticeDatabase* SampleHostStrings::sample = nullptr;

TEST_F(SampleHostStrings, GroupListParsesBackIntoOneRowPerMembership) {
    const auto memberships = db.memberships();
    const auto records = splitList(strings.resourceGroups());
    // The sizes are asserted first because the loop indexes both containers with the same i.
    // Comparing row by row also fixes the order: the string must follow the order of
    // memberships().
    ASSERT_EQ(records.size(), memberships.size());
    ASSERT_EQ(records.size(), 16u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const GroupMembership& m = memberships[i];
        EXPECT_EQ(
            records[i],
            (QStringList{QString::number(m.groupId), m.groupName,
                         m.groupIsDefault ? QStringLiteral("Y") : QStringLiteral("N"),
                         QString::number(m.resourceId), m.resourceName, m.category, m.subCategory}))
            << i;
    }
    EXPECT_EQ(records[0], (QStringList{"1", "Front Desk", "Y", "101", "Moreno, Alice MD",
                                       "Providers", "Physicians"}));
}

TEST_F(SampleHostStrings, GroupsCategoriesAndSubCategoriesEachStandTogether) {
    // A value that comes back after another one would give the picker a second entry.
    const auto records = splitList(strings.resourceGroups());
    // Collapses neighbouring equal keys into one. Keys 1, 1, 2, 1 give the runs 1, 2, 1, so a
    // value that returns later shows up as an extra run.
    const auto runsOf = [&](const std::function<QString(const QStringList&)>& key) {
        QStringList runs;
        for (const QStringList& r : records) {
            if (runs.isEmpty() || runs.back() != key(r)) runs << key(r);
        }
        return runs;
    };
    const QStringList groupRuns = runsOf([](const QStringList& r) { return r[0]; });
    EXPECT_EQ(groupRuns, (QStringList{"1", "2", "3"}));
    // The group id is part of the key, so a category that occurs in two groups does not count as
    // coming back.
    const QStringList categoryRuns =
        runsOf([](const QStringList& r) { return r[0] + QLatin1Char('/') + r[5]; });
    // As many runs as distinct values means that no value returned after another one had begun.
    EXPECT_EQ(categoryRuns.size(), QSet<QString>(categoryRuns.begin(), categoryRuns.end()).size());
    const QStringList subRuns = runsOf([](const QStringList& r) {
        return r[0] + QLatin1Char('/') + r[5] + QLatin1Char('/') + r[6];
    });
    EXPECT_EQ(subRuns.size(), QSet<QString>(subRuns.begin(), subRuns.end()).size());
    EXPECT_EQ(subRuns.size(), 4 + 3 + 2);
}

TEST_F(SampleHostStrings, ExactlyOneGroupIsTheDefault) {
    // The Y flag is repeated on every membership row of the default group, so names are gathered
    // in a set instead of counting rows.
    QSet<QString> defaults;
    for (const QStringList& r : splitList(strings.resourceGroups())) {
        if (r[2] == QStringLiteral("Y")) defaults << r[1];
        EXPECT_TRUE(r[2] == QStringLiteral("Y") || r[2] == QStringLiteral("N"));
    }
    EXPECT_EQ(defaults, QSet<QString>{QStringLiteral("Front Desk")});
}

TEST_F(SampleHostStrings, DefaultsViewsAndResourcesParseIntoFourFieldRows) {
    const auto defaults = splitList(strings.resourceGroupDefaults());
    ASSERT_EQ(defaults.size(), 16u);
    for (const QStringList& r : defaults) EXPECT_EQ(r.size(), 4) << r.join(u'~').toStdString();
    EXPECT_EQ(defaults[0], (QStringList{"1", "Front Desk", "101", "1"}));
    EXPECT_EQ(defaults[7], (QStringList{"1", "Front Desk", "108", "8"}));

    const auto views = splitList(strings.resourceGroupViews());
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0], (QStringList{"1", "Front Desk", "4", "8"}));
    EXPECT_EQ(views[1], (QStringList{"2", "Providers", "3", "5"}));
    EXPECT_EQ(views[2], (QStringList{"3", "Rooms", "3", "3"}));

    const auto resources = splitList(strings.resources());
    ASSERT_EQ(resources.size(), 8u);
    for (const QStringList& r : resources) EXPECT_EQ(r.size(), 4);
    EXPECT_EQ(resources[0], (QStringList{"101", "Moreno, Alice MD", "Provider", "AMO"}));
    EXPECT_EQ(resources[7], (QStringList{"108", "Procedure Room", "Room", "PRC"}));
}

TEST_F(SampleHostStrings, EveryDefaultSlotIsWithinItsGroupsTotalCount) {
    std::map<QString, int> totals;
    for (const QStringList& v : splitList(strings.resourceGroupViews())) {
        totals[v[1]] = v[3].toInt();
    }
    // A default whose group has no view fails here as well: looking up its name in the map yields
    // 0, and the slot must be at least 1.
    for (const QStringList& d : splitList(strings.resourceGroupDefaults())) {
        EXPECT_GE(d[3].toInt(), 1);
        EXPECT_LE(d[3].toInt(), totals[d[1]]) << d.join(u'~').toStdString();
    }
}

TEST_F(SampleHostStrings, AppointmentTypeListHasFiveFieldsAnEntry) {
    const QString list = strings.appointmentTypes(101);
    const QStringList entries = list.split(QLatin1Char('~'));
    const auto types = db.appointmentTypes(101);
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(types.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QStringList fields = entries[i].split(QLatin1Char('|'));
        ASSERT_EQ(fields.size(), 5) << entries[i].toStdString();
        const AppointmentType& t = types[static_cast<std::size_t>(i)];
        EXPECT_EQ(fields[0], t.caption);
        // A type without a duration writes an empty field, not "0".
        EXPECT_EQ(fields[1], t.durationMinutes ? QString::number(*t.durationMinutes) : QString());
        EXPECT_EQ(fields[2], t.defaultComment);
        EXPECT_EQ(fields[3], t.defaultChiefComplaint);
        EXPECT_EQ(fields[4], QString::number(t.id));
    }
    // Duration and comment are both empty here, which leaves three bars in a row. The id comes
    // from the database because seeding assigns it.
    EXPECT_EQ(entries[3], QStringLiteral("Sick Visit|||Acute illness|%1").arg(types[3].id));
}

TEST(HostStrings, AppointmentTypesAreWrittenAsTheControlExpects) {
    AppointmentType consult;
    consult.id = 12;
    consult.caption = QStringLiteral("Consult");
    consult.durationMinutes = 30;
    AppointmentType followUp;
    followUp.id = 13;
    followUp.caption = QStringLiteral("Follow-up");
    followUp.defaultComment = QStringLiteral("Recheck");
    EXPECT_EQ(HostStrings::appointmentTypes({consult, followUp}),
              QStringLiteral("Consult|30|||12~Follow-up||Recheck||13"));
    // The vector type is spelled out because a bare {} could also match the overload that takes a
    // resource id.
    EXPECT_EQ(HostStrings::appointmentTypes(std::vector<AppointmentType>{}), QString());
}

// In these fields "|" turns into "/" and "~" into "-". A tilde left in the comment would raise the
// entry count above 2, and a bar left in a caption would shift the fields behind it.
TEST(HostStrings, AppointmentTypeFieldsLoseTheirSeparators) {
    AppointmentType t;
    t.id = 5;
    t.caption = QStringLiteral("X-ray | Ankle");
    t.defaultComment = QStringLiteral("Bring films~old reports");
    t.defaultChiefComplaint = QStringLiteral("Pain|swelling");
    const QString list = HostStrings::appointmentTypes({t, t});
    const QStringList entries = list.split(QLatin1Char('~'));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].split(QLatin1Char('|')),
              (QStringList{"X-ray / Ankle", "", "Bring films-old reports", "Pain/swelling", "5"}));
}

// Ids and captions count from 1, so a last entry with id 50 shows that the list keeps the first
// fifty in the given order.
TEST(HostStrings, AtMostFiftyAppointmentTypesAreOffered) {
    std::vector<AppointmentType> types(60);
    for (std::size_t i = 0; i < types.size(); ++i) {
        types[i].id = static_cast<qint64>(i + 1);
        types[i].caption = QStringLiteral("Type %1").arg(i + 1);
    }
    const QStringList entries = HostStrings::appointmentTypes(types).split(QLatin1Char('~'));
    ASSERT_EQ(entries.size(), HostStrings::maxAppointmentTypes);
    EXPECT_EQ(entries.back(), QStringLiteral("Type 50||||50"));
}

// Each tilde is replaced singly, so "A~~B" becomes "A--B" and can't pass for a record separator.
// The sub-category "~" becomes "-" and so isn't empty. The same row goes in twice to show that the
// boundary after it holds.
TEST(HostStrings, NamesWithTildesAreCleanedAndKeepTheirRecords) {
    GroupMembership m;
    m.groupId = 1;
    m.groupName = QStringLiteral("North~South");
    m.groupIsDefault = true;
    m.resourceId = 7;
    m.resourceName = QStringLiteral("~Dr. Tilde~");
    m.category = QStringLiteral("A~~B");
    m.subCategory = QStringLiteral("~");
    const auto records = splitList(HostStrings::resourceGroups({m, m}));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], (QStringList{"1", "North-South", "Y", "7", "-Dr. Tilde-", "A--B", "-"}));
}

// An empty field is refused where its neighbours would form "~~". "g1~~Y" would read as two
// records, and "g1~Front~" followed by "~~g2" would be cut too early, giving the second record a
// stray empty first field. Unlike resourceGroups, joinList throws on a raw tilde instead of
// replacing it.
TEST(HostStrings, JoinListRefusesAnEmptyFieldThatWouldEndARecord) {
    EXPECT_THROW(HostStrings::joinList({{"g1", "", "Y"}}), std::invalid_argument);
    EXPECT_THROW(HostStrings::joinList({{"g1", "Front", ""}, {"g2", "Back", "N"}}),
                 std::invalid_argument);
    EXPECT_THROW(HostStrings::joinList({{"a~b", "c"}}), std::invalid_argument);
    EXPECT_THROW(HostStrings::joinList({{}}), std::invalid_argument);
}

// An empty first field is harmless because cutting from the left uses up the first two of three
// tildes. An empty last field is harmless at the very end, where nothing follows: "1~x~~2~" still
// reads as two records of two fields.
TEST(HostStrings, JoinListAllowsAnEmptyFirstFieldAndAnEmptyVeryLastField) {
    const QString list = HostStrings::joinList({{"a", "b", "c", "d"}, {"", "e", "f", "g"}});
    EXPECT_EQ(list, QStringLiteral("a~b~c~d~~~e~f~g"));
    const auto records = splitList(list);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], (QStringList{"", "e", "f", "g"}));

    const QString lastEmpty = HostStrings::joinList({{"1", "x"}, {"2", ""}});
    EXPECT_EQ(splitList(lastEmpty), (std::vector<QStringList>{{"1", "x"}, {"2", ""}}));
    EXPECT_EQ(HostStrings::joinList({}), QString());
}

// The rule of joinList reaches through resourceGroups: the same row without a sub-category throws
// when another record follows it and passes when it comes last.
TEST(HostStrings, GroupListRefusesAnEmptySubCategoryBeforeTheLastRecord) {
    GroupMembership m;
    m.groupId = 1;
    m.groupName = QStringLiteral("Front");
    m.resourceId = 7;
    m.resourceName = QStringLiteral("Room");
    m.category = QStringLiteral("Rooms");
    GroupMembership withSub = m;
    withSub.subCategory = QStringLiteral("Exam");
    EXPECT_THROW(HostStrings::resourceGroups({m, withSub}), std::invalid_argument);
    const auto records = splitList(HostStrings::resourceGroups({withSub, m}));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].size(), 7);
    EXPECT_EQ(records[1][6], QString());
}

// An identity has two tildes even without a recurrence, so splitting at "~" gives three parts. The
// "~~" in "5012~~P77" is an empty middle field here, not a record separator. A tilde inside an id
// must not add a fourth part.
TEST(HostStrings, IdentityIsAppointmentRecurrenceAndPatient) {
    EXPECT_EQ(HostStrings::identity(QStringLiteral("5012"), QString(), QStringLiteral("P77")),
              QStringLiteral("5012~~P77"));
    EXPECT_EQ(
        HostStrings::identity(QStringLiteral("5012"), QStringLiteral("R9"), QStringLiteral("P77")),
        QStringLiteral("5012~R9~P77"));
    Appointment a;
    a.id = 44;
    a.patientId = 1007;
    EXPECT_EQ(HostStrings::identity(a), QStringLiteral("44~~1007"));
    a.recurrenceId = 3;
    EXPECT_EQ(HostStrings::identity(a), QStringLiteral("44~3~1007"));
    EXPECT_EQ(HostStrings::identity(a).split(QLatin1Char('~')), (QStringList{"44", "3", "1007"}));
    EXPECT_EQ(HostStrings::identity(QStringLiteral("1~2"), QString(), QStringLiteral("3"))
                  .split(QLatin1Char('~'))
                  .size(),
              3);
}

TEST(HostStrings, MoneyHasTwoDecimals) {
    EXPECT_EQ(HostStrings::money(0), QStringLiteral("0.00"));
    EXPECT_EQ(HostStrings::money(5), QStringLiteral("0.05"));
    EXPECT_EQ(HostStrings::money(123450), QStringLiteral("1234.50"));
    // Plain integer division would give -3 and a remainder of -5 here, so the sign has to be kept
    // out of the decimals.
    EXPECT_EQ(HostStrings::money(-305), QStringLiteral("-3.05"));
}

TEST(HostStrings, ScheduleInfoGivesDateIntervalAndHours) {
    const auto info = HostStrings::parseScheduleInfo(QStringLiteral("20080108~15~08~17"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->date, QDate(2008, 1, 8));
    EXPECT_EQ(info->intervalMinutes, 15);
    EXPECT_EQ(info->beginHour, 8);
    EXPECT_EQ(info->endHour, 17);
    // An end hour of 00 is accepted and comes back as 0, which is less than the begin hour 7.
    // Callers can't assume that the end is the larger number.
    const auto midnight = HostStrings::parseScheduleInfo(QStringLiteral("20241231~5~07~00"));
    ASSERT_TRUE(midnight);
    EXPECT_EQ(midnight->intervalMinutes, 5);
    EXPECT_EQ(midnight->endHour, 0);
    // Refused in turn: empty text, a seven-digit date, month 13, a one-digit hour, an interval of
    // 0, hour 24 and a fifth field.
    for (const char* bad : {"", "2008018~15~08~17", "20081308~15~08~17", "20080108~15~8~17",
                            "20080108~0~08~17", "20080108~15~08~24", "20080108~15~08~17~x"}) {
        EXPECT_FALSE(HostStrings::parseScheduleInfo(QString::fromLatin1(bad))) << bad;
    }
}

using FixtureHostStrings = PracticeFixture;

// The fixture has no group defaults and no appointment types for the room, and both give an empty
// string instead of an error.
TEST_F(FixtureHostStrings, StringsFollowTheDatabase) {
    HostStrings strings(*db);
    EXPECT_EQ(strings.resourceGroups(),
              QStringLiteral("1~Clinic~Y~11~Hale, Ada MD~Providers~Physicians~~"
                             "1~Clinic~Y~12~Room 1~Rooms~Exam"));
    EXPECT_EQ(strings.resources(),
              QStringLiteral("11~Hale, Ada MD~Provider~AHA~~12~Room 1~Room~RM1"));
    EXPECT_EQ(strings.appointmentTypes(provider), QStringLiteral("Consult|30|||%1").arg(consult));
    EXPECT_EQ(strings.appointmentTypes(room), QString());
    EXPECT_EQ(strings.resourceGroupDefaults(), QString());
}

}  // namespace
}  // namespace ebron::frontdesk::test
