#include "ui/Surface.h"

#include <algorithm>

namespace ebron::ui {

void Surface::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // A copy, so that a listener may subscribe or unsubscribe while it is called.
    const auto listeners = listeners_;
    for (const auto& entry : listeners) entry.second();
}

bool Surface::userAction(const std::function<void()>& operation) {
    if (!enabled_) return false;
    try {
        operation();
    } catch (const vb::VbError& e) {
        platform_->reportError(e);
    }
    return true;
}

int Surface::subscribe(std::function<void()> listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Surface::unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace ebron::ui
