/*
 * Keeps the state of a one-date calendar view, lays it out in pixels and turns user gestures into
 * listener notifications. State is changed through the setters, called directly or by name through
 * the dispatch table, and by the gestures; a change calls changed(), which drops the cached
 * geometry so that the next query rebuilds it. Times of day become minutes and then slot numbers,
 * and the layout, the selection and the hit points all work on these. Gestures run inside
 * runGesture, update state before reporting it, and read the cancel flag through raise() where a
 * handler may veto the step.
 */
#include "components/DayView.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "vb/DispatchTable.h"

namespace ebron::components {

namespace {

using vb::DateTime;
using vb::ParamType;
using vb::Variant;
using Args = std::vector<Variant>;

constexpr int minutesPerDay = 1440;
constexpr int captionHeight = 22;  // pixels
constexpr int rulerWidth = 56;
constexpr int rowHeight = 20;
// Keeps an appointment with no length, or one shorter than a few pixels, visible.
constexpr int minBoxHeight = 4;
constexpr int intervals[] = {60, 30, 15, 10, 5};  // minutes per time slot, by Increments code

// Rounds towards negative infinity, where plain division rounds towards zero. Appointments that
// start above the first row have negative offsets: for -100 / 30 the quotient -3 is lowered to -4,
// so rounding goes the same way on both sides of the first row.
int floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0)) --q;
    return static_cast<int>(q);
}

// A size or scale that is zero or negative gives 0 pixels, which also avoids dividing by zero; a
// partial pixel is dropped.
int toPixels(float twips, float twipsPerPixel) {
    if (twipsPerPixel <= 0.0f || twips <= 0.0f) return 0;
    return static_cast<int>(std::floor(twips / twipsPerPixel));
}

std::pair<float, float> toTwips(const ui::Platform& p, int x, int y) {
    return {static_cast<float>(x) * p.twipsPerPixelX(), static_cast<float>(y) * p.twipsPerPixelY()};
}

/// Whether a minute of the day [0, 1439] lies in business hours; an end at midnight is the end
/// of the day.
bool inBusinessHours(int minute, DateTime begin, DateTime end) {
    // Seconds are dropped and the end is exclusive: 8:00 to 17:00 covers minutes 480 to 1019. The
    // range does not wrap past midnight, so with a begin later than a nonzero end no minute
    // qualifies.
    const int first = begin.secondsOfDay() / 60;
    const int last = end.secondsOfDay() == 0 ? minutesPerDay : end.secondsOfDay() / 60;
    return minute >= first && minute < last;
}

/// The date of `date` at the time of day of `time`.
DateTime atTimeOfDay(DateTime date, DateTime time) {
    return DateTime::fromParts(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                               time.second());
}

/// Runs a gesture as a user operation: false while the control is disabled or when the gesture
/// returns false (it cannot be done). A handler's failure, which the surface reports, leaves it
/// true: the gesture was done.
bool runGesture(ui::Surface& surface, const std::function<bool()>& gesture) {
    // Starts as true because a gesture that leaves by an exception never reaches the assignment
    // below.
    bool possible = true;
    return surface.userAction([&] { possible = gesture(); }) && possible;
}

// Registers a property from a pair of member function pointers. A write converts the argument to a
// date first and returns an empty Variant, as a property write has no result.
template <class Get, class Set>
void dateProperty(vb::DispatchTable<DayView>& t, std::string name, Get get, Set set) {
    t.property(
        std::move(name), ParamType::Date, [get](DayView& d, Args&) { return Variant((d.*get)()); },
        [set](DayView& d, Args& v) {
            (d.*set)(v[0].date());
            return Variant();
        });
}

template <class Get, class Set>
void singleProperty(vb::DispatchTable<DayView>& t, std::string name, Get get, Set set) {
    t.property(
        std::move(name), ParamType::Single,
        [get](DayView& d, Args&) { return Variant((d.*get)()); },
        [set](DayView& d, Args& v) {
            (d.*set)(v[0].single());
            return Variant();
        });
}

