#pragma once

#include "control/ctlScheduler.h"

namespace ebron::qt::test {

/// Fills a control as a host does for a front desk on a busy day, through the control's
/// members by name: status colours, a group of ten resources in ten slots, the control's size,
/// each slot's templates and a day of appointments in their statuses, and the patient at the
/// desk.
class DemoSchedule {
  public:
    /// `widthPixels` and `heightPixels` are the control's size; `visible` slots share its width.
    static void fill(control::ctlScheduler& control, int widthPixels, int heightPixels,
                     int visible = 5);
};

}  // namespace ebron::qt::test
