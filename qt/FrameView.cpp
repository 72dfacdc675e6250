/*
 * Shows a frame model as a group box, copying its caption into the title on refresh.
 */
#include "qt/FrameView.h"

namespace ebron::qt {

FrameView::FrameView(ui::Frame& model, QWidget* parent)
    : CachedView<QGroupBox>(parent), model_(model), binding_(model, *this, [this] {
          modelShown();
          setTitle(QString::fromStdString(model_.caption()));
      }) {
    binding_.refresh();
}

}  // namespace ebron::qt