const vb::DispatchTable<DayView>& dispatchTable() {
    // Built on the first call and then shared by every day view; the entries hold no instance and
    // get theirs as the first argument.
    static const vb::DispatchTable<DayView> table = [] {
        vb::DispatchTable<DayView> t;
        dateProperty(t, "CurrentDate", &DayView::currentDate, &DayView::setCurrentDate);
        dateProperty(t, "BusinessHoursBegin", &DayView::businessHoursBegin,
                     &DayView::setBusinessHoursBegin);
        dateProperty(t, "BusinessHoursEnd", &DayView::businessHoursEnd,
                     &DayView::setBusinessHoursEnd);
        dateProperty(t, "TopIndex", &DayView::topIndex, &DayView::setTopIndex);
        t.property(
            "Increments", ParamType::Integer,
            [](DayView& d, Args&) { return Variant(static_cast<std::int16_t>(d.increments())); },
            [](DayView& d, Args& v) {
                d.setIncrements(v[0].integer());
                return Variant();
            });
        // For a property with parameters the arguments come first and the assigned value last, so
        // here a[0] is the time and a[1] the new state.
        t.property(
            "TimeSlotSelected", ParamType::Boolean,
            [](DayView& d, Args& a) { return Variant(d.timeSlotSelected(a[0].date())); },
            [](DayView& d, Args& a) {
                d.setTimeSlotSelected(a[0].date(), a[1].boolean());
                return Variant();
            },
            {{"TimeSlot", ParamType::Date}});
        t.property(
            "SlotColor", ParamType::Long, [](DayView& d, Args&) { return Variant(d.slotColor()); },
            [](DayView& d, Args& v) {
                d.setSlotColor(v[0].longValue());
                return Variant();
            });
        // Without a getter this can only be written. The two range ends come before the colour,
        // which is a[2].
        t.property("RangeColor", ParamType::Long, nullptr,
                   [](DayView& d, Args& a) {
                       d.setRangeColor(a[0].date(), a[1].date(), a[2].longValue());
                       return Variant();
                   },
                   {{"start", ParamType::Date}, {"end", ParamType::Date}});
        t.property(
            "ColorMode", ParamType::Integer,
            [](DayView& d, Args&) { return Variant(static_cast<std::int16_t>(d.colorMode())); },
            [](DayView& d, Args& v) {
                d.setColorMode(v[0].integer());
                return Variant();
            });
        t.property(
            "ScheduleActive", ParamType::Long,
            [](DayView& d, Args&) { return Variant(d.scheduleActive()); },
            [](DayView& d, Args& v) {
                d.setScheduleActive(v[0].longValue());
                return Variant();
            });
        t.method("CancelAction", {}, [](DayView& d, Args&) {
            d.cancelAction();
            return Variant();
        });
        // Has no setter: a host can change the contents of the set but cannot replace it.
        t.property(
            "AppointmentSet", ParamType::Object,
            [](DayView& d, Args&) { return Variant(d.appointmentSetRef()); }, nullptr);
        t.property(
            "Tag", ParamType::String, [](DayView& d, Args&) { return Variant(d.tag()); },
            [](DayView& d, Args& v) {
                d.setTag(v[0].string());
                return Variant();
            });
        t.property(
            "Index", ParamType::Integer,
            [](DayView& d, Args&) { return Variant(static_cast<std::int16_t>(d.index())); },
            nullptr);
        singleProperty(t, "Left", &DayView::left, &DayView::setLeft);
        singleProperty(t, "Top", &DayView::top, &DayView::setTop);
        singleProperty(t, "Width", &DayView::width, &DayView::setWidth);
        singleProperty(t, "Height", &DayView::height, &DayView::setHeight);
        t.property(
            "Visible", ParamType::Boolean, [](DayView& d, Args&) { return Variant(d.visible()); },
            [](DayView& d, Args& v) {
                d.setVisible(v[0].boolean());
                return Variant();
            });
        return t;
    }();
    return table;
}

