/*
 * Stores the frame's caption and calls changed() only when the text differs.
 */
#include "ui/Frame.h"

namespace ebron::ui {

void Frame::setCaption(std::string v) {
    if (v == caption_) return;
    caption_ = std::move(v);
    changed();
}

}  // namespace ebron::ui
