/*
 * Turns a line edit into a display of a text box model. Key presses and composed input go to the
 * model, and showModel(), run through the binding, copies the resulting text, colour, alignment
 * and locked state back. The static helpers hold the parts that need no line edit, so another view
 * class can use them.
 */
#include "qt/TextBoxView.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "qt/KeyCode.h"
#include "qt/VbColor.h"

namespace ebron::qt {

namespace {
// Ctrl with a letter gives the letter's place in the alphabet as a control character; V is the
// 22nd.
constexpr int ctrlV = 22;
}

TextBoxView::TextBoxView(ui::TextBox& model, QWidget* parent)
    : CachedView<QLineEdit>(parent),
      model_(model),
      binding_(model, *this, [this] { showModel(); }) {
    // The line edit's menu, drags and drops could change its text without the model knowing.
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
    binding_.refresh();
}

bool TextBoxView::forwardKey(ui::TextBox& model, QKeyEvent& event) {
    const int code = characterCode(event);
    if (code == 0) return false;
    model.userKey(code);
    // A paste is typing of the clipboard's text, after the key itself has been seen.
    if (code == ctrlV && !model.locked()) {
        const QString clip = QGuiApplication::clipboard()->text();
        // userType() is given the whole new text, so the paste lands at the end, wherever the
        // cursor stands.
        if (!clip.isEmpty()) model.userType(model.text() + clip.toStdString());
    }
    return true;
}

void TextBoxView::forwardInput(ui::TextBox& model, const QInputMethodEvent& event) {
    // UCS-4 keeps a character outside the basic plane as one key instead of two surrogate halves.
    for (const char32_t c : event.commitString().toUcs4()) model.userKey(static_cast<int>(c));
}

void TextBoxView::showForeColor(const ui::TextBox& model, QWidget& view) {
    QPalette p = view.palette();
    const QColor fore = fromVbColor(model.foreColor());
    // Setting a palette triggers a change event and a repaint, so an unchanged colour is left
    // alone.
    if (p.color(QPalette::Text) != fore) {
        p.setColor(QPalette::Text, fore);
        view.setPalette(p);
    }
}

void TextBoxView::keyPressEvent(QKeyEvent* event) {
    if (forwardKey(model_, *event)) {
        event->accept();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            QLineEdit::keyPressEvent(event);  // moving the cursor changes no text
            return;
        default:
            // An ignored key travels on to the parent widget.
            event->ignore();
    }
}

void TextBoxView::inputMethodEvent(QInputMethodEvent* event) {
    forwardInput(model_, *event);
    event->accept();
}

void TextBoxView::showModel() {
    modelShown();
    const QString text = QString::fromStdString(model_.text());
    // Setting equal text again would needlessly lose the cursor position and selection.
    if (this->text() != text) {
        setText(text);
        // A display field shows its beginning; typing goes on at the end.
        setCursorPosition(model_.locked() ? 0 : static_cast<int>(text.size()));
    }
    setReadOnly(model_.locked());
    setAlignment((model_.alignment() == ui::TextAlignment::Right ? Qt::AlignRight : Qt::AlignLeft) |
                 Qt::AlignVCenter);
    showForeColor(model_, *this);
}

}  // namespace ebron::qt