/// Columns for overlapping boxes: a cluster is a maximal run of boxes that overlap one another
/// on screen, directly or through others; within one, each box (by start minute, then key) takes
/// the first column whose last box ends at or above its top. Compared in pixels, so that a box
/// stretched to the minimum height never overlaps the next one in its column.
void assignColumns(std::vector<DayViewGeometry::Box>& boxes, const std::vector<int>& startMinute) {
    // Sorts indexes instead of the boxes, because startMinute is matched to boxes by position and
    // the boxes must stay in the order of the set.
    std::vector<std::size_t> order(boxes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (startMinute[a] != startMinute[b]) return startMinute[a] < startMinute[b];
        return boxes[a].appointment->key() < boxes[b].appointment->key();
    });

    std::vector<int> columnEnds;  // bottom of the last box in each column of the open cluster
    std::vector<std::size_t> cluster;
    int clusterEnd = 0;
    // The number of columns is known only once the cluster is complete, so it is written to all
    // its boxes here. Example with 30-minute slots from 8:00: A 8:00-9:00 spans pixels 22-62, B
    // 8:30-9:30 spans 42-82 and C 9:00-10:00 spans 62-102. A takes column 0, B column 1, and C
    // column 0 again; B links all three, so each gets columns = 2.
    auto closeCluster = [&] {
        for (std::size_t i : cluster) boxes[i].columns = static_cast<int>(columnEnds.size());
        cluster.clear();
        columnEnds.clear();
    };
    for (std::size_t i : order) {
        const int top = boxes[i].rect.y;
        const int bottom = top + boxes[i].rect.height;
        // Bottoms are exclusive, so a box that starts exactly where the cluster ends does not
        // overlap it and opens a new one.
        if (!cluster.empty() && top >= clusterEnd) closeCluster();
        std::size_t column = 0;
        while (column < columnEnds.size() && columnEnds[column] > top) ++column;
        if (column == columnEnds.size())
            columnEnds.push_back(bottom);
        else
            columnEnds[column] = bottom;
        boxes[i].column = static_cast<int>(column);
        // Takes the maximum because an early long box can reach below those that start after it;
        // the last bottom alone would close the cluster too soon.
        clusterEnd = cluster.empty() ? bottom : std::max(clusterEnd, bottom);
        cluster.push_back(i);
    }
    // The last cluster has no following box to close it. With no boxes at all this does nothing.
    closeCluster();
}

/// The centre of the part of a rectangle that is visible: below the caption, right of the ruler.
std::optional<std::pair<int, int>> visibleCentre(const DayViewGeometry& g, const PixelRect& r) {
    // Right and bottom are exclusive, hence the -1 in the result: a strip from 10 to 11 has its
    // centre at 10, inside it. A rectangle wholly covered or outside the view has no centre.
    const int left = std::max(r.x, g.ruler.x + g.ruler.width);
    const int top = std::max(r.y, g.caption.y + g.caption.height);
    const int right = std::min(r.x + r.width, g.width);
    const int bottom = std::min(r.y + r.height, g.height);
    if (left >= right || top >= bottom) return std::nullopt;
    return std::pair{(left + right - 1) / 2, (top + bottom - 1) / 2};
}

}  // namespace

DayView::DayView(ui::Surface& surface, std::string name, int index, int weekPosition)
    : ui::Widget(surface, std::move(name), index),
      weekPosition_(weekPosition),
      currentDate_(surface.platform().today().datePart()),
      businessBegin_(DateTime::fromTime(8, 0)),
      businessEnd_(DateTime::fromTime(17, 0)),
      topIndex_(DateTime::fromTime(8, 0)),
      appointments_(*this) {
    // The array starts out as zeros, and 0 is a colour; without this fill every minute would count
    // as painted.
    minuteColors_.fill(-1);
    // First of the listeners, so that views notified after it read the new geometry.
    subscribe([this] { geometry_.reset(); });
}

vb::Variant DayView::invoke(std::string_view name, vb::CallKind kind,
                            std::vector<vb::Variant>& args) {
    return dispatchTable().invoke(*this, name, kind, args);
}

void DayView::setTag(std::string v) {
    if (v == tag_) return;
    tag_ = std::move(v);
    changed();
}

// The time of day is dropped before comparing, so another time on the same date changes nothing.
// The new date is stored and the views are told before DateChange is raised, so a handler reads
// the new date here and gets the old one as an argument. The cancel result is ignored.
void DayView::setCurrentDate(DateTime date) {
    const DateTime d = date.datePart();
    if (d == currentDate_) return;
    const DateTime previous = currentDate_;
    currentDate_ = d;
    changed();
    raise([&](DayViewListener& l) { l.dateChange(*this, previous); });
}

// An invalid code throws before anything is changed, which keeps increments_ a valid index into
// intervals. The selection is stored as slot numbers and would shift to other times: slot 16 is
// 8:00 with 30-minute slots but 4:00 with 15-minute ones.
void DayView::setIncrements(int code) {
    if (code < 0 || code > 4) throw vb::VbError(vb::err::InvalidPropertyValue);
    if (code == increments_) return;
    increments_ = code;
    selectedSlots_.clear();
    changed();
}

