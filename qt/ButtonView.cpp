/*
 * Connects a tool button with its button model in both directions: clicks go to the model, and
 * showModel(), handed to the binding as its callback, copies the model's state into the widget.
 */
#include "qt/ButtonView.h"

#include "qt/ButtonIcons.h"

namespace ebron::qt {

ButtonView::ButtonView(ui::Button& model, QWidget* parent)
    : CachedView<QToolButton>(parent),
      model_(model),
      binding_(model, *this, [this] { showModel(); }) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QToolButton::clicked, this, [this] { model_.userClick(); });
    binding_.refresh();
}

void ButtonView::showModel() {
    modelShown();
    const QString caption = QString::fromStdString(model_.caption());
    const QIcon icon = model_.isImageButton() ? ButtonIcons::icon(model_.name()) : QIcon();
    // An image button whose name has no picture falls back to its caption. Both branches set the
    // same properties, so nothing of the other look remains when the model changes.
    if (!icon.isNull()) {
        setIcon(icon);
        setIconSize(QSize(16, 16));
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        setAutoRaise(true);
        setText(caption);
    } else {
        setIcon(QIcon());
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        setAutoRaise(false);
        setText(caption);
    }
    // The tooltip names the command also where the picture stands for it.
    if (!caption.isEmpty() && model_.toolTip().empty()) setToolTip(caption);
}

}  // namespace ebron::qt
