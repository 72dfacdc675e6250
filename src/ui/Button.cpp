/*
 * Holds a button's caption and image flag, announcing only real changes, and hands a permitted
 * click to the surface, which gets the handler as an action.
 */
#include "ui/Button.h"

namespace ebron::ui {

void Button::setCaption(std::string v) {
    if (v == caption_) return;
    caption_ = std::move(v);
    changed();
}

void Button::setImageButton(bool v) {
    if (v == image_) return;
    image_ = v;
    changed();
}

bool Button::userClick() {
    if (!visible() || !enabled()) return false;
    return surface().userAction([this] {
        if (onClick) onClick();
    });
}

}  // namespace ebron::ui
