// DayView properties as code sets them: CurrentDate (DateChange), Increments, business hours,
// TopIndex, TimeSlotSelected, SlotColor/RangeColor with minuteColor, timeSlotColor and
// colorRuns, and the members reached by name.

#include "components/DayView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "components/DayViewRecorder.h"
#include "support/VbErrorMatchers.h"

namespace ebron::components {
namespace {

using testing::DayViewHarness;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::onTuesday;
using testing::timeOfDay;
using vb::CallKind;
using vb::DateTime;
using vb::Variant;

// Drives one DayView through its typed setters and through calls by name, then reads the outcome
// back from its getters and from the recorder's log. The harness supplies the platform, the
// surface and the recorder, and the view is named "A", which is why expected log lines start with
// "A:". A new view is built for each test, but steps inside a test build on one another, so their
// order matters. Several tests also expect an empty log, because writes such as Increments or
// TopIndex must not reach the listener.
class DayViewTest : public ::testing::Test {
  protected:
    // Must stay declared before the view, whose initializer calls it. Members are destroyed in
    // reverse order, so the fixture lets go of the view before the recorder it was given a pointer
    // to.
    DayViewHarness h;
    std::shared_ptr<DayView> view = h.makeDayView("A", 3);

    // Takes the arguments by value so a test can write a braced list and invoke still receives a
    // named vector.
    Variant get(const char* name, std::vector<Variant> args = {}) {
        return view->invoke(name, CallKind::Get, args);
    }
    // The value to assign goes last in args, after any index arguments, as in TimeSlotSelected
    // with its time first.
    void let(const char* name, std::vector<Variant> args) {
        view->invoke(name, CallKind::Let, args);
    }
};

TEST_F(DayViewTest, Defaults) {
    EXPECT_EQ(view->currentDate(), DateTime::fromDate(2008, 1, 8));  // the platform's today
    EXPECT_EQ(view->increments(), 1);
    EXPECT_EQ(view->intervalMinutes(), 30);
    // 24 hours of 60 minutes are 1440 minutes, and 1440 / 30 gives 48 slots.
    EXPECT_EQ(view->slotsPerDay(), 48);
    EXPECT_EQ(view->businessHoursBegin(), timeOfDay(8, 0));
    EXPECT_EQ(view->businessHoursEnd(), timeOfDay(17, 0));
    EXPECT_EQ(view->topIndex(), timeOfDay(8, 0));
    EXPECT_EQ(view->slotColor(), 16777215);
    EXPECT_EQ(view->scheduleActive(), 0);
    EXPECT_EQ(view->colorMode(), 0);
    EXPECT_EQ(view->tag(), "");
    EXPECT_EQ(view->index(), 3);
    EXPECT_EQ(view->weekPosition(), -1);
    EXPECT_THAT(view->selectedTimeSlots(), IsEmpty());
    EXPECT_THAT(view->colorRuns(), IsEmpty());
    EXPECT_EQ(view->appointmentSet().count(), 0);
}

// The cases share one view and run in order, each starting from the date the one before it left.
// The event carries the previous date, so the last case expects 1/9/2008 although it writes
// 1/8/2008.
TEST_F(DayViewTest, CurrentDateReportsOnlyARealChange) {
    struct Case {
        const char* name;
        DateTime written;
        DateTime stored;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"the date shown", DateTime::fromDate(2008, 1, 8), DateTime::fromDate(2008, 1, 8), {}},
        {"the date shown with a time", onTuesday(14, 30), DateTime::fromDate(2008, 1, 8), {}},
        {"another date, time dropped",
         DateTime::fromParts(2008, 1, 9, 9, 15),
         DateTime::fromDate(2008, 1, 9),
         {"A:DateChange(1/8/2008)"}},
        {"back again",
         DateTime::fromDate(2008, 1, 8),
         DateTime::fromDate(2008, 1, 8),
         {"A:DateChange(1/9/2008)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, entries from earlier cases would show up in the comparison with c.log.
        h.recorder.log.clear();
        view->setCurrentDate(c.written);
        EXPECT_EQ(view->currentDate(), c.stored);
        EXPECT_EQ(h.recorder.log, c.log);
    }
}

TEST_F(DayViewTest, DateChangeHandlerSeesTheNewDateAndMayMoveItOn) {
    // As the control's date clash check does: a handler writes the date again from inside.
    h.recorder.on["DateChange"] = [](DayView& v) {
        // The test on the date ends the recursion: the inner write raises DateChange again, but by
        // then the date is the 10th and the handler does nothing.
        if (v.currentDate() == DateTime::fromDate(2008, 1, 9))
            v.setCurrentDate(DateTime::fromDate(2008, 1, 10));
    };
    view->setCurrentDate(DateTime::fromDate(2008, 1, 9));
    EXPECT_EQ(view->currentDate(), DateTime::fromDate(2008, 1, 10));
    // The recorder logs before it runs the reaction, so the outer change (from the 8th) comes
    // ahead of the nested one (from the 9th). The final date of the 10th also shows that the outer
    // call does not write its own date again after the event.
    EXPECT_THAT(h.recorder.log, ElementsAre("A:DateChange(1/8/2008)", "A:DateChange(1/9/2008)"));
}

TEST_F(DayViewTest, IncrementsCodesAndTheirMinutes) {
    // Indexed by the Increments code, so the slot counts checked below are 24, 48, 96, 144 and
    // 288.
    const int minutes[] = {60, 30, 15, 10, 5};
    for (int code = 0; code <= 4; ++code) {
        SCOPED_TRACE(code);
        view->setIncrements(code);
        EXPECT_EQ(view->increments(), code);
        EXPECT_EQ(view->intervalMinutes(), minutes[code]);
        EXPECT_EQ(view->slotsPerDay(), 1440 / minutes[code]);
    }
}

TEST_F(DayViewTest, IncrementsOutsideTheCodesFailWith380AndChangeNothing) {
    view->setIncrements(2);
    // A successful change of Increments clears the selection, so a selected slot that survives
    // shows the bad code was refused before anything was touched.
    view->setTimeSlotSelected(timeOfDay(9, 0), true);
    // One below the range, one above it, and 30, which is a length in minutes and not a code.
    for (int code : {-1, 5, 30}) {
        SCOPED_TRACE(code);
        EXPECT_VB_ERROR(view->setIncrements(code), 380);
        EXPECT_EQ(view->increments(), 2);
        EXPECT_TRUE(view->timeSlotSelected(timeOfDay(9, 0)));
    }
}

TEST_F(DayViewTest, ChangingIncrementsClearsTheSelectionWritingTheSameKeepsIt) {
    view->setTimeSlotSelected(timeOfDay(9, 0), true);
    view->setTimeSlotSelected(timeOfDay(16, 30), true);
    // 1 is already the default, so this write is no change and both slots stay selected.
    view->setIncrements(1);
    EXPECT_EQ(view->selectedTimeSlots().size(), 2u);
    view->setIncrements(2);
    EXPECT_THAT(view->selectedTimeSlots(), IsEmpty());
    EXPECT_FALSE(view->timeSlotSelected(timeOfDay(9, 0)));
    // Neither selecting from code nor the clearing that follows a new interval raises
    // SelectionChange.
    EXPECT_THAT(h.recorder.log, IsEmpty());
}

TEST_F(DayViewTest, TimeSlotSelectedWorksOnTheTimeOfDayOfItsArgument) {
    // Another date, inside the 9:00 slot of 30 minutes.
    view->setTimeSlotSelected(DateTime::fromParts(2000, 1, 1, 9, 10), true);
    // 9:10 is minute 550, and 550 / 30 gives slot 18, which covers minutes 540 to 569. So 9:29
    // (569) is in the selected slot, while 9:30 (570) and 8:59 (539) fall in its neighbours.
    EXPECT_TRUE(view->timeSlotSelected(timeOfDay(9, 0)));
    EXPECT_TRUE(view->timeSlotSelected(onTuesday(9, 29)));
    EXPECT_FALSE(view->timeSlotSelected(onTuesday(9, 30)));
    EXPECT_FALSE(view->timeSlotSelected(onTuesday(8, 59)));
    view->setTimeSlotSelected(timeOfDay(7, 0), true);
    // On the displayed date, in time order.
    EXPECT_THAT(view->selectedTimeSlots(), ElementsAre(onTuesday(7, 0), onTuesday(9, 0)));
    // 9:15 clears the slot that was selected through 9:10, since both times name the same slot.
    view->setTimeSlotSelected(onTuesday(9, 15), false);
    EXPECT_THAT(view->selectedTimeSlots(), ElementsAre(onTuesday(7, 0)));
    EXPECT_THAT(h.recorder.log, IsEmpty());
}

TEST_F(DayViewTest, TimesOfDayAreStoredWithoutTheirDate) {
    view->setBusinessHoursBegin(DateTime::fromParts(2000, 1, 1, 7, 30));
    view->setBusinessHoursEnd(onTuesday(18, 0));
    // 10:15 is not the start of a 30-minute slot, yet it is read back as written and not rounded
    // to 10:00.
    view->setTopIndex(onTuesday(10, 15));
    EXPECT_EQ(view->businessHoursBegin(), timeOfDay(7, 30));
    EXPECT_EQ(view->businessHoursEnd(), timeOfDay(18, 0));
    EXPECT_EQ(view->topIndex(), timeOfDay(10, 15));
    EXPECT_THAT(h.recorder.log, IsEmpty());
}

TEST_F(DayViewTest, RangeColorPaintsEveryMinuteFromStartToEndInclusive) {
    // The end carries an earlier date than the start. Only the times of day count, otherwise this
    // range would run backwards and paint nothing.
    view->setRangeColor(onTuesday(9, 0), DateTime::fromParts(2000, 1, 1, 9, 59), 255);
    // Minutes count from midnight: 9:00 is 540 and 9:59 is 599, so 539 and 600 are the first ones
    // outside the range.
    EXPECT_EQ(view->minuteColor(539), std::nullopt);
    EXPECT_EQ(view->minuteColor(540), 255);
    EXPECT_EQ(view->minuteColor(599), 255);
    EXPECT_EQ(view->minuteColor(600), std::nullopt);
    // A day has minutes 0 to 1439. Asking outside them gives no color instead of an error.
    EXPECT_EQ(view->minuteColor(-1), std::nullopt);
    EXPECT_EQ(view->minuteColor(1440), std::nullopt);

    view->setRangeColor(timeOfDay(12, 0), timeOfDay(12, 0), 65280);  // a single minute
    EXPECT_EQ(view->minuteColor(720), 65280);
    // A reversed range does not wrap past midnight, and its two end minutes stay unpainted as
    // well.
    view->setRangeColor(timeOfDay(14, 0), timeOfDay(13, 0), 1);  // end before start: nothing
    EXPECT_EQ(view->minuteColor(780), std::nullopt);
    EXPECT_EQ(view->minuteColor(840), std::nullopt);
    EXPECT_THAT(h.recorder.log, IsEmpty());
}

TEST_F(DayViewTest, ColorRunsListPaintedRunsInTimeOrder) {
    // The control's whole-day paint, then two template blocks ending a minute early.
    view->setRangeColor(timeOfDay(0, 0), timeOfDay(23, 59), 65536);
    // Later paint replaces earlier paint minute by minute, so 65536 must not appear in the runs at
    // all.
    view->setRangeColor(timeOfDay(0, 0), timeOfDay(23, 59), 49344);
    view->setRangeColor(timeOfDay(9, 0), timeOfDay(9, 59), 33023);
    view->setRangeColor(timeOfDay(10, 0), timeOfDay(10, 29), 255);
    const auto runs = view->colorRuns();
    // The loop below indexes expected by the size of runs, so a longer result has to stop the test
    // here before it reads past the array.
    ASSERT_EQ(runs.size(), 4u);
    const struct {
        DateTime from, to;
        std::int32_t color;
    } expected[] = {
        {timeOfDay(0, 0), timeOfDay(8, 59), 49344},
        {timeOfDay(9, 0), timeOfDay(9, 59), 33023},
        {timeOfDay(10, 0), timeOfDay(10, 29), 255},
        {timeOfDay(10, 30), timeOfDay(23, 59), 49344},
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].from, expected[i].from);
        EXPECT_EQ(runs[i].to, expected[i].to);
        EXPECT_EQ(runs[i].color, expected[i].color);
    }
    // The end of a run is the last painted minute itself, not the start of the next one, so the
    // text is 9:59 and not 10:00.
    EXPECT_EQ(runs[1].to.longTimeText(), "9:59:00 AM");
}

TEST_F(DayViewTest, ColorRunsLeaveUnpaintedMinutesOut) {
    view->setRangeColor(timeOfDay(9, 0), timeOfDay(9, 29), 255);
    // Same color as the first range, but the unpainted minutes between them keep the two from
    // merging. A single painted minute gives a run whose from and to are equal.
    view->setRangeColor(timeOfDay(11, 0), timeOfDay(11, 0), 255);
    const auto runs = view->colorRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].from, timeOfDay(9, 0));
    EXPECT_EQ(runs[0].to, timeOfDay(9, 29));
    EXPECT_EQ(runs[1].from, timeOfDay(11, 0));
    EXPECT_EQ(runs[1].to, timeOfDay(11, 0));
}

