#include "grid/ScheduleLayout.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/VbError.h"

namespace ebron::grid {

ScheduleLayout::ScheduleLayout(control::SchedulerContext& context) : ctx_(context) {}

void ScheduleLayout::declare(vb::DispatchTable<control::ctlScheduler>&) {}

}  // namespace ebron::grid
