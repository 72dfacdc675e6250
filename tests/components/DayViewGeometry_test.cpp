// DayView::geometry (size in pixels, caption, ruler, visible rows, appointment boxes and their
// overlap columns) and what answers from it: AppointmentSet::hitTest, pointOfAppointment,
// pointOfTime.

#include "components/DayViewGeometry.h"

#include <array>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "components/DayView.h"
#include "components/DayViewRecorder.h"

namespace ebron::components {
namespace {

using testing::DayViewHarness;
using ::testing::IsEmpty;
using testing::onTuesday;
using testing::timeOfDay;
using vb::CallKind;
using vb::DateTime;
using vb::Variant;

/// x, y, width, height.
using Rect = std::array<int, 4>;
// Turns a rectangle into an array of four ints, so that one assertion compares the whole of it and
// a failure prints the four numbers.
Rect xywh(const PixelRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// 200 x 600 pixels: rows are 144 pixels wide right of the 56-pixel ruler, from y = 22; with
// 30-minute slots from 8:00 AM, minute m of the day lies at y = 22 + 20 * (m - 480) / 30.
class DayViewGeometryTest : public ::testing::Test {
  protected:
    DayViewHarness h;
    std::shared_ptr<DayView> view = h.makeDayView("A");
    AppointmentSet& set = view->appointmentSet();

    // The result points into the boxes of the geometry passed in, so the caller must keep that
    // geometry in a variable while using it. Null means that no box is drawn for the key.
    const DayViewGeometry::Box* boxOf(const DayViewGeometry& g, std::int32_t key) const {
        for (const auto& box : g.boxes)
            if (box.appointment->key() == key) return &box;
        return nullptr;
    }
    // 0 can stand for no hit because keys start at 1. This lets a test compare plain numbers
    // instead of handling null pointers.
    std::int32_t hitKey(int x, int y) const {
        const AppointmentRef a = set.hitTest(x, y);
        return a ? a->key() : 0;
    }
};

TEST_F(DayViewGeometryTest, SizeInPixelsIsTheContainerSizeOverTwipsPerPixel) {
    struct Case {
        float width, height, tppX, tppY;
        int pixelsWide, pixelsHigh;
    };
    // The two directions are divided separately: 3000 / 12 gives 250 wide and 9000 / 10 gives 900
    // high. In the third case 3014 / 15 is 200.9 and 8999 / 15 is 599.9, and both lose their
    // fraction. A view of size 0 must give 0.
    const Case cases[] = {
        {3000, 9000, 15, 15, 200, 600},
        {3000, 9000, 12, 10, 250, 900},
        {3014, 8999, 15, 15, 200, 599},  // rounded down
        {0, 0, 15, 15, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        h.platform.setTwipsPerPixel(c.tppX, c.tppY);
        view->setGeometry(0, 0, c.width, c.height);
        const DayViewGeometry g = view->geometry();
        EXPECT_EQ(g.width, c.pixelsWide);
        EXPECT_EQ(g.height, c.pixelsHigh);
    }
}

TEST_F(DayViewGeometryTest, CaptionRulerAndVisibleRows) {
    const DayViewGeometry g = view->geometry();
    EXPECT_EQ(xywh(g.caption), (Rect{0, 0, 200, 22}));
    // The ruler starts below the caption and takes the remaining height, 600 - 22 = 578.
    EXPECT_EQ(xywh(g.ruler), (Rect{0, 22, 56, 578}));
    EXPECT_EQ(g.rowHeight, 20);
    EXPECT_EQ(g.firstRow, 16);  // 8:00 AM
    // Rows at y = 22, 42, ..., 582: the 29 that start inside 600 pixels.
    ASSERT_EQ(g.rows.size(), 29u);
    EXPECT_EQ(g.rows.front().index, 16);
    EXPECT_EQ(g.rows.front().start, onTuesday(8, 0));
    EXPECT_EQ(xywh(g.rows.front().rect), (Rect{56, 22, 144, 20}));
    // The first row is 16 and there are 29 rows, so the last is 16 + 28 = 44, and 44 slots of 30
    // minutes make 10:00 PM.
    EXPECT_EQ(g.rows.back().index, 44);
    EXPECT_EQ(g.rows.back().start, onTuesday(22, 0));
    // The last row keeps its full 20 pixels although it reaches y 602, two pixels below the view.
    // Rows are not cut off at the lower edge.
    EXPECT_EQ(xywh(g.rows.back().rect), (Rect{56, 582, 144, 20}));
}

TEST_F(DayViewGeometryTest, FirstRowIsTheSlotHoldingTopIndexAndRowsEndWithTheDay) {
    struct Case {
        DateTime top;
        int increments;
        int firstRow;
        std::size_t rows;
    };
    // The slot length depends on increments: 0 is 60 minutes, 1 is 30 and 4 is 5. So 8:10 falls in
    // slot 490 / 30 = 16, and 23:59 in slot 1439 / 5 = 287, the last of the day. From midnight
    // with 60-minute slots 29 rows would fit, but the day has only 24.
    const Case cases[] = {
        {timeOfDay(8, 10), 1, 16, 29},
        {timeOfDay(23, 0), 1, 46, 2},
        {timeOfDay(23, 59), 4, 287, 1},
        {timeOfDay(0, 0), 0, 0, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top.longTimeText());
        view->setIncrements(c.increments);
        view->setTopIndex(c.top);
        const DayViewGeometry g = view->geometry();
        EXPECT_EQ(g.firstRow, c.firstRow);
        EXPECT_EQ(g.rows.size(), c.rows);
        EXPECT_EQ(g.rows.front().index, c.firstRow);
        // Together with the first index and the row count, this shows that the indexes run on
        // without a gap.
        EXPECT_EQ(g.rows.back().index, c.firstRow + static_cast<int>(c.rows) - 1);
    }
}

TEST_F(DayViewGeometryTest, RowsCarryColourPaintSelectionAndBusinessHours) {
    view->setRangeColor(timeOfDay(9, 0), timeOfDay(9, 59), 255);
    view->setTimeSlotSelected(timeOfDay(10, 0), true);
    const DayViewGeometry g = view->geometry();
    // Rows are counted from the first visible one, not from midnight. With 8:00 AM on top and
    // half-hour slots, 9:00 is row 2, 10:00 is row 4 and 5:00 PM is row 18.
    const auto& nine = g.rows[2];
    EXPECT_EQ(nine.start, onTuesday(9, 0));
    EXPECT_EQ(nine.color, 255);
    EXPECT_TRUE(nine.painted);
    EXPECT_TRUE(nine.businessHours);
    EXPECT_FALSE(nine.selected);
    const auto& ten = g.rows[4];
    // Being selected is reported separately and does not change the colour, so whoever draws the
    // row decides how to show a selection.
    EXPECT_EQ(ten.color, DayView::openSlotColor);
    EXPECT_FALSE(ten.painted);
    EXPECT_TRUE(ten.selected);
    const auto& five = g.rows[18];
    // Business hours end where this slot starts, so 5:00 PM itself is already outside and takes
    // the shaded colour.
    EXPECT_EQ(five.start, onTuesday(17, 0));
    EXPECT_EQ(five.color, DayView::shadedColor);
    EXPECT_FALSE(five.businessHours);
}

TEST_F(DayViewGeometryTest, BoxesOfTheDisplayedDateClippedToIt) {
    set.add("nine", onTuesday(9, 0), onTuesday(10, 0));
    set.add("from seven", onTuesday(7, 0), onTuesday(9, 0));
    set.add("over midnight before", DateTime::fromParts(2008, 1, 7, 23, 0), onTuesday(1, 0));
    set.add("over midnight after", onTuesday(23, 30), DateTime::fromParts(2008, 1, 9, 2, 0));
    set.add("tomorrow", DateTime::fromParts(2008, 1, 9, 9, 0),
            DateTime::fromParts(2008, 1, 9, 10, 0));
    set.add("yesterday", DateTime::fromParts(2008, 1, 7, 9, 0), onTuesday(0, 0));
    set.add("no length", onTuesday(12, 0), onTuesday(12, 0));
    const DayViewGeometry g = view->geometry();

    // Seven appointments give five boxes. Key 5 lies on the next day, and key 6 ends exactly at
    // midnight, when the displayed day begins, so neither has a part in it. Key 7 has no length
    // but still gets a box.
    ASSERT_EQ(g.boxes.size(), 5u);
    struct Case {
        std::int32_t key;
        PixelRect rect;
    };
    // Boxes are clipped to the day but not to the visible rows, so y may be negative or beyond the
    // view. Key 2 starts at minute 420: 22 + 20 * (420 - 480) / 30 = -18. Key 3 is cut to
    // 0:00-1:00, which puts it at 22 - 320 = -298 with a height of 40.
    const Case cases[] = {
        {1, {56, 62, 144, 40}},  {2, {56, -18, 144, 80}}, {3, {56, -298, 144, 40}},
        {4, {56, 642, 144, 20}}, {7, {56, 182, 144, 4}},  // the minimum height
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].key);
        EXPECT_EQ(g.boxes[i].appointment->key(), cases[i].key);  // drawing order is key order
        EXPECT_EQ(xywh(g.boxes[i].rect), xywh(cases[i].rect));
        // Key 2 ends at 9:00, just when key 1 starts. Touching is not overlapping, so both keep
        // the full width.
        EXPECT_EQ(g.boxes[i].column, 0);
        EXPECT_EQ(g.boxes[i].columns, 1);
    }
}

TEST_F(DayViewGeometryTest, ShortAppointmentsGetTheMinimumHeightAndOwnColumns) {
    view->setIncrements(0);  // a minute is a third of a pixel
    set.add("a", onTuesday(9, 0), onTuesday(9, 1));
    set.add("b", onTuesday(9, 3), onTuesday(9, 5));
    // The times do not overlap, but the boxes would: stretched to 4 pixels they cover y 42 to 46
    // and 43 to 47. They are therefore put side by side, so each can still be hit at y 44.
    const DayViewGeometry g = view->geometry();
    EXPECT_EQ(xywh(g.boxes[0].rect), (Rect{56, 42, 72, 4}));
    EXPECT_EQ(xywh(g.boxes[1].rect), (Rect{128, 43, 72, 4}));
    EXPECT_EQ(hitKey(60, 44), 1);
    EXPECT_EQ(hitKey(130, 44), 2);
}

TEST_F(DayViewGeometryTest, OverlappingAppointmentsShareTheWidthInColumns) {
    set.add("1", onTuesday(9, 0), onTuesday(10, 0));
    set.add("2", onTuesday(9, 30), onTuesday(10, 30));
    set.add("3", onTuesday(10, 30), onTuesday(11, 0));  // starts where the cluster ends
    set.add("4", onTuesday(9, 0), onTuesday(9, 30));
    const DayViewGeometry g = view->geometry();
    struct Case {
        std::int32_t key;
        int column, columns;
        PixelRect rect;
    };
    // 4 and 2 both overlap 1 but merely touch each other at 9:30, so they can share column 1, and
    // two columns of 144 / 2 = 72 pixels are enough. 3 starts when the last of the group ends, so
    // it begins a new group and gets the full width.
    const Case cases[] = {
        {1, 0, 2, {56, 62, 72, 40}},
        {2, 1, 2, {128, 82, 72, 40}},
        {3, 0, 1, {56, 122, 144, 20}},
        {4, 1, 2, {128, 62, 72, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto* box = boxOf(g, c.key);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->column, c.column);
        EXPECT_EQ(box->columns, c.columns);
        EXPECT_EQ(xywh(box->rect), xywh(c.rect));
    }
}

TEST_F(DayViewGeometryTest, IdenticalTimesGoSideBySideInKeyOrder) {
    for (int i = 0; i < 3; ++i) set.add("same", onTuesday(9, 0), onTuesday(10, 0));
    const DayViewGeometry g = view->geometry();
    // Three columns of 144 / 3 = 48 pixels, starting at 56, 104 and 152.
    EXPECT_EQ(xywh(g.boxes[0].rect), (Rect{56, 62, 48, 40}));
    EXPECT_EQ(xywh(g.boxes[1].rect), (Rect{104, 62, 48, 40}));
    EXPECT_EQ(xywh(g.boxes[2].rect), (Rect{152, 62, 48, 40}));
}

TEST_F(DayViewGeometryTest, TheCentreOfEveryVisibleBoxHitsItsAppointment) {
    set.add("1", onTuesday(9, 0), onTuesday(10, 0));
    set.add("2", onTuesday(9, 30), onTuesday(10, 30));
    set.add("3", onTuesday(10, 30), onTuesday(11, 0));
    set.add("4", onTuesday(9, 0), onTuesday(9, 30));
    // This box runs from y -18 to 42, and its true centre, y 12, would lie in the caption. The
    // point has to come from the part that can be seen.
    set.add("5", onTuesday(7, 0), onTuesday(8, 30));  // partly above the first row
    set.add("6", onTuesday(13, 0), onTuesday(13, 5));
    set.add("7", onTuesday(14, 0), onTuesday(16, 0));
    set.add("8", onTuesday(14, 30), onTuesday(15, 0));
    // Together with 7 and 9 this makes three appointments that are all running at 2:45 PM, so the
    // round trip is also tried on columns a third of the width.
    set.add("9", onTuesday(14, 45), onTuesday(15, 30));
    for (const auto& a : set.items()) {
        SCOPED_TRACE(a->key());
        // Goes from key to point and back through the hit test. The two must agree on columns,
        // clipping and rounding, or a click aimed at one appointment would land on another.
        const auto point = view->pointOfAppointment(a->key());
        ASSERT_TRUE(point.has_value());
        EXPECT_EQ(hitKey(point->first, point->second), a->key());
        std::vector<Variant> args{Variant(std::int32_t{point->first}),
                                  Variant(std::int32_t{point->second})};
        EXPECT_EQ(set.invoke("HitTest", CallKind::Method, args).objectAs<PVAppointment>(), a);
    }
}

TEST_F(DayViewGeometryTest, NothingIsHitOutsideTheVisibleRows) {
    set.add("from seven", onTuesday(7, 0), onTuesday(9, 0));  // its box reaches into the caption
    EXPECT_EQ(hitKey(100, 30), 1);
    struct Case {
        const char* where;
        int x, y;
    };
    // The caption point lies inside the box, which spans y -18 to 62, yet the caption takes
    // precedence. x 200 and y 600 are the first pixels outside a view of 200 by 600, so the right
    // and lower edges are exclusive.
    const Case cases[] = {
        {"caption", 100, 10},         {"ruler", 30, 30},
        {"empty time", 100, 100},     {"right of the view", 200, 30},
        {"below the view", 100, 600}, {"negative", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(set.hitTest(c.x, c.y), nullptr);
    }
    std::vector<Variant> args{Variant(std::int32_t{100}), Variant(std::int32_t{10})};
    EXPECT_TRUE(set.invoke("HitTest", CallKind::Method, args).isNothing());
}

TEST_F(DayViewGeometryTest, PointOfAppointmentOnlyForWhatIsVisible) {
    set.add("early", onTuesday(6, 0), onTuesday(7, 0));
    set.add("late", onTuesday(23, 0), onTuesday(23, 30));
    set.add("tomorrow", DateTime::fromParts(2008, 1, 9, 9, 0),
            DateTime::fromParts(2008, 1, 9, 10, 0));
    set.add("partly", onTuesday(7, 30), onTuesday(8, 30));
    // Four reasons for having no point: 1 ends at 7:00, above the first row; 2 starts at y 622,
    // below the view; 3 is on another date; and 99 is not held. The caller gets an empty result
    // for each, not an error.
    EXPECT_EQ(view->pointOfAppointment(1), std::nullopt);
    EXPECT_EQ(view->pointOfAppointment(2), std::nullopt);
    EXPECT_EQ(view->pointOfAppointment(3), std::nullopt);
    EXPECT_EQ(view->pointOfAppointment(99), std::nullopt);
    // Its box is y 2..42; the centre of the part below the caption, 22..42.
    EXPECT_EQ(view->pointOfAppointment(4), (std::pair{127, 31}));
    // The centre is rounded down: x is the middle of pixels 56 to 199 and y the middle of 22 to
    // 41, giving 127 and 31.
    EXPECT_EQ(hitKey(127, 31), 4);

    view->setTopIndex(timeOfDay(6, 0));  // scrolling brings the early one into view
    EXPECT_TRUE(view->pointOfAppointment(1).has_value());
}

TEST_F(DayViewGeometryTest, PointOfTimeIsTheCentreOfItsRow) {
    // The date is ignored and the time is taken to its slot: 9:10 belongs to the 9:00 row, whose
    // pixels 62 to 81 have their middle at 71.
    EXPECT_EQ(view->pointOfTime(DateTime::fromParts(2000, 1, 1, 9, 10)), (std::pair{127, 71}));
    EXPECT_EQ(view->pointOfTime(timeOfDay(8, 0)), (std::pair{127, 31}));
    EXPECT_EQ(view->pointOfTime(timeOfDay(7, 30)), std::nullopt);  // above the first row
    EXPECT_EQ(view->pointOfTime(timeOfDay(23, 0)), std::nullopt);  // below the last visible
    EXPECT_EQ(view->topIndex(), timeOfDay(8, 0));                  // not scrolled
}

TEST_F(DayViewGeometryTest, GeometryFollowsScrollSizeAndDate) {
    set.add("nine", onTuesday(9, 0), onTuesday(10, 0));
    view->setTopIndex(timeOfDay(9, 0));
    // Scrolling moves the row of the new top time to y 22, directly under the caption, and the box
    // moves with it.
    EXPECT_EQ(xywh(view->geometry().boxes[0].rect), (Rect{56, 22, 144, 40}));
    view->setWidth(4500);  // 300 pixels
    EXPECT_EQ(xywh(view->geometry().boxes[0].rect), (Rect{56, 22, 244, 40}));
    // x 250 lay outside the earlier width of 200 pixels, so this hit depends on the hit test using
    // the new width.
    EXPECT_EQ(hitKey(250, 30), 1);
    // The appointment stays in the set; it is just not drawn on 9 January, and so it cannot be
    // hit.
    view->setCurrentDate(DateTime::fromDate(2008, 1, 9));
    EXPECT_THAT(view->geometry().boxes, IsEmpty());
    EXPECT_EQ(hitKey(250, 30), 0);
}

TEST_F(DayViewGeometryTest, HitTestFollowsEveryChangeOfWhatIsDrawn) {
    // Hits are checked after each change without asking for the geometry in between, so a hit test
    // that answered from an outdated layout would fail here.
    const AppointmentRef a = set.add("nine", onTuesday(9, 0), onTuesday(10, 0));
    EXPECT_EQ(hitKey(100, 70), 1);  // y 62..102
    a->setStartDateTime(onTuesday(10, 0));
    a->setEndDateTime(onTuesday(11, 0));
    EXPECT_EQ(hitKey(100, 70), 0);
    EXPECT_EQ(hitKey(100, 110), 1);  // y 102..142
    view->setIncrements(0);          // 60-minute rows: 10:00 AM at y 62
    EXPECT_EQ(hitKey(100, 70), 1);
    // This changes the platform and not the view, so the view has no change of its own to react
    // to. The twips per pixel must be looked up again when the geometry is needed.
    h.platform.setTwipsPerPixel(30, 30);  // 100 x 300 pixels, nothing else changed
    EXPECT_EQ(view->geometry().width, 100);
    EXPECT_EQ(hitKey(150, 70), 0);
    EXPECT_EQ(hitKey(90, 70), 1);
    set.add("later", onTuesday(10, 0), onTuesday(11, 0));
    EXPECT_EQ(hitKey(70, 70), 1);  // the two now share the width: 56..78 and 78..100
    EXPECT_EQ(hitKey(90, 70), 2);
    // With 1 gone, 2 no longer shares the width and spreads over column 0, so x 70 now finds it.
    set.remove(1);
    EXPECT_EQ(hitKey(70, 70), 2);
    set.clear();
    EXPECT_EQ(hitKey(70, 70), 0);
}

}  // namespace
}  // namespace ebron::components
