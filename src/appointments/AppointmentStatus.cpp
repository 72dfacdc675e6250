#include "appointments/AppointmentStatus.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/VbError.h"

namespace ebron::appointments {

AppointmentStatus::AppointmentStatus(control::SchedulerContext& context) : ctx_(context) {}

void AppointmentStatus::declare(vb::DispatchTable<control::ctlScheduler>&) {}

}  // namespace ebron::appointments
