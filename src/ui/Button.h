#pragma once

#include <functional>
#include <string>

#include "ui/Widget.h"

namespace ebron::ui {

/// A command button; an image button shows a picture and usually no caption.
class Button : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::Button; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    bool isImageButton() const { return image_; }
    void setImageButton(bool v);

    /// The user's click: runs the click handler unless the control or the button is disabled or
    /// the button is hidden (then false).
    bool userClick();

    std::function<void()> onClick;

private:
    std::string caption_;
    bool image_ = false;
};

}  // namespace ebron::ui
