#pragma once

#include <QPlainTextEdit>

#include "qt/ModelBinding.h"
#include "ui/TextBox.h"

namespace ebron::qt {

/// Shows a multi-line text box model; keys go to the model as in TextBoxView.
class MultiLineTextBoxView : public QPlainTextEdit {
    Q_OBJECT
  public:
    MultiLineTextBoxView(ui::TextBox& model, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    void showModel();

    ui::TextBox& model_;
    ModelBinding binding_;
};

}  // namespace ebron::qt
