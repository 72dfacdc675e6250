/*
 * Shows a label model's caption as left-aligned, vertically centred text.
 */
#include "qt/LabelView.h"

namespace ebron::qt {

LabelView::LabelView(ui::Label& model, QWidget* parent)
    : CachedView<QLabel>(parent), model_(model), binding_(model, *this, [this] {
          modelShown();
          setText(QString::fromStdString(model_.caption()));
      }) {
    // Keeps Qt from reading markup in a caption.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    binding_.refresh();
}

}  // namespace ebron::qt
