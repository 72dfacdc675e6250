#pragma once

#include <functional>
#include <vector>

#include "ui/Platform.h"

namespace ebron::ui {

/// The whole control as its widgets see it: the platform, the enabled state under which user
/// operations run or do nothing, and the key preview that sees every key press first.
class Surface {
public:
    explicit Surface(Platform& platform) : platform_(&platform) {}
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    Platform& platform() const { return *platform_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    /// Runs a user operation: nothing while the control is disabled (then false). A VbError it
    /// throws is reported through the platform and goes no further.
    bool userAction(const std::function<void()>& operation);

    /// The control's preview of a key press (a character code) in any of its widgets.
    std::function<void(int)> keyPreview;

    /// Called after every change of the enabled state.
    int subscribe(std::function<void()> listener);
    void unsubscribe(int id);

private:
    Platform* platform_;
    bool enabled_ = true;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

}  // namespace ebron::ui
