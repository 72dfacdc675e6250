// ScrollBar: range, position and the change handler, from code and from the user.

#include "ui/ScrollBar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless/HeadlessPlatform.h"
#include "support/VbErrorMatchers.h"

namespace ebron::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The bar's state at one run of the handler. Keeping the limits beside the value lets a test check
// that a new limit was already set when the handler ran.
struct Seen {
    int value;
    int min;
    int max;
    bool operator==(const Seen&) const = default;
};

// Records a Seen at each run of onChange, so the tests check how often the handler ran as well as
// what it could read at that time.
class ScrollBarTest : public ::testing::Test {
  protected:
    ScrollBarTest() {
        bar.onChange = [this] { seen.push_back({bar.value(), bar.min(), bar.max()}); };
    }

    headless::HeadlessPlatform platform;
    Surface surface{platform};
    ScrollBar bar{surface, "sbSchedule"};
    std::vector<Seen> seen;  // the bar as each run of the handler saw it
};

TEST_F(ScrollBarTest, Defaults) {
    EXPECT_EQ(bar.min(), 0);
    EXPECT_EQ(bar.max(), 32767);
    EXPECT_EQ(bar.value(), 0);
}

// The bar starts at 0, so of the three calls only the first and the last move it.
TEST_F(ScrollBarTest, SetValueRunsTheHandlerOnlyForANewPosition) {
    bar.setValue(5);
    bar.setValue(5);
    bar.setValue(0);
    EXPECT_THAT(seen, ElementsAre(Seen{5, 0, 32767}, Seen{0, 0, 32767}));
}

TEST_F(ScrollBarTest, SetValueOutsideTheRangeFailsWith380) {
    bar.setMin(2);
    bar.setMax(10);
    bar.setValue(4);
    // Raising the minimum to 2 already moved the bar from 0, so the record is emptied before the
    // checks.
    seen.clear();
    for (int v : {1, 11, -1}) {
        SCOPED_TRACE(v);
        EXPECT_VB_ERROR(bar.setValue(v), vb::err::InvalidPropertyValue);
        EXPECT_EQ(bar.value(), 4);
    }
    // Both ends belong to the range: 2 and 10 are accepted.
    bar.setValue(2);
    bar.setValue(10);
    EXPECT_THAT(seen, ElementsAre(Seen{2, 2, 10}, Seen{10, 2, 10}));
}

// The position is drawn down from 9 to the new maximum 6, with one run of the handler. Raising the
// maximum again does not bring 9 back, so the later return to 6 moves nothing.
TEST_F(ScrollBarTest, LoweringTheMaximumBelowThePositionMovesItOnce) {
    bar.setValue(9);
    seen.clear();
    bar.setMax(6);
    EXPECT_EQ(bar.value(), 6);
    EXPECT_THAT(seen, ElementsAre(Seen{6, 0, 6}));  // the new maximum is in place already
    bar.setMax(8);
    bar.setMax(6);
    EXPECT_THAT(seen, ElementsAre(Seen{6, 0, 6}));
}

// The mirror case: 3 is pushed up to 5, and lowering the minimum to 4 afterwards leaves it there.
TEST_F(ScrollBarTest, RaisingTheMinimumAboveThePositionMovesItOnce) {
    bar.setValue(3);
    seen.clear();
    bar.setMin(5);
    EXPECT_EQ(bar.value(), 5);
    EXPECT_THAT(seen, ElementsAre(Seen{5, 5, 32767}));
    bar.setMin(4);
    EXPECT_THAT(seen, ElementsAre(Seen{5, 5, 32767}));
}

// Where setValue() fails with an error, the user's scroll outside 0 to 20 just returns false and
// leaves the position alone.
TEST_F(ScrollBarTest, UserScrollRunsTheHandlerWithinTheRange) {
    bar.setMax(20);
    EXPECT_TRUE(bar.userScroll(20));
    EXPECT_FALSE(bar.userScroll(21));
    EXPECT_FALSE(bar.userScroll(-1));
    EXPECT_EQ(bar.value(), 20);
    EXPECT_THAT(seen, ElementsAre(Seen{20, 0, 20}));
}

// The bar and the control it sits on are disabled in turn, and either one is enough to refuse the
// scroll.
TEST_F(ScrollBarTest, UserScrollIsRefusedWhileDisabled) {
    bar.setEnabled(false);
    EXPECT_FALSE(bar.userScroll(1));
    bar.setEnabled(true);
    surface.setEnabled(false);
    EXPECT_FALSE(bar.userScroll(1));
    EXPECT_EQ(bar.value(), 0);
    EXPECT_THAT(seen, IsEmpty());
}

}  // namespace
}  // namespace ebron::ui
