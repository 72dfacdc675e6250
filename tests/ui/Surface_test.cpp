// Surface: the control's enabled state and the boundary of user operations.

#include "ui/Surface.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "headless/HeadlessPlatform.h"

namespace ebron::ui {
namespace {

// Drives a Surface on a headless platform and checks who hears about its enabled state and what
// becomes of an exception thrown inside a user action. The platform is declared first because the
// surface is constructed from it. Tests count calls through captured lambdas and read reported
// errors back from the platform.
class SurfaceTest : public ::testing::Test {
  protected:
    headless::HeadlessPlatform platform;
    Surface surface{platform};
};

TEST_F(SurfaceTest, EnabledChangesNotifySubscribers) {
    EXPECT_TRUE(surface.enabled());
    int calls = 0;
    const int id = surface.subscribe([&] { ++calls; });
    // The surface is already enabled, so this call is silent. The first switch to false notifies
    // and the repeat does not, which leaves one call.
    surface.setEnabled(true);
    surface.setEnabled(false);
    surface.setEnabled(false);
    EXPECT_EQ(calls, 1);
    surface.unsubscribe(id);
    surface.setEnabled(true);
    EXPECT_EQ(calls, 1);
}

TEST_F(SurfaceTest, UserActionsRunOnlyWhileEnabled) {
    int runs = 0;
    EXPECT_TRUE(surface.userAction([&] { ++runs; }));
    surface.setEnabled(false);
    EXPECT_FALSE(surface.userAction([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
}

TEST_F(SurfaceTest, AVbErrorIsReportedAndGoesNoFurther) {
    std::vector<int> reported;
    platform.onError = [&](const vb::VbError& e) { reported.push_back(e.number()); };
    // The result says whether the action ran, not whether it succeeded, so an action that throws a
    // VbError still yields true.
    EXPECT_TRUE(surface.userAction([] { throw vb::VbError(vb::err::ObjectNotSet, "no slot"); }));
    ASSERT_EQ(platform.errors().size(), 1u);
    EXPECT_EQ(platform.errors()[0].description(), "no slot");
    EXPECT_EQ(reported, std::vector<int>{vb::err::ObjectNotSet});
    EXPECT_TRUE(surface.userAction([] {}));
    EXPECT_EQ(platform.errors().size(), 1u);
}

TEST_F(SurfaceTest, OtherExceptionsAreNoUserError) {
    EXPECT_THROW(surface.userAction([] { throw std::logic_error("bug"); }), std::logic_error);
    EXPECT_TRUE(platform.errors().empty());
}

}  // namespace
}  // namespace ebron::ui
