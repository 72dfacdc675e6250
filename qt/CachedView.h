#pragma once

#include <QEvent>
#include <QPaintEvent>

#include "qt/PaintCache.h"

namespace ebron::qt {

/// A view made of one of Qt's own widgets that shows its last paint again until something it
/// shows changes. Such a widget changes its look only when it gets an event or when its view
/// shows the model again; the view calls modelShown() then.
template <class Widget>
class CachedView : public Widget {
  public:
    using Widget::Widget;

  protected:
    /// Whether the widget's look may change without an event to it (a blinking cursor).
    virtual bool changesByItself() const { return false; }
    void modelShown() { cache_.invalidate(); }

    bool event(QEvent* event) override {
        if (event->type() != QEvent::Paint) cache_.invalidate();
        if (event->type() == QEvent::Hide) cache_.release();
        return Widget::event(event);
    }

    void paintEvent(QPaintEvent* event) override {
        if (changesByItself()) {
            cache_.invalidate();
            Widget::paintEvent(event);
            return;
        }
        cache_.paint(*this, [&] { Widget::paintEvent(event); });
    }

  private:
    PaintCache cache_{PaintCache::Coverage::Partial};
};

}  // namespace ebron::qt