// The color is chosen in two steps: paint on the slot's first minute wins, inside or outside
// business hours. Without it, a slot starting within business hours takes SlotColor and one
// outside takes the shaded color.
TEST_F(DayViewTest, TimeSlotColorIsItsFirstMinutesElseOpenOrShaded) {
    view->setSlotColor(0xE0FFFF);
    view->setRangeColor(timeOfDay(9, 0), timeOfDay(9, 59), 255);
    view->setRangeColor(timeOfDay(10, 15), timeOfDay(10, 29), 65280);  // not a first minute
    view->setRangeColor(timeOfDay(18, 0), timeOfDay(18, 0), 33023);
    struct Case {
        int hour, minute;
        std::int32_t color;
    };
    const Case cases[] = {
        {7, 30, DayView::shadedColor},  // before business hours
        {8, 0, 0xE0FFFF},               // open
        {9, 0, 255},
        {9, 30, 255},       // painted
        {10, 0, 0xE0FFFF},  // first minute unpainted
        {16, 30, 0xE0FFFF},
        {17, 0, DayView::shadedColor},  // the end is outside
        {18, 0, 33023},                 // painted outside business hours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        // Slots are numbered from midnight: 9:30 is minute 570, and 570 / 30 gives slot 19.
        EXPECT_EQ(view->timeSlotColor((c.hour * 60 + c.minute) / 30), c.color);
    }
}

