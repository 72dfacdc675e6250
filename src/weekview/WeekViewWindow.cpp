#include "weekview/WeekViewWindow.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/VbError.h"

namespace ebron::weekview {

WeekViewWindow::WeekViewWindow(control::SchedulerContext& context) : ctx_(context) {}

void WeekViewWindow::declare(vb::DispatchTable<control::ctlScheduler>&) {}

}  // namespace ebron::weekview
