/*
 * Defines a widget whose only own state is its caption; it adds no handler, unlike the button and
 * the list.
 */
#pragma once

#include <string>

#include "ui/Widget.h"

namespace ebron::ui {

/// Static text.
class Label : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::Label; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);

private:
    std::string caption_;
};

}  // namespace ebron::ui
