/*
 * Translates Qt key and mouse events into the numeric codes the models and key handlers take.
 */
#include "qt/KeyCode.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ebron::qt {

int characterCode(const QKeyEvent& event) {
    const int key = event.key();
    // Checked before the text, so the result does not depend on what text the platform gives for
    // Ctrl combinations.
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    // These keys need fixed codes because the check below turns control characters into 0.
    switch (key) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    const QString text = event.text();
    if (text.isEmpty()) return 0;
    // Converting to UCS-4 joins a surrogate pair into one code point.
    const char32_t code = text.toUcs4().value(0);
    // Delete and the other editing keys give control characters on some platforms.
    if (code < 32 || code == 127) return 0;
    return static_cast<int>(code);
}

// Flags add up: Shift with Alt gives 5.
std::int16_t shiftState(const QInputEvent& event) {
    std::int16_t shift = 0;
    if (event.modifiers() & Qt::ShiftModifier) shift |= 1;
    if (event.modifiers() & Qt::ControlModifier) shift |= 2;
    if (event.modifiers() & Qt::AltModifier) shift |= 4;
    return shift;
}

std::int16_t mouseButton(const QMouseEvent& event) {
    switch (event.button()) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

}  // namespace ebron::qt
