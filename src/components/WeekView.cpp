/*
 * Shows one week as seven day views and keeps their dates and positions in step with its own. A
 * date set here is turned into the Sunday of its week, from which each day view gets its own date;
 * its area is cut into seven equal columns whenever the subscribed layout runs. Day arguments from
 * a host go through positionOf(), which turns numbers and weekday names into an index of days_ or
 * raises error 5.
 */
#include "components/WeekView.h"

#include <cmath>

#include "vb/Convert.h"
#include "vb/DispatchTable.h"
#include "vb/Text.h"

namespace ebron::components {

namespace {

using vb::ParamType;
using vb::Variant;
using Args = std::vector<Variant>;

constexpr int daysPerWeek = 7;

// Takes a double so that whole and fractional types share one check: 6 passes, while 2.5, -1 and 7
// raise the error. The range is tested before the cast, since casting a double that does not fit
// an int is undefined.
int checkedPosition(double position) {
    if (position != std::floor(position) || position < 0 || position >= daysPerWeek)
        throw vb::VbError(vb::err::InvalidProcedureCall);
    return static_cast<int>(position);
}

/// The position 0..6 a host's day argument names: a whole number, a full English weekday name
/// in any case, or a whole number written as text.
int positionOf(const Variant& day) {
    switch (day.type()) {
        case vb::VarType::Integer:
            return checkedPosition(day.integer());
        case vb::VarType::Long:
            return checkedPosition(day.longValue());
        case vb::VarType::Single:
            return checkedPosition(day.single());
        case vb::VarType::Double:
            return checkedPosition(day.dbl());
        case vb::VarType::String: {
            // Weekday numbers run from 1 and positions from 0: "Monday" matches at weekday 2 and
            // gives position 1.
            for (int weekday = 1; weekday <= daysPerWeek; ++weekday)
                if (vb::equalsIgnoreCase(day.string(), vb::weekdayName(weekday)))
                    return weekday - 1;
            // Text that is no weekday name may still be a number; "3" gives position 3, and "3.5"
            // fails in checkedPosition().
            if (const auto number = vb::parseNumber(day.string())) return checkedPosition(*number);
            throw vb::VbError(vb::err::InvalidProcedureCall);
        }
        default:
            throw vb::VbError(vb::err::InvalidProcedureCall);
    }
}

const vb::DispatchTable<WeekView>& dispatchTable() {
    static const vb::DispatchTable<WeekView> table = [] {
        vb::DispatchTable<WeekView> t;
        // The result shares ownership of the day view, so a reference kept by the host stays valid
        // by itself.
        t.method("DayView", {{"d", ParamType::Variant}},
                 [](WeekView& w, Args& a) { return Variant(w.dayViewRef(positionOf(a[0]))); });
        t.property(
            "DisplayDate", ParamType::Date,
            [](WeekView& w, Args&) { return Variant(w.displayDate()); },
            [](WeekView& w, Args& v) {
                w.setDisplayDate(v[0].date());
                return Variant();
            });
        return t;
    }();
    return table;
}

}  // namespace

WeekView::WeekView(ui::Surface& surface, std::string name) : ui::Widget(surface, name) {
    for (int p = 0; p < daysPerWeek; ++p)
        days_[p] = std::make_shared<DayView>(surface, name + ".day" + std::to_string(p), -1, p);
    // The day views must exist by now, because both the layout and setDisplayDate() dereference
    // all seven entries.
    subscribe([this] { layOutDays(); });
    setDisplayDate(surface.platform().today());
}

void WeekView::layOutDays() {
    // A width of 14175 gives columns of 2025; with left at 15, position 3 starts at 15 + 3 * 2025
    // = 6090.
    const float columnWidth = width() / daysPerWeek;
    for (int p = 0; p < daysPerWeek; ++p)
        days_[p]->setGeometry(left() + static_cast<float>(p) * columnWidth, top(), columnWidth,
                              height());
}

vb::Variant WeekView::invoke(std::string_view name, vb::CallKind kind,
                             std::vector<vb::Variant>& args) {
    return dispatchTable().invoke(*this, name, kind, args);
}

DayView& WeekView::dayView(int position) {
    return *dayViewRef(position);
}

DayView& WeekView::dayView(const vb::Variant& day) {
    // No range check is needed here, as positionOf() returns 0 to 6 or throws.
    return *days_[positionOf(day)];
}

std::shared_ptr<DayView> WeekView::dayViewRef(int position) {
    if (position < 0 || position >= daysPerWeek) throw vb::VbError(vb::err::InvalidProcedureCall);
    return days_[position];
}

void WeekView::setDisplayDate(vb::DateTime date) {
    const vb::DateTime d = date.datePart();
    if (d != displayDate_) {
        // The date itself is kept, not its Sunday, so displayDate() returns the day that was asked
        // for.
        displayDate_ = d;
        changed();
    }
    // Also on the same date: the day views may have been moved on their own since.
    const vb::DateTime sunday = d.addDays(-(d.weekday() - 1));
    // weekday() is 1 on a Sunday, which goes back 0 days; a Wednesday, 4, goes back 3 days and so
    // lands at position 3.
    for (int p = 0; p < daysPerWeek; ++p) days_[p]->setCurrentDate(sunday.addDays(p));
}

}  // namespace ebron::components
