#include "panel/PatientPanel.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/VbError.h"

namespace ebron::panel {

PatientPanel::PatientPanel(control::SchedulerContext& context) : ctx_(context) {}

void PatientPanel::declare(vb::DispatchTable<control::ctlScheduler>&) {}

}  // namespace ebron::panel