int DayView::intervalMinutes() const {
    return intervals[increments_];
}

void DayView::setBusinessHoursBegin(DateTime t) {
    const DateTime v = t.timePart();
    if (v == businessBegin_) return;
    businessBegin_ = v;
    changed();
}

void DayView::setBusinessHoursEnd(DateTime t) {
    const DateTime v = t.timePart();
    if (v == businessEnd_) return;
    businessEnd_ = v;
    changed();
}

// The exact time is kept, while the layout starts at the slot that holds it: with 30-minute slots,
// 8:10 still shows the 8:00 row first.
void DayView::setTopIndex(DateTime t) {
    const DateTime v = t.timePart();
    if (v == topIndex_) return;
    topIndex_ = v;
    changed();
}

bool DayView::timeSlotSelected(DateTime t) const {
    return selectedSlots_.contains(slotOf(t));
}

// Both branches yield whether the set really changed, so repeating a write does not notify the
// views.
void DayView::setTimeSlotSelected(DateTime t, bool selected) {
    const int slot = slotOf(t);
    const bool changedSelection =
        selected ? selectedSlots_.insert(slot).second : selectedSlots_.erase(slot) > 0;
    if (changedSelection) changed();
}

// The set iterates in ascending order, which gives time order. Only slot numbers are stored, so
// the selection follows the displayed date when that changes.
std::vector<DateTime> DayView::selectedTimeSlots() const {
    std::vector<DateTime> out;
    out.reserve(selectedSlots_.size());
    for (int slot : selectedSlots_)
        out.push_back(currentDate_.addMinutes(slot * intervalMinutes()));
    return out;
}

void DayView::setSlotColor(std::int32_t c) {
    if (c == slotColor_) return;
    slotColor_ = c;
    changed();
}

// Only the times of day count; the dates are ignored. The end is included, hence the + 1: 8:00 to
// 8:29 fills minutes 480 to 509, and 23:59 reaches exactly the end of the array. Painting with -1
// makes the minutes unpainted again.
void DayView::setRangeColor(DateTime from, DateTime to, std::int32_t color) {
    const int first = minuteOfDay(from);
    const int last = minuteOfDay(to);
    if (last < first) return;
    std::fill(minuteColors_.begin() + first, minuteColors_.begin() + last + 1, color);
    changed();
}

void DayView::setColorMode(int v) {
    if (v == colorMode_) return;
    colorMode_ = v;
    changed();
}

std::optional<std::int32_t> DayView::minuteColor(int minute) const {
    if (minute < 0 || minute >= minutesPerDay || minuteColors_[minute] == -1) return std::nullopt;
    return minuteColors_[minute];
}

// Extends each run as far as the colour stays the same and goes on after its last minute, so
// neighbouring ranges painted in one colour come out as a single run. Unpainted stretches are
// walked in the same way but left out. Minutes 480 to 509 in one colour give 8:00 to 8:29.
std::vector<ColorRun> DayView::colorRuns() const {
    std::vector<ColorRun> runs;
    int m = 0;
    while (m < minutesPerDay) {
        const std::int32_t c = minuteColors_[m];
        int end = m;
        while (end + 1 < minutesPerDay && minuteColors_[end + 1] == c) ++end;
        if (c != -1)
            runs.push_back(
                {DateTime::fromTime(m / 60, m % 60), DateTime::fromTime(end / 60, end % 60), c});
        m = end + 1;
    }
    return runs;
}

// Paint that begins inside a slot does not show in it: with 30-minute slots, painting 8:10 to 8:20
// leaves the 8:00 slot in its open or shaded colour.
std::int32_t DayView::timeSlotColor(int slot) const {
    const int first = slot * intervalMinutes();
    if (auto painted = minuteColor(first)) return *painted;
    return inBusinessHours(first, businessBegin_, businessEnd_) ? slotColor_ : shadedColor;
}

void DayView::setScheduleActive(std::int32_t v) {
    if (v == scheduleActive_) return;
    scheduleActive_ = v;
    changed();
}

