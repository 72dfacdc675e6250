#pragma once

#include <QGroupBox>

#include "qt/CachedView.h"
#include "qt/ModelBinding.h"
#include "ui/Frame.h"

namespace ebron::qt {

/// Shows a frame model: a box with its caption, drawn behind the widgets it groups.
class FrameView : public CachedView<QGroupBox> {
    Q_OBJECT
  public:
    FrameView(ui::Frame& model, QWidget* parent);

  private:
    ui::Frame& model_;
    ModelBinding binding_;
};

}  // namespace ebron::qt