TEST_F(DayViewTest, BusinessHoursEndingAtMidnightRunToTheEndOfTheDay) {
    // Midnight as a time of day is zero, which is earlier than the 8:00 begin. As an end it has to
    // count as minute 1440, or no slot would be open.
    view->setBusinessHoursEnd(timeOfDay(0, 0));
    EXPECT_EQ(view->timeSlotColor(47), DayView::openSlotColor);  // 11:30 PM
    EXPECT_EQ(view->timeSlotColor(0), DayView::shadedColor);     // 12:00 AM, before 8:00 AM
}

TEST_F(DayViewTest, CodeChangesTellTheViewsButNotTheListener) {
    int changes = 0;
    view->subscribe([&] { ++changes; });
    view->setIncrements(2);
    view->setBusinessHoursBegin(timeOfDay(7, 0));
    view->setBusinessHoursEnd(timeOfDay(18, 0));
    view->setTopIndex(timeOfDay(9, 0));
    view->setTimeSlotSelected(timeOfDay(9, 0), true);
    view->setSlotColor(1);
    view->setRangeColor(timeOfDay(9, 0), timeOfDay(9, 0), 2);
    view->setColorMode(4);
    view->setScheduleActive(1);
    view->setTag("types");
    // One notification for each of the ten writes above.
    EXPECT_EQ(changes, 10);
    // The same values again change nothing.
    view->setIncrements(2);
    view->setBusinessHoursBegin(onTuesday(7, 0));
    view->setTopIndex(timeOfDay(9, 0));
    // The interval is 15 minutes by now, so 9:05 (545 / 15 = 36) lies in the slot already selected
    // through 9:00 (540 / 15 = 36).
    view->setTimeSlotSelected(timeOfDay(9, 5), true);
    view->setSlotColor(1);
    view->setColorMode(4);
    view->setScheduleActive(1);
    view->setTag("types");
    EXPECT_EQ(changes, 10);
    EXPECT_THAT(h.recorder.log, IsEmpty());
}

