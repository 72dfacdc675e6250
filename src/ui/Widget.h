#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Surface.h"

namespace ebron::ui {

enum class WidgetKind { List, Text, Button, Label, Frame, ScrollBar, Window, Component };

/// What every widget model has: its name and array index, its place in twips, visibility, its
/// own enabled state and tooltip, and listeners that views use to follow it.
class Widget {
  public:
    /// `index` is the array index of per-slot widgets, -1 for a widget that is no array element.
    Widget(Surface& surface, std::string name, int index = -1);
    virtual ~Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    virtual WidgetKind kind() const = 0;

    const std::string& name() const { return name_; }
    int index() const { return index_; }
    Surface& surface() const { return *surface_; }

    // Geometry in twips, single precision as the toolkit holds it.
    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void setLeft(float v);
    void setTop(float v);
    void setWidth(float v);
    void setHeight(float v);
    void setGeometry(float left, float top, float width, float height);

    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string v);

    /// Called after every change of the widget; returns an id for unsubscribe.
    int subscribe(std::function<void()> listener);
    void unsubscribe(int id);

  protected:
    /// Tells the listeners that something changed.
    void changed();

  private:
    Surface* surface_;
    std::string name_;
    int index_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    std::string toolTip_;
    using Listeners = std::vector<std::pair<int, std::function<void()>>>;
    /// Replaced, never changed in place, so that a notification holds the list it started with
    /// without copying it.
    std::shared_ptr<const Listeners> listeners_;
    int nextId_ = 1;
};

}  // namespace ebron::ui
