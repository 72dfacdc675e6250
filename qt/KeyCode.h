#pragma once

#include <cstdint>

class QKeyEvent;
class QMouseEvent;
class QInputEvent;

namespace ebron::qt {

/// The character code a key press produces, as the control's key handlers see it: the typed
/// character's code point, Ctrl+letter as the letter's place in the alphabet (1 to 26, with or
/// without Shift), 8 for Backspace, 13 for Enter, 27 for Escape; 0 for a key that produces no
/// character (arrows, function keys, Delete).
int characterCode(const QKeyEvent& event);

/// The shift state of an input event as VB passes it: Shift 1, Ctrl 2, Alt 4.
std::int16_t shiftState(const QInputEvent& event);

/// The button of a mouse event as VB numbers it: left 1, right 2, middle 4; 0 for others.
std::int16_t mouseButton(const QMouseEvent& event);

}  // namespace ebron::qt
