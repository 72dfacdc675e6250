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
    /// Connects the handlers of the widgets it owns.
    explicit ResourcePickers(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    void cmbResourceGroup_Click();
    void cmbResourceCatType_Click(int index);
    void cmbResource_Click(int index);
    void RefreshSchedule(std::int16_t intResourceNumber);
    /// Loads slot `index` for its chosen resource and raises ResourceOnClick.
    void slotSelection(int index);
    vb::Variant SetResourceAndDate(const std::string& strResourceId, std::int16_t intResourceNumber, const std::string& strDate);

private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::resources