TEST_F(DayViewTest, CancelActionOutsideANotificationDoesNotCancelTheNextOne) {
    view->appointmentSet().add("a", onTuesday(9, 0), onTuesday(9, 30));
    // No notification is running, so the request has nothing to cancel. If it were remembered, the
    // removal below would be rejected and the count would stay at 1.
    view->cancelAction();
    view->appointmentSet().remove(1);
    EXPECT_EQ(view->appointmentSet().count(), 0);
}

// The steps share one view, so the interval set first decides which slots the later times fall in.
// Reads are compared with a value of the property's own type, which may differ from the type
// written: ColorMode is given 32 bits and expected back in 16.
TEST_F(DayViewTest, PropertiesByName) {
    let("Increments", {Variant("2")});  // coerced to Integer
    EXPECT_EQ(view->increments(), 2);
    // Member names are matched without regard to case.
    EXPECT_EQ(get("increments"), Variant(std::int16_t{2}));

    let("CurrentDate", {Variant("1/9/2008")});
    EXPECT_EQ(view->currentDate(), DateTime::fromDate(2008, 1, 9));
    // A write by name raises the same event as setCurrentDate does.
    EXPECT_THAT(h.recorder.log, ElementsAre("A:DateChange(1/8/2008)"));
    EXPECT_EQ(get("CurrentDate"), Variant(DateTime::fromDate(2008, 1, 9)));

    let("TopIndex", {Variant("10:00 AM")});
    EXPECT_EQ(view->topIndex(), timeOfDay(10, 0));
    let("BusinessHoursBegin", {Variant(timeOfDay(7, 0))});
    EXPECT_EQ(get("BusinessHoursBegin"), Variant(timeOfDay(7, 0)));
    EXPECT_EQ(get("BusinessHoursEnd"), Variant(timeOfDay(17, 0)));

    let("TimeSlotSelected", {Variant("1/1/2000 9:15 AM"), Variant(true)});
    // 15-minute slots by now: the 9:15 slot is selected.
    EXPECT_EQ(get("TimeSlotSelected", {Variant(timeOfDay(9, 29))}), Variant(true));
    // 9:15 is slot 37 (555 / 15), which runs to 9:29; 9:00 is slot 36 and stays unselected.
    EXPECT_EQ(get("TimeSlotSelected", {Variant(timeOfDay(9, 0))}), Variant(false));

    let("RangeColor", {Variant("9:00 AM"), Variant("9:59 AM"), Variant("33023")});
    EXPECT_EQ(view->minuteColor(599), 33023);
    let("SlotColor", {Variant(std::int32_t{65535})});
    EXPECT_EQ(get("SlotColor"), Variant(std::int32_t{65535}));
    let("ColorMode", {Variant(std::int32_t{4})});
    EXPECT_EQ(get("ColorMode"), Variant(std::int16_t{4}));
    let("ScheduleActive", {Variant(std::int16_t{1})});
    EXPECT_EQ(get("ScheduleActive"), Variant(std::int32_t{1}));
    let("Tag", {Variant(std::int32_t{7})});
    EXPECT_EQ(get("Tag"), Variant("7"));
    EXPECT_EQ(get("Index"), Variant(std::int16_t{3}));
    let("Width", {Variant(4500.0)});
    EXPECT_EQ(get("Width"), Variant(4500.0f));
    let("Visible", {Variant(false)});
    EXPECT_EQ(get("Visible"), Variant(false));
}

