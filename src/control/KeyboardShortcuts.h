#pragma once

#include "vb/DispatchTable.h"

namespace ebron::control {

class SchedulerContext;
class ctlScheduler;

/// The shortcuts, recognised by the character code a key produces (Ctrl+letter gives the
/// letter's position in the alphabet, with or without Shift): 26 refreshes all schedules,
/// 15 searches for a patient, 19 saves the additional information anywhere in the control;
/// 17 opens the quick comments of the comment field it is typed in. No key is consumed.
class KeyboardShortcuts {
  public:
    /// Installs the control's key preview and the comment fields' key handlers.
    explicit KeyboardShortcuts(SchedulerContext& context);

    static void declare(vb::DispatchTable<ctlScheduler>& table);

    /// The control's preview of a key press in any of its widgets; a shortcut's failure is
    /// reported through the platform and goes no further.
    void preview(int code);
    /// Gives the user the control back: enables it and puts the focus into the chief-complaint
    /// field (5 when that field cannot take the focus).
    void FocusControl();

  private:
    SchedulerContext& ctx_;
};

}  // namespace ebron::control