// The day view must itself be owned by a shared_ptr for this to work. The result points at a
// member, so releasing the last reference destroys the day view as a whole, never the set alone.
std::shared_ptr<AppointmentSet> DayView::appointmentSetRef() {
    // Shares the day view's ownership, so the set lives as long as a host holds it.
    return std::shared_ptr<AppointmentSet>(std::static_pointer_cast<DayView>(shared_from_this()),
                                           &appointments_);
}

// Returns a copy, which stays usable after later changes to the day view.
DayViewGeometry DayView::geometry() const {
    return cachedGeometry();
}

// The reference is good only until the next change or rebuild, so don't keep it across anything
// that may call changed() or run a handler.
const DayViewGeometry& DayView::cachedGeometry() const {
    const ui::Platform& platform = surface().platform();
    const std::pair twipsPerPixel{platform.twipsPerPixelX(), platform.twipsPerPixelY()};
    // The scale is compared as well, because it belongs to the platform and can differ without any
    // change to the day view.
    if (geometry_ && geometryTwipsPerPixel_ == twipsPerPixel) return *geometry_;
    geometryTwipsPerPixel_ = twipsPerPixel;
    DayViewGeometry& g = geometry_.emplace();
    g.width = toPixels(width(), twipsPerPixel.first);
    g.height = toPixels(height(), twipsPerPixel.second);
    // The caption and the ruler shrink to fit a very small view, so the widths and heights derived
    // from them never turn negative.
    const int rowsTop = std::min(captionHeight, g.height);
    const int rowsLeft = std::min(rulerWidth, g.width);
    const int rowsWidth = g.width - rowsLeft;
    g.caption = {0, 0, g.width, rowsTop};
    g.ruler = {0, rowsTop, rowsLeft, g.height - rowsTop};
    g.rowHeight = rowHeight;

    const int interval = intervalMinutes();
    g.firstRow = slotOf(topIndex_);
    for (int slot = g.firstRow; slot < slotsPerDay(); ++slot) {
        const int y = rowsTop + (slot - g.firstRow) * rowHeight;
        // The test is on the top edge, so a last row that is only partly visible is still
        // included.
        if (y >= g.height) break;
        const int first = slot * interval;
        g.rows.push_back({slot,
                          currentDate_.addMinutes(first),
                          {rowsLeft, y, rowsWidth, rowHeight},
                          timeSlotColor(slot),
                          minuteColor(first).has_value(),
                          inBusinessHours(first, businessBegin_, businessEnd_),
                          selectedSlots_.contains(slot)});
    }

    // Minutes from the displayed date's midnight, clipped to that date.
    const DateTime dayEnd = currentDate_.addDays(1);
    std::vector<int> startMinutes;
    std::vector<int> endMinutes;
    for (const AppointmentRef& a : appointments_.items()) {
        const DateTime start = a->startDateTime();
        // An end before the start is treated as equal to it, giving a box of minimum height.
        const DateTime end = std::max(a->endDateTime(), start);
        // An appointment that ended exactly at this midnight belongs to the day before. The start
        // test is what keeps one of no length at midnight, whose end is not later than
        // currentDate_.
        const bool onDate = start < dayEnd && (end > currentDate_ || start >= currentDate_);
        if (!onDate) continue;
        // Parts on other dates are cut off: 22:00 the day before to 2:00 becomes minutes 0 to 120,
        // and an end after this date becomes 1440.
        const auto clip = [&](DateTime t) {
            return static_cast<int>(std::clamp<std::int64_t>(
                DateTime::minutesBetween(currentDate_, t), 0, minutesPerDay));
        };
        // These two lists and g.boxes grow together, because the steps below match them by index.
        startMinutes.push_back(clip(start));
        endMinutes.push_back(clip(end));
        g.boxes.push_back({a, {}, 0, 1});
    }
    // Uses the start of the first row, not topIndex_ itself, so that boxes line up with the drawn
    // rows.
    const int topMinute = g.firstRow * interval;
    // Maps a minute to a pixel on the scale of the rows: with 30-minute slots from 8:00, 9:15 is
    // 75 minutes down, so 20 * 75 / 30 = 50 pixels below the caption.
    const auto rowY = [&](int minute) {
        return rowsTop + floorDiv(std::int64_t{rowHeight} * (minute - topMinute), interval);
    };
    for (std::size_t i = 0; i < g.boxes.size(); ++i) {
        const int y = rowY(startMinutes[i]);
        g.boxes[i].rect.y = y;
        // The height is the difference of two rounded edges, not a rounded length, so an
        // appointment starting when another ends meets it without a gap or overlap unless the
        // minimum height applies.
        g.boxes[i].rect.height = std::max(minBoxHeight, rowY(endMinutes[i]) - y);
    }
    // Needs the vertical positions set above, and supplies the columns that the horizontal ones
    // below depend on.
    assignColumns(g.boxes, startMinutes);
    for (DayViewGeometry::Box& box : g.boxes) {
        // Both edges are computed from column boundaries, so rounding leaves no gaps: 200 pixels
        // in 3 columns split at 66 and 133, giving widths of 66, 67 and 67.
        box.rect.x = rowsLeft + rowsWidth * box.column / box.columns;
        box.rect.width = rowsLeft + rowsWidth * (box.column + 1) / box.columns - box.rect.x;
    }
    return g;
}

