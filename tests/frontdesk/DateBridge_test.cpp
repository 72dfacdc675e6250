// DateBridge: the control's date-times and date texts to Qt's and back.

#include "frontdesk/DateBridge.h"

#include <gtest/gtest.h>

namespace ebron::frontdesk::test {
namespace {

TEST(DateBridge, DateTimesGoBothWaysToTheSecond) {
    const QDateTime t(QDate(2024, 3, 4), QTime(16, 45, 30));
    const vb::DateTime v = DateBridge::toVb(t);
    // The text uses the 12-hour clock without leading zeros on month and day: 16:45:30 becomes
    // 4:45:30 PM.
    EXPECT_EQ(v.generalText(), "3/4/2024 4:45:30 PM");
    EXPECT_EQ(DateBridge::toQt(v), t);
    // A date alone is midnight, and the general text then leaves the time out.
    EXPECT_EQ(DateBridge::toVb(QDate(2024, 3, 4)).generalText(), "3/4/2024");
    EXPECT_EQ(DateBridge::dateOf(v), QDate(2024, 3, 4));
    EXPECT_EQ(DateBridge::timeOfDay(QTime(8, 30)), vb::DateTime::fromTime(8, 30));
}

TEST(DateBridge, ReadsTheControlsTextsAndRefusesOthers) {
    EXPECT_EQ(DateBridge::fromText(QStringLiteral("3/4/2024 9:15:00 AM")),
              QDateTime(QDate(2024, 3, 4), QTime(9, 15)));
    EXPECT_EQ(DateBridge::fromText(QStringLiteral("12/31/2024")),
              QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    // Unreadable and empty texts give an empty result instead of some default date.
    EXPECT_FALSE(DateBridge::fromText(QStringLiteral("tomorrow")));
    EXPECT_FALSE(DateBridge::fromText(QString()));
    EXPECT_EQ(DateBridge::fromVariant(vb::Variant(vb::DateTime::fromParts(2024, 3, 5, 10, 0))),
              QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    EXPECT_FALSE(DateBridge::fromVariant(vb::Variant("not a date")));
    // usDate pads month and day to two digits, where generalText gives 3/4/2024 for the same day.
    EXPECT_EQ(DateBridge::usDate(QDate(2024, 3, 4)), QStringLiteral("03/04/2024"));
}

}  // namespace
}  // namespace ebron::frontdesk::test
