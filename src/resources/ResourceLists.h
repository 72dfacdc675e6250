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
    /// What stands before a sub-category in a category picker.
    static constexpr const char* subCategoryIndent = "     ";

    /// Connects the handlers of the widgets it owns.
    explicit ResourceLists(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    /// ResourceGroups: the group table (7 fields a record) and the group picker's entries, then
    /// the default group chosen; "" only reports that the user has no groups. A list that cannot
    /// be read fails with 9 and keeps the table and the picker as they were.
    void setResourceGroups(const std::string& value);
    /// ResourceGroupDefaults: group ID, group name, resource ID, slot number; read by the next
    /// group change. 9 for an empty or short list, keeping the previous table.
    void setResourceGroupDefaults(const std::string& value);
    /// ResourceGroupViews: view ID, group name, visible count, total count; read by the next
    /// group change. 9 as above.
    void setResourceGroupViews(const std::string& value);
    /// Resources: stored only (4 fields a record), then the category pickers are rebuilt.
    void setResources(const std::string& value);
    /// Refills every slot's category picker for the selected group and empties its resource
    /// and value pickers.
    void categoryRebuild();

  private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::resources
