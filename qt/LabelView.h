#pragma once

#include <QLabel>

#include "qt/CachedView.h"
#include "qt/ModelBinding.h"
#include "ui/Label.h"

namespace ebron::qt {

/// Shows a label model's caption.
class LabelView : public CachedView<QLabel> {
    Q_OBJECT
  public:
    LabelView(ui::Label& model, QWidget* parent);

  private:
    ui::Label& model_;
    ModelBinding binding_;
};

}  // namespace ebron::qt
