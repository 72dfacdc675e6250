#include "resources/ResourcePickers.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/VbError.h"

namespace ebron::resources {

ResourcePickers::ResourcePickers(control::SchedulerContext& context) : ctx_(context) {}

void ResourcePickers::declare(vb::DispatchTable<control::ctlScheduler>&) {}

}  // namespace ebron::resources
