#pragma once

#include <cstdint>
#include <string>

#include "components/DayView.h"
#include "vb/DateTime.h"
#include "vb/DispatchTable.h"
#include "vb/Variant.h"

namespace ebron::control {
class SchedulerContext;
class ctlScheduler;
}  // namespace ebron::control

namespace ebron::resources {

/// The host's group, group-default, group-view and resource lists.
class ResourceLists {
public:
    /// Connects the handlers of the widgets it owns.
    explicit ResourceLists(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    void setResourceGroups(const std::string& value);
    void setResourceGroupDefaults(const std::string& value);
    void setResourceGroupViews(const std::string& value);
    void setResources(const std::string& value);
    /// Refills every slot's category picker for the selected group.
    void categoryRebuild();

private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::resources
