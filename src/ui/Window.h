#pragma once

#include <string>

#include "ui/Widget.h"

namespace ebron::ui {

/// A secondary top-level window, shown modally through the platform.
class Window : public Widget {
  public:
    /// A window starts hidden.
    Window(Surface& surface, std::string name, int index = -1);
    WidgetKind kind() const override { return WidgetKind::Window; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);

    /// Shows the window modally; returns when it is hidden again.
    void showModal();
    /// Hides the window, which ends a modal showModal().
    void hide() { setVisible(false); }

  private:
    std::string caption_;
};

}  // namespace ebron::ui
