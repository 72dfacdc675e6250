#include "commands/ContextMenus.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/VbError.h"

namespace ebron::commands {

ContextMenus::ContextMenus(control::SchedulerContext& context) : ctx_(context) {}

void ContextMenus::declare(vb::DispatchTable<control::ctlScheduler>&) {}

}  // namespace ebron::commands
