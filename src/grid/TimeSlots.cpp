#include "grid/TimeSlots.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/VbError.h"

namespace ebron::grid {

TimeSlots::TimeSlots(control::SchedulerContext& context) : ctx_(context) {}

void TimeSlots::declare(vb::DispatchTable<control::ctlScheduler>&) {}

}  // namespace ebron::grid
