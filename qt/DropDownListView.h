#pragma once

#include <QComboBox>

#include "qt/ModelBinding.h"
#include "ui/DropDownList.h"

namespace ebron::qt {

/// Shows a drop-down list model: its entries and its choice. A pick goes to the model as the
/// user's choice; the view then shows whatever the model holds.
class DropDownListView : public QComboBox {
    Q_OBJECT
  public:
    DropDownListView(ui::DropDownList& model, QWidget* parent);

  private:
    void showModel();

    ui::DropDownList& model_;
    bool showing_ = false;
    ModelBinding binding_;
};

}  // namespace ebron::qt
