/*
 * Stores the label's caption and calls changed() only when the text differs.
 */
#include "ui/Label.h"

namespace ebron::ui {

void Label::setCaption(std::string v) {
    if (v == caption_) return;
    caption_ = std::move(v);
    changed();
}

}  // namespace ebron::ui
