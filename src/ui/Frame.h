#pragma once

#include <string>

#include "ui/Widget.h"

namespace ebron::ui {

/// A frame that groups widgets under a caption.
class Frame : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::Frame; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);

private:
    std::string caption_;
};

}  // namespace ebron::ui
