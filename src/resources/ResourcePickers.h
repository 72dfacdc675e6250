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

/// The group, category and resource pickers and placing a resource by ID.
class ResourcePickers {
  public:
    /// Connects the group picker and every slot's category and resource pickers.
    explicit ResourcePickers(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    /// The group change: every slot reset, laid out and shown for the group's view, then the
    /// group's default resources put into their slots, each raising ResourceOnClick in turn.
    void cmbResourceGroup_Click();
    /// Fills slot `index`'s resource and value pickers with the chosen category's or indented
    /// sub-category's resources; none is chosen.
    void cmbResourceCatType_Click(int index);
    /// The resource chosen for slot `index`: top time and templates forgotten, then the slot
    /// selection.
    void cmbResource_Click(int index);
    /// Selects slot number 1 to 10 again when it is visible; anything else does nothing.
    void RefreshSchedule(std::int16_t intResourceNumber);
    /// Loads slot `index` for its chosen resource and raises ResourceOnClick.
    void slotSelection(int index);
    /// Places a resource of the selected group in a slot (slot 1 for one beyond the visible
    /// count) on the date in strDate's first ten characters: 0. A resource of another group
    /// only, or of none, is reported to the user: 1.
    vb::Variant SetResourceAndDate(const std::string& strResourceId, std::int16_t intResourceNumber,
                                   const std::string& strDate);

  private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::resources