// Gives nothing for an appointment that is not on the displayed date, as that has no box, and for
// a box scrolled out of view.
std::optional<std::pair<int, int>> DayView::pointOfAppointment(std::int32_t key) const {
    const DayViewGeometry& g = cachedGeometry();
    for (const auto& box : g.boxes)
        if (box.appointment->key() == key) return visibleCentre(g, box.rect);
    return std::nullopt;
}

// Only the rows laid out are searched, so a time before the first row or below the bottom edge has
// no point.
std::optional<std::pair<int, int>> DayView::pointOfTime(DateTime t) const {
    const DayViewGeometry& g = cachedGeometry();
    const int slot = slotOf(t);
    for (const auto& row : g.rows)
        if (row.index == slot) return visibleCentre(g, row.rect);
    return std::nullopt;
}

void DayView::raiseClick(std::int16_t button, std::int16_t shift, int x, int y) {
    const auto twips = toTwips(surface().platform(), x, y);
    raise([&](DayViewListener& l) { l.click(*this); });
    raise([&](DayViewListener& l) { l.mouseUp(*this, button, shift, twips.first, twips.second); });
}

bool DayView::userClick(std::int16_t button, std::int16_t shift, int x, int y) {
    return runGesture(surface(), [&] {
        raiseClick(button, shift, x, y);
        return true;
    });
}

// The first-click notifications come before DblClick, so a handler for Click also runs on a double
// click.
bool DayView::userDoubleClick(std::int16_t button, std::int16_t shift, int x, int y) {
    return runGesture(surface(), [&] {
        raiseClick(button, shift, x, y);
        raise([&](DayViewListener& l) { l.dblClick(*this); });
        return true;
    });
}

bool DayView::userSelectTimeSlots(DateTime first, int count) {
    return runGesture(surface(), [&] {
        if (count < 1) return false;
        const int firstSlot = slotOf(first);
        // The selection stops at the end of the day: four 30-minute slots from 23:00 would be 46
        // to 49, but only 46 and 47 are selected.
        const int lastSlot = std::min(firstSlot + count, slotsPerDay());
        selectedSlots_.clear();
        for (int slot = firstSlot; slot < lastSlot; ++slot) selectedSlots_.insert(slot);
        changed();
        // Reports the start of the slot on the displayed date, which can differ from `first` in
        // both date and minutes.
        const DateTime start = currentDate_.addMinutes(firstSlot * intervalMinutes());
        raise([&](DayViewListener& l) { l.timeSlotSelect(*this, start); });
        raise([&](DayViewListener& l) { l.selectionChange(*this); });
        return true;
    });
}

// The appointment is selected before the notification, so a handler already finds it as the
// selected one.
bool DayView::userSelectAppointment(std::int32_t key) {
    return runGesture(surface(), [&] {
        const AppointmentRef a = appointments_.find(key);
        if (!a) return false;
        a->setSelected(true);
        raise([&](DayViewListener& l) { l.selectionChange(*this); });
        return true;
    });
}

