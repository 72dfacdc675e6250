#pragma once

#include "qt/CachedScrollBar.h"
#include "qt/ModelBinding.h"
#include "ui/ScrollBar.h"

namespace ebron::qt {

/// Shows a horizontal scroll bar model: its range and position. Moving it goes to the model as
/// the user's scroll.
class ScrollBarView : public CachedScrollBar {
    Q_OBJECT
  public:
    ScrollBarView(ui::ScrollBar& model, QWidget* parent);

  private:
    void showModel();

    ui::ScrollBar& model_;
    bool showing_ = false;
    ModelBinding binding_;
};

}  // namespace ebron::qt
