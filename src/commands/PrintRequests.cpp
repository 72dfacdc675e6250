#include "commands/PrintRequests.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/VbError.h"

namespace ebron::commands {

PrintRequests::PrintRequests(control::SchedulerContext& context) : ctx_(context) {}

void PrintRequests::declare(vb::DispatchTable<control::ctlScheduler>&) {}

}  // namespace ebron::commands
