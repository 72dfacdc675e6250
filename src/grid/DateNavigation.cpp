#include "grid/DateNavigation.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/VbError.h"

namespace ebron::grid {

DateNavigation::DateNavigation(control::SchedulerContext& context) : ctx_(context) {}

void DateNavigation::declare(vb::DispatchTable<control::ctlScheduler>&) {}

}  // namespace ebron::grid
