#include "panel/AppointmentDetails.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/VbError.h"

namespace ebron::panel {

AppointmentDetails::AppointmentDetails(control::SchedulerContext& context) : ctx_(context) {}

void AppointmentDetails::declare(vb::DispatchTable<control::ctlScheduler>&) {}

}  // namespace ebron::panel
