#pragma once

#include <memory>

#include "FrontDesk.h"
#include "PracticeFixture.h"

namespace ebron::frontdesk::test {

/// A time of day, as the tests write it.
inline QTime t(int hour, int minute = 0) {
    return QTime(hour, minute);
}

/// The small practice with a layout: the provider in slot 1 and the room in slot 2 of the
/// "Clinic" group, both shown; the provider's Monday and Tuesday in office hours with a lunch
/// that blocks booking; the room open from 7:30 to 18:00. The front desk starts on Monday
/// 4 March 2024 at 7:45.
class HostFixture : public PracticeFixture {
  public:
    /// Adds the layout, hours and templates to the small practice.
    static void lay(PracticeDatabase& d) {
        d.addGroupDefault({group, provider, 1, QString()});
        d.addGroupDefault({group, room, 2, QString()});
        d.addGroupView({0, group, 2, 2, QString()});
        for (int weekday = 1; weekday <= 5; ++weekday) {
            d.setBusinessHours({room, weekday, QTime(7, 30), QTime(18, 0)});
        }
        for (const QDate day : {monday(), monday().addDays(1)}) {
            d.addTemplate({0, provider, on(day, 8), on(day, 17), QStringLiteral("Office Hours"),
                           QStringLiteral("#FFFFFF"), false});
            d.addTemplate({0, provider, on(day, 12), on(day, 13), QStringLiteral("Lunch"),
                           QStringLiteral("#C0C0C0"), true});
        }
    }

  protected:
    void SetUp() override {
        PracticeFixture::SetUp();
        lay(*db);
        desk = std::make_unique<FrontDesk>(*db, monday());
        desk->start();
    }
    void TearDown() override { desk.reset(); }

    std::unique_ptr<FrontDesk> desk;
};

}  // namespace ebron::frontdesk::test
