#include "appointments/DayViewInteraction.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/VbError.h"

namespace ebron::appointments {

DayViewInteraction::DayViewInteraction(control::SchedulerContext& context) : ctx_(context) {}

void DayViewInteraction::declare(vb::DispatchTable<control::ctlScheduler>&) {}

}  // namespace ebron::appointments
