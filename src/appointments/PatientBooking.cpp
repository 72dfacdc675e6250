#include "appointments/PatientBooking.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/VbError.h"

namespace ebron::appointments {

PatientBooking::PatientBooking(control::SchedulerContext& context) : ctx_(context) {}

void PatientBooking::declare(vb::DispatchTable<control::ctlScheduler>&) {}

}  // namespace ebron::appointments
