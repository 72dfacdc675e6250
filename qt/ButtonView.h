#pragma once

#include <QToolButton>

#include "qt/CachedView.h"
#include "qt/ModelBinding.h"
#include "ui/Button.h"

namespace ebron::qt {

/// Shows a button model: a caption, or for an image button the picture of its command. A click
/// goes to the model as the user's click.
class ButtonView : public CachedView<QToolButton> {
    Q_OBJECT
  public:
    ButtonView(ui::Button& model, QWidget* parent);

  private:
    void showModel();

    ui::Button& model_;
    ModelBinding binding_;
};

}  // namespace ebron::qt
