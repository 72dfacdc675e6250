#include "appointments/AppointmentPlacement.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/VbError.h"

namespace ebron::appointments {

AppointmentPlacement::AppointmentPlacement(control::SchedulerContext& context) : ctx_(context) {}

void AppointmentPlacement::declare(vb::DispatchTable<control::ctlScheduler>&) {}

}  // namespace ebron::appointments