// Code that fetched the set by name may hold it longer than anyone holds the view, so the handle
// has to keep the whole view alive and not just point into it.
TEST_F(DayViewTest, AppointmentSetByNameSharesTheDayViewsOwnership) {
    const Variant setValue = get("AppointmentSet");
    auto set = setValue.objectAs<AppointmentSet>();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set.get(), &view->appointmentSet());
    // A weak pointer observes the view without becoming one more owner, which would hide the
    // effect of the reset.
    std::weak_ptr<DayView> weakView = view;
    view.reset();
    // Fatal on failure, because the call below would otherwise work on a destroyed object.
    ASSERT_FALSE(weakView.expired());  // the set keeps its day view alive
    std::vector<Variant> args{Variant("x"), Variant(onTuesday(9, 0)), Variant(onTuesday(9, 30))};
    set->invoke("Add", CallKind::Method, args);
    EXPECT_EQ(set->count(), 1);
}

TEST_F(DayViewTest, CancelActionByNameRejectsTheRemoval) {
    view->appointmentSet().add("a", onTuesday(9, 0), onTuesday(9, 30));
    // The recorder runs this while BeforeRemove is still being raised, which is when CancelAction
    // takes effect.
    h.recorder.on["BeforeRemove"] = [](DayView& v) {
        std::vector<Variant> none;
        v.invoke("CancelAction", CallKind::Method, none);
    };
    view->appointmentSet().remove(1);
    EXPECT_EQ(view->appointmentSet().count(), 1);
}

TEST_F(DayViewTest, FailuresByName) {
    EXPECT_VB_ERROR(get("NoSuchProperty"), 438);
    EXPECT_VB_ERROR(get("RangeColor", {Variant(timeOfDay(9, 0)), Variant(timeOfDay(9, 0))}),
                    438);  // write-only
    EXPECT_VB_ERROR(let("Index", {Variant(std::int16_t{1})}), 438);
    EXPECT_VB_ERROR(let("AppointmentSet", {Variant::nothing()}), 438);
    // The three bad values fail at different stages. "x" is not a number (13), 7 converts but is
    // not a code (380), and 70000 exceeds the Integer limit of 32767, so it overflows (6) before
    // the code is checked.
    EXPECT_VB_ERROR(let("Increments", {Variant("x")}), 13);
    EXPECT_VB_ERROR(let("Increments", {Variant(std::int32_t{7})}), 380);
    EXPECT_VB_ERROR(let("Increments", {Variant(std::int32_t{70000})}), 6);
    EXPECT_VB_ERROR(get("TimeSlotSelected"), 450);  // its index is missing
    // None of the failed writes left a trace: this is still the default.
    EXPECT_EQ(view->increments(), 1);
}

}  // namespace
}  // namespace ebron::components
