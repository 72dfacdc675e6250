#pragma once

#include <functional>
#include <string>

#include "ui/Widget.h"

namespace ebron::ui {

/// A horizontal scroll bar with a range, a position and a tag text. Every change of the
/// position runs the change handler.
class ScrollBar : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::ScrollBar; }

    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }
    const std::string& tag() const { return tag_; }

    /// A new minimum or maximum that leaves the position outside the range moves the position
    /// to the nearest end, which runs the change handler.
    void setMin(int v);
    void setMax(int v);
    /// 380 outside [min, max].
    void setValue(int v);
    void setTag(std::string v);

    /// The user moves the position; false when disabled or outside the range.
    bool userScroll(int v);

    std::function<void()> onChange;

private:
    void moveTo(int v);

    int min_ = 0;
    int max_ = 32767;
    int value_ = 0;
    std::string tag_;
};

}  // namespace ebron::ui
