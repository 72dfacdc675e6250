#pragma once

#include <string>
#include <string_view>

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
class MenuItem;
class Widget;
}  // namespace ebron::ui

namespace ebron::testcon {

/// Looks inside the control without changing it: the results of the "inspect" command.
class Inspector {
  public:
    Inspector(control::ctlScheduler& control, headless::HeadlessPlatform& platform)
        : control_(&control), platform_(&platform) {}

    /// The result of {"inspect": WHAT, ...}.
    Json inspect(const Json& command) const;

    Json widget(const ui::Widget& widget) const;
    /// Slot number 1..10.
    Json slot(int number) const;
    Json control() const;
    Json menu(const ui::MenuItem& menu) const;
    Json calendar() const;
    Json weekView() const;

    /// The widget that the field `key` ("widget" or "name") and "index" of a command name.
    static ui::Widget& widgetOf(control::ctlScheduler& control, const Json& command,
                                std::string_view key);
    /// How output names a widget: "txtPatName", "cmbResource(2)", "frmWeekView.cmdClose".
    static std::string label(const ui::Widget& widget);

  private:
    Json appointments(const components::DayView& view) const;
    Json colorRuns(const components::DayView& view) const;
    Json menuItem(const ui::MenuItem& item) const;

    control::ctlScheduler* control_;
    headless::HeadlessPlatform* platform_;
};

}  // namespace ebron::testcon
