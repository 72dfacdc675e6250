#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ui/Widget.h"
#include "vb/DateTime.h"
#include "vb/Object.h"

namespace ebron::components {

/// Our month calendar: shows one month, marks dates in bold, reports the user's pick.
class MonthCalendar : public ui::Widget, public vb::Object {
public:
    MonthCalendar(ui::Surface& surface, std::string name);

    ui::WidgetKind kind() const override { return ui::WidgetKind::Component; }
    std::string typeName() const override { return "PVCalendar"; }
    vb::Variant invoke(std::string_view name, vb::CallKind kind,
                       std::vector<vb::Variant>& args) override;

    /// The mark of a date (its time of day is ignored).
    bool dateMarked(vb::DateTime date) const;
    void setDateMarked(vb::DateTime date, bool marked);
    /// The marked dates, in order.
    std::vector<vb::DateTime> markedDates() const;

    /// The first day of the month shown.
    vb::DateTime month() const { return month_; }
    void showMonth(vb::DateTime anyDayOfIt);
    /// The date last picked, 0 before any.
    vb::DateTime value() const { return value_; }

    /// The user picks a date: it becomes the value, its month is shown, and Change runs with it.
    bool userPick(vb::DateTime date);

    /// The Change notification, with the new date.
    std::function<void(vb::DateTime)> onChange;

private:
    std::set<double> marked_;  // serial days
    vb::DateTime month_;
    vb::DateTime value_;
};

}  // namespace ebron::components
