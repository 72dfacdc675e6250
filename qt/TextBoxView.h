#pragma once

#include <QLineEdit>

#include "qt/CachedView.h"
#include "qt/ModelBinding.h"
#include "ui/TextBox.h"

class QKeyEvent;
class QInputMethodEvent;

namespace ebron::qt {

/// Shows a single-line text box model: text, alignment, text colour, locked state. Key presses
/// go to the model as the user's keys (the control previews them, the model takes the typing)
/// and the view shows the model's text; it never edits by itself.
class TextBoxView : public CachedView<QLineEdit> {
    Q_OBJECT
  public:
    TextBoxView(ui::TextBox& model, QWidget* parent);

    /// Hands a key press to a text box model; true when the press was a character for it.
    /// Shared with the multi-line view.
    static bool forwardKey(ui::TextBox& model, QKeyEvent& event);
    /// Hands composed input (an input method's commit) to the model character by character.
    static void forwardInput(ui::TextBox& model, const QInputMethodEvent& event);
    /// Shows the model's text colour (ForeColor) in `view`.
    static void showForeColor(const ui::TextBox& model, QWidget& view);

  protected:
    bool changesByItself() const override { return hasFocus(); }
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    void showModel();

    ui::TextBox& model_;
    ModelBinding binding_;
};

}  // namespace ebron::qt
