/*
 * Funnels position changes made by code, by the user and by a narrowed range through moveTo, which
 * stores the value, notifies the listeners and then runs onChange.
 */
#include "ui/ScrollBar.h"

#include "vb/VbError.h"

namespace ebron::ui {

void ScrollBar::setMin(int v) {
    if (v == min_) return;
    min_ = v;
    changed();
    // With position 3, a new minimum of 5 notifies once for the range and again as the position
    // moves to 5.
    if (value_ < v) moveTo(v);
}

void ScrollBar::setMax(int v) {
    if (v == max_) return;
    max_ = v;
    changed();
    if (value_ > v) moveTo(v);
}

void ScrollBar::setValue(int v) {
    if (v < min_ || v > max_) throw vb::VbError(vb::err::InvalidPropertyValue);
    if (v == value_) return;
    moveTo(v);
}

void ScrollBar::setTag(std::string v) {
    if (v == tag_) return;
    tag_ = std::move(v);
    changed();
}

bool ScrollBar::userScroll(int v) {
    if (!visible() || !enabled() || v < min_ || v > max_) return false;
    return surface().userAction([this, v] { setValue(v); });
}

void ScrollBar::moveTo(int v) {
    value_ = v;
    changed();
    if (onChange) onChange();
}

}  // namespace ebron::ui