bool DayView::userDrag(std::int32_t key, DayView& target, DateTime start) {
    return runGesture(surface(), [&] {
        const AppointmentRef a = appointments_.find(key);
        if (!a) return false;
        // A veto still returns true: the gesture took place and the handler decided its outcome.
        // Up to this point and the next one nothing has been moved.
        if (raise([&](DayViewListener& l) { l.beforeDrag(*this, a); })) return true;
        if (raise([&](DayViewListener& l) { l.beforeRemove(*this, a); })) return true;
        // erase() is used because BeforeRemove has just been raised; remove() would raise it a
        // second time. The reference `a` keeps the appointment alive, so its times and description
        // can still be read below.
        appointments_.erase(key);
        const auto length = DateTime::minutesBetween(a->startDateTime(), a->endDateTime());
        const AppointmentRef b =
            target.appointments_.add(a->description(), start, start.addMinutes(length));
        // Asks the target's listener and reads the target's cancel flag, so a handler that wants
        // to refuse must call CancelAction on the target day view, not on the source.
        if (target.raise([&](DayViewListener& l) { l.appointmentAdded(target, b); })) {
            target.appointments_.erase(b->key());
            return true;
        }
        target.raise([&](DayViewListener& l) { l.afterDrag(target, b); });
        return true;
    });
}

bool DayView::userResize(std::int32_t key, std::optional<DateTime> start,
                         std::optional<DateTime> end) {
    return runGesture(surface(), [&] {
        const AppointmentRef a = appointments_.find(key);
        if (!a || (!start && !end)) return false;
        // The new times are applied before AfterResize is raised, so the handler sees them; the
        // old ones are kept to put back if it cancels.
        const DateTime oldStart = a->startDateTime();
        const DateTime oldEnd = a->endDateTime();
        if (start) a->setStartDateTime(*start);
        if (end) a->setEndDateTime(*end);
        if (raise([&](DayViewListener& l) { l.afterResize(*this, a); })) {
            a->setStartDateTime(oldStart);
            a->setEndDateTime(oldEnd);
        }
        return true;
    });
}

bool DayView::userRemove(std::int32_t key) {
    return runGesture(surface(), [&] {
        // Checked first because remove() raises an error for an unknown key, while a gesture
        // should just return false. BeforeRemove is raised inside remove(), and a cancel there
        // still gives true.
        if (!appointments_.find(key)) return false;
        appointments_.remove(key);
        return true;
    });
}

bool DayView::userNavigate(int days) {
    return runGesture(surface(), [&] {
        // DateChange comes from the setter, so moving by 0 days reports nothing.
        setCurrentDate(currentDate_.addDays(days));
        return true;
    });
}

bool DayView::userNavigateTo(DateTime date) {
    return runGesture(surface(), [&] {
        setCurrentDate(date);
        return true;
    });
}

bool DayView::userScroll(DateTime top) {
    return runGesture(surface(), [&] {
        setTopIndex(top);
        const DateTime shown = atTimeOfDay(currentDate_, topIndex_);
        // setTopIndex() reports nothing to the listener, so the gesture does it, even when the top
        // time is the same as before.
        raise([&](DayViewListener& l) { l.topTimeChange(*this, shown); });
        return true;
    });
}

bool DayView::userNewAppointment(DateTime start) {
    return runGesture(surface(), [&] {
        if (raise([&](DayViewListener& l) { l.beforeNewAppointment(*this); })) return true;
        // Snaps to the slot on the displayed date: with 30-minute slots, 9:10 falls in slot 18 and
        // gives 9:00 to 9:30. The date of `start` is not used.
        const DateTime slotStart = currentDate_.addMinutes(slotOf(start) * intervalMinutes());
        const AppointmentRef b =
            appointments_.add("", slotStart, slotStart.addMinutes(intervalMinutes()));
        // The appointment is already in the set while the handler runs, so it can be filled in
        // there; a cancel takes it out again without BeforeRemove.
        if (raise([&](DayViewListener& l) { l.appointmentAdded(*this, b); }))
            appointments_.erase(b->key());
        return true;
    });
}

bool DayView::userEditAppointment(std::int32_t key) {
    return runGesture(surface(), [&] {
        const AppointmentRef a = appointments_.find(key);
        if (!a) return false;
        raise([&](DayViewListener& l) { l.beforeEditAppointment(*this, a); });
        return true;
    });
}

// Rounds down to the slot holding the time: 8:29:59 is minute 509, which is slot 16 with 30-minute
// slots. The date plays no part, so the result is always within the day's slots.
int DayView::slotOf(DateTime t) const {
    return minuteOfDay(t) / intervalMinutes();
}

int DayView::minuteOfDay(DateTime t) {
    return t.secondsOfDay() / 60;
}

}  // namespace ebron::components
