#pragma once

#include "testcon/JsonValue.h"

namespace ebron::components {
class DayView;
}
namespace ebron::control {
class ctlScheduler;
}
namespace ebron::headless {
class HeadlessPlatform;
}
namespace ebron::ui {
class Widget;
}

namespace ebron::testcon {

/// The "user" commands: what a person does with mouse and keyboard, through the widgets' and
/// day views' user operations. While the control is disabled an action does nothing; one that a
/// person could not do (a hidden widget, an entry the list lacks, no popup menu open) is refused
/// with a reason; any action but "menu" first closes an open popup menu without a choice.
class UserActions {
  public:
    UserActions(control::ctlScheduler& control, headless::HeadlessPlatform& platform)
        : control_(&control), platform_(&platform) {}

    /// Runs one command; returns its status line (without "line").
    Json run(const Json& command);

  private:
    Json choose(const Json& command);
    Json click(const Json& command);
    Json type(const Json& command);
    Json key(const Json& command);
    Json focus(const Json& command);
    Json menu(const Json& command);
    Json dismiss();
    Json scroll(const Json& command);
    Json calendar(const Json& command);
    Json dayView(const Json& command);

    /// Closes an open popup menu; false while the control is disabled.
    bool begin();
    /// Refuses a widget a person cannot reach: hidden, disabled, or on a week window not shown.
    void reachable(const ui::Widget& widget) const;

    control::ctlScheduler* control_;
    headless::HeadlessPlatform* platform_;
};

}  // namespace ebron::testcon
