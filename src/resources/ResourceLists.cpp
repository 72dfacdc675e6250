#include "resources/ResourceLists.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/VbError.h"

namespace ebron::resources {

ResourceLists::ResourceLists(control::SchedulerContext& context) : ctx_(context) {}

void ResourceLists::declare(vb::DispatchTable<control::ctlScheduler>&) {}

}  // namespace ebron::resources
