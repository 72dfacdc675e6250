// ScheduleLayout: ResizeControl, ModifySchedules, the number-of-schedules picker and the
// schedule scroll bar.

#include "grid/ScheduleLayout.h"

#include <gtest/gtest.h>

#include "grid/SchedulerFixture.h"
#include "support/VbErrorMatchers.h"

namespace ebron::grid {
namespace {

using ScheduleLayoutTest = testing::SchedulerTest;

// The count goes to ModifySchedules as text. The width is expected of all slots, while the lefts
// cover only the first six.
struct WorkedCase {
    const char* count;
    float width;
    float lefts[6];
};

// With n schedules a slot is availableWidth / n - 5 * (n - 1) twips wide. Slot 0 sits at 15 and
// slot i after it starts at i * (width + 15). For 4: 14990 / 4 - 15 = 3732.5, so slot 2 starts at
// 2 * 3747.5 = 7495.
TEST_F(ScheduleLayoutTest, WorkedExampleForEachCount) {
    const WorkedCase cases[] = {
        {"1", 14990, {15, 15005, 30010, 45015, 60020, 75025}},
        {"2", 7490, {15, 7505, 15010, 22515, 30020, 37525}},
        {"4", 3732.5f, {15, 3747.5f, 7495, 11242.5f, 14990, 18737.5f}},
        {"5", 2978, {15, 2993, 5986, 8979, 11972, 14965}},
    };
    // The whole table is worked out from this width, so a different start value stops the test
    // here instead of failing row by row.
    ASSERT_EQ(state().availableWidth, 14990);
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(c.count);
        scheduler->call("ModifySchedules", {vb::Variant(c.count)});
        for (int i = 0; i < control::slotCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(dv(i).width(), c.width);
            if (i < 6) {
                EXPECT_EQ(dv(i).left(), c.lefts[i]);
            }
            EXPECT_EQ(w().cmbResourceCatType[i]->width(), c.width);
            EXPECT_EQ(w().cmbResource[i]->width(), c.width - 680);
        }
        // Starts at 1 because the layout does not move the pickers of slot 0.
        for (int i = 1; i < 6; ++i) {
            EXPECT_EQ(w().cmbResourceCatType[i]->left(), c.lefts[i]);
            EXPECT_EQ(w().cmbDayIncrement[i]->left(), c.lefts[i]);
            EXPECT_EQ(w().cmbResource[i]->left(), c.lefts[i] + 680);
        }
    }
}

// The resource picker shows the difference: it stays at 690, where the rule for the later slots
// would give 15 + 680 = 695.
TEST_F(ScheduleLayoutTest, SlotZeroPickersKeepTheirLefts) {
    scheduler->call("ModifySchedules", {vb::Variant("2")});
    EXPECT_EQ(w().cmbResourceCatType[0]->left(), 15);
    EXPECT_EQ(w().cmbDayIncrement[0]->left(), 15);
    EXPECT_EQ(w().cmbResource[0]->left(), 690);
    EXPECT_EQ(w().cmbResourceCatType[2]->left(), 15010);  // slot 3 started at 4395
}

// The picker lays out both when the property is set and when the user chooses; userChoose(0) takes
// the first list entry, "1". A count that is not in the list fails with 383 and leaves the text
// and the layout of the last good count.
TEST_F(ScheduleLayoutTest, PickingACountLaysOutAtOnce) {
    scheduler->set("NumOfSchedules", "3");
    EXPECT_EQ(w().cmbNumOfSchedules->text(), "3");
    EXPECT_EQ(dv(0).width(), static_cast<float>(14990.0 / 3 - 10));
    w().cmbNumOfSchedules->userChoose(0);
    EXPECT_EQ(dv(3).width(), 14990);
    EXPECT_VB_ERROR(scheduler->set("NumOfSchedules", "6"), 383);
    EXPECT_EQ(w().cmbNumOfSchedules->text(), "1");
    EXPECT_EQ(dv(3).width(), 14990);
}

// Each bad count must fail with 5 before a slot moves, so the geometry for 2 has to survive the
// whole loop.
TEST_F(ScheduleLayoutTest, CountsThatAreNotWholeNumbersFromOneToTenChangeNothing) {
    scheduler->call("ModifySchedules", {vb::Variant("2")});
    for (const char* count : {"0", "11", "-1", "2.5", "abc", ""}) {
        SCOPED_TRACE(count);
        EXPECT_VB_ERROR(scheduler->call("ModifySchedules", {vb::Variant(count)}), 5);
        EXPECT_EQ(dv(1).width(), 7490);
        EXPECT_EQ(dv(1).left(), 7505);
    }
    // Counts 6 to 10 come only this way, laid out by the same rule.
    scheduler->call("ModifySchedules", {vb::Variant("10")});
    // 14990 / 10 - 5 * 9 = 1454.
    EXPECT_EQ(dv(9).width(), 1454);
    EXPECT_EQ(dv(9).left(), 1469 + 8 * (1454 + 15));
}

// Arguments travel by reference through invoke, so the caller's count must come back with the same
// value and type.
TEST_F(ScheduleLayoutTest, ModifySchedulesResultIsEmptyAndItsCountComesBack) {
    std::vector<vb::Variant> args{vb::Variant("4")};
    EXPECT_TRUE(scheduler->invoke("ModifySchedules", vb::CallKind::Method, args).isEmpty());
    EXPECT_EQ(args[0], vb::Variant("4"));
}

// The height comes first, then the width, both in pixels. At 15 twips a pixel the bar's top is
// 10500 - 285 = 10215, and the day views end up 3105 less than that in height. The bar's width,
// 15000 - 100, is also the width the slots share.
TEST_F(ScheduleLayoutTest, ResizeSizesTheScrollBarAndDayViews) {
    scheduler->call("ResizeControl",
                    {vb::Variant(std::int16_t{700}), vb::Variant(std::int16_t{1000})});
    EXPECT_EQ(w().sbSchedule->top(), 700 * 15 - 285);
    EXPECT_EQ(w().sbSchedule->width(), 1000 * 15 - 100);
    EXPECT_EQ(state().availableWidth, 14900);
    for (int i = 0; i < control::slotCount; ++i) EXPECT_EQ(dv(i).height(), 10215 - 3105);
    // No count has been picked yet: the slots keep their start geometry.
    EXPECT_EQ(dv(1).width(), 1440);
    EXPECT_EQ(dv(1).left(), 1485);
}

TEST_F(ScheduleLayoutTest, ResizeLaysOutAgainForThePickedCount) {
    scheduler->set("NumOfSchedules", "2");
    scheduler->layout().ResizeControl(700, 1000);
    EXPECT_EQ(dv(1).width(), 14900.0f / 2 - 5);
    EXPECT_EQ(dv(1).left(), 14900.0f / 2 - 5 + 15);
}

// Unequal scales show a mix-up of the axes: the height must use 20 and the width 12, giving 500 *
// 12 - 100 = 5900.
TEST_F(ScheduleLayoutTest, ResizeUsesEachDirectionsTwips) {
    platform.setTwipsPerPixel(12, 20);
    scheduler->layout().ResizeControl(400, 500);
    EXPECT_EQ(w().sbSchedule->top(), 400 * 20 - 285);
    EXPECT_EQ(w().sbSchedule->width(), 500 * 12 - 100);
    EXPECT_EQ(state().availableWidth, 5900);
}

// 200 pixels would put the bar at 3000 - 285 = 2715, so the lower limit applies and the day views
// get 4100 - 3105 = 995.
TEST_F(ScheduleLayoutTest, LowHeightKeepsTheScrollBarAt4100) {
    scheduler->layout().ResizeControl(200, 1000);
    EXPECT_EQ(w().sbSchedule->top(), 4100);
    EXPECT_EQ(dv(4).height(), 995);
}

TEST_F(ScheduleLayoutTest, NarrowWidthsNeverGoBelowZero) {
    // 60 pixels leave 800 twips: one slot of 800, five of 140.
    scheduler->layout().ResizeControl(700, 60);
    // The single slot is 800 wide, which leaves 800 - 680 = 120 for the resource picker.
    scheduler->set("NumOfSchedules", "1");
    EXPECT_EQ(w().cmbResource[0]->width(), 120);
    scheduler->set("NumOfSchedules", "5");
    // 800 / 5 - 20 = 140. The resource picker would then be 140 - 680 wide, so it is held at 0.
    EXPECT_EQ(dv(0).width(), 140);
    EXPECT_EQ(w().cmbResource[0]->width(), 0);
    EXPECT_EQ(w().cmbResource[7]->width(), 0);
    // 5 pixels leave no width at all.
    scheduler->layout().ResizeControl(700, 5);
    EXPECT_EQ(w().sbSchedule->width(), 0);
    EXPECT_EQ(state().availableWidth, 0);
    EXPECT_EQ(dv(0).width(), 0);
    // With no width, only the 15-twip steps are left: 2 * (0 + 15).
    EXPECT_EQ(dv(2).left(), 30);
}

// The maximum is tag - count + 1 but at least 1: 7 with 5 shown gives 3, 2 with 3 shown gives 1.
// An empty tag also gives 1.
TEST_F(ScheduleLayoutTest, ScrollMaximumFollowsTagAndCount) {
    struct Case {
        const char* tag;
        const char* count;
        int max;
    };
    for (const Case& c : {Case{"", "3", 1}, Case{"7", "5", 3}, Case{"7", "3", 5}, Case{"2", "3", 1},
                          Case{"3", "3", 1}, Case{"10", "1", 10}}) {
        SCOPED_TRACE(std::string(c.tag) + "/" + c.count);
        w().sbSchedule->setTag(c.tag);
        scheduler->set("NumOfSchedules", c.count);
        EXPECT_EQ(w().sbSchedule->max(), c.max);
    }
}

TEST_F(ScheduleLayoutTest, ScrollingPutsTheSlotAtThePositionAtTheLeftEdge) {
    w().sbSchedule->setTag("7");
    scheduler->set("NumOfSchedules", "5");
    ASSERT_EQ(w().sbSchedule->max(), 3);
    ASSERT_TRUE(w().sbSchedule->userScroll(3));
    const float width = 2978;
    for (int i = 0; i < control::slotCount; ++i) {
        SCOPED_TRACE(i);
        // Position p puts slot p - 1 at 15, here slot 2, and the slots before it get negative
        // lefts: slot 0 goes to 15 - 2 * 2978 = -5941. Unlike the layout, scrolling moves the
        // pickers of slot 0 too.
        EXPECT_EQ(dv(i).left(), width * static_cast<float>(i - 2) + 15);
        EXPECT_EQ(w().cmbResourceCatType[i]->left(), dv(i).left());
        EXPECT_EQ(w().cmbDayIncrement[i]->left(), dv(i).left());
        EXPECT_EQ(w().cmbResource[i]->left(), dv(i).left() + 680);
    }
    EXPECT_EQ(dv(2).left(), 15);
    // Back at 1 the slots abut, without the layout's gaps.
    ASSERT_TRUE(w().sbSchedule->userScroll(1));
    EXPECT_EQ(dv(1).left(), 2993);
    EXPECT_EQ(dv(2).left(), 5971);
}

// Order matters here: the layout runs first, then the maximum drops to 1, and the scroll this
// causes has the last word on every left. Only then does the maximum rise to 7 - 4 + 1 = 4.
TEST_F(ScheduleLayoutTest, LayoutKeepsScrolledSlotZeroUnlessThePositionMoves) {
    w().sbSchedule->setTag("7");
    scheduler->set("NumOfSchedules", "5");
    ASSERT_TRUE(w().sbSchedule->userScroll(2));
    ASSERT_EQ(dv(0).left(), 15 - 2978);
    // The maximum is set to 1 first, which pulls the position down and scrolls again.
    scheduler->set("NumOfSchedules", "4");
    EXPECT_EQ(w().sbSchedule->value(), 1);
    EXPECT_EQ(w().sbSchedule->max(), 4);
    EXPECT_EQ(dv(0).left(), 15);
    EXPECT_EQ(dv(2).left(), 2 * 3732.5f + 15);  // the layout's 7495, scrolled without gaps
}

// The tag is read last, so error 13 arrives with the new widths already in place and the maximum
// at 1.
TEST_F(ScheduleLayoutTest, TagThatIsNotANumberFailsAfterTheLayout) {
    w().sbSchedule->setTag("seven");
    EXPECT_VB_ERROR(scheduler->call("ModifySchedules", {vb::Variant("2")}), 13);
    EXPECT_EQ(dv(1).width(), 7490);
    EXPECT_EQ(w().sbSchedule->max(), 1);
}

// The second call lowers the maximum from 5 to 1, so the result must not depend on the value left
// by the first.
TEST_F(ScheduleLayoutTest, ApplyScrollMaximum) {
    scheduler->layout().applyScrollMaximum("7", 3);
    EXPECT_EQ(w().sbSchedule->max(), 5);
    scheduler->layout().applyScrollMaximum("2", 3);
    EXPECT_EQ(w().sbSchedule->max(), 1);
}

}  // namespace
}  // namespace ebron::grid
