/*
 * Implements the slot helpers the subsystems share. The focused slot is kept as text counted from
 * 1 in the txtResourceFocus box, and the helpers convert between that text and indexes from 0.
 */
#include "control/SchedulerContext.h"

#include "vb/Convert.h"
#include "vb/VbError.h"

namespace ebron::control {

// The surface must exist before the widgets that are built on it. focus_ points into widgets_,
// which owns the text box and is not replaced here.
SchedulerContext::SchedulerContext(ui::Platform& platform)
    : platform_(&platform),
      surface_(platform),
      widgets_(std::make_unique<ControlWidgets>(surface_)) {
    focus_ = &widgets_->text("txtResourceFocus");
}

int SchedulerContext::slotIndex(std::string_view slotNumber) const {
    const int n = vb::cint(vb::Variant(std::string(slotNumber)));
    if (n < 1 || n > slotCount) throw vb::VbError(vb::err::SubscriptOutOfRange);
    return n - 1;
}

components::DayView& SchedulerContext::dayView(std::string_view slotNumber) {
    return dayView(slotIndex(slotNumber));
}

const std::string& SchedulerContext::focusedSlotText() {
    return focus_->text();
}

// Text "3" gives index 2. The range is not checked at this point; resourceValue() and dayView()
// check it through checkedIndex().
int SchedulerContext::focusedSlotIndex() {
    const std::string& text = focus_->text();
    if (text.empty()) return 0;
    return vb::cint(vb::Variant(text)) - 1;
}

void SchedulerContext::setFocusedSlot(int index) {
    focus_->setText(std::to_string(index + 1));
}

std::string SchedulerContext::resourceValue(int index) {
    return widgets_->cmbResourceValue[checkedIndex(index)]->text();
}

// The check precedes the cast because a negative int would turn into a huge std::size_t.
std::size_t SchedulerContext::checkedIndex(int index) {
    if (index < 0 || index >= slotCount) throw vb::VbError(vb::err::SubscriptOutOfRange);
    return static_cast<std::size_t>(index);
}

void SchedulerContext::message(const std::string& text) {
    platform_->messageBox(text, ui::MessageButtons::OK, "");
}

}  // namespace ebron::control
