/*
 * Shows the model's text in a plain text editor that doesn't edit by itself: keys and input method
 * text are offered to the model, and its change comes back through showModel(). The editor handles
 * just the cursor keys that the model leaves.
 */
#include "qt/MultiLineTextBoxView.h"

#include <QKeyEvent>
#include <QTextCursor>

#include "qt/TextBoxView.h"

namespace ebron::qt {

MultiLineTextBoxView::MultiLineTextBoxView(ui::TextBox& model, QWidget* parent)
    : QPlainTextEdit(parent), model_(model), binding_(model, *this, [this] { showModel(); }) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setTabChangesFocus(true);
    // The text is replaced from the model, so the editor's own undo history would not match it.
    setUndoRedoEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    binding_.refresh();
}

void MultiLineTextBoxView::keyPressEvent(QKeyEvent* event) {
    if (TextBoxView::forwardKey(model_, *event)) {
        event->accept();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QPlainTextEdit::keyPressEvent(event);
            return;
        default:
            // Ignored rather than typed, so the editor's text can't drift from the model's.
            event->ignore();
    }
}

void MultiLineTextBoxView::inputMethodEvent(QInputMethodEvent* event) {
    TextBoxView::forwardInput(model_, *event);
    event->accept();
}

void MultiLineTextBoxView::showModel() {
    const QString text = QString::fromStdString(model_.text());
    // Setting equal text again would lose the user's cursor and scroll position; setPlainText()
    // puts the cursor at the start, hence the move to the end.
    if (toPlainText() != text) {
        setPlainText(text);
        moveCursor(QTextCursor::End);
    }
    setReadOnly(model_.locked());
    TextBoxView::showForeColor(model_, *this);
}

}  // namespace ebron::qt
