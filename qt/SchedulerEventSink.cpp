/*
 * Passes the control's events on to the SchedulerObject and turns its property change notices into
 * that object's Qt signal.
 */
#include "qt/SchedulerEventSink.h"

#include "qt/SchedulerObject.h"

namespace ebron::qt {

void SchedulerEventSink::raised(const control::EventInfo& event, std::vector<vb::Variant>& args) {
    object_.emitEvent(event, args);
}

void SchedulerEventSink::propertyChanged(std::string_view name) {
    Q_EMIT object_.propertyChanged(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace ebron::qt
