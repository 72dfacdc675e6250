/*
 * Models a modal window whose visibility is also its end signal, so showModal makes it visible
 * before it blocks in the platform.
 */
#include "ui/Window.h"

#include "ui/Platform.h"

namespace ebron::ui {

Window::Window(Surface& surface, std::string name, int index)
    : Widget(surface, std::move(name), index) {
    setVisible(false);
}

void Window::setCaption(std::string v) {
    if (v == caption_) return;
    caption_ = std::move(v);
    changed();
}

void Window::showModal() {
    setVisible(true);
    surface().platform().runModal(*this);
}

}  // namespace ebron::ui
