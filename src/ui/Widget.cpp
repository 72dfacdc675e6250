/*
 * Stores the state that widgets share and tells subscribers when it changes. Each property setter
 * returns early on an equal value, so a listener that writes the same value back causes no endless
 * recursion; the four single-side setters go through setGeometry to share that check. Listeners
 * run synchronously after the new value is stored and get no argument, so they read the widget to
 * learn what changed.
 */
#include "ui/Widget.h"

#include <algorithm>

namespace ebron::ui {

Widget::Widget(Surface& surface, std::string name, int index)
    : surface_(&surface), name_(std::move(name)), index_(index) {}

void Widget::setLeft(float v) {
    setGeometry(v, top_, width_, height_);
}
void Widget::setTop(float v) {
    setGeometry(left_, v, width_, height_);
}
void Widget::setWidth(float v) {
    setGeometry(left_, top_, v, height_);
}
void Widget::setHeight(float v) {
    setGeometry(left_, top_, width_, v);
}

void Widget::setGeometry(float left, float top, float width, float height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    changed();
}

void Widget::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    changed();
}

void Widget::setEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    changed();
}

void Widget::setToolTip(std::string v) {
    if (v == toolTip_) return;
    toolTip_ = std::move(v);
    changed();
}

int Widget::subscribe(std::function<void()> listener) {
    const int id = nextId_++;
    auto next =
        listeners_ ? std::make_shared<Listeners>(*listeners_) : std::make_shared<Listeners>();
    next->emplace_back(id, std::move(listener));
    listeners_ = std::move(next);
    return id;
}

void Widget::unsubscribe(int id) {
    if (!listeners_) return;
    auto next = std::make_shared<Listeners>(*listeners_);
    std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
    listeners_ = std::move(next);
}

void Widget::changed() {
    // The list as it stands now, so that a listener may subscribe or unsubscribe while it is
    // called.
    const std::shared_ptr<const Listeners> listeners = listeners_;
    if (!listeners) return;
    // A listener removed during this loop is still called if its turn has not come, and one added
    // during it waits for the next change.
    for (const auto& entry : *listeners) entry.second();
}

}  // namespace ebron::ui
