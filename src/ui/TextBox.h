#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/Widget.h"

namespace ebron::ui {

enum class TextAlignment { Left, Right };

/// A text box. Code may set any text; typing is held to the maximum length and refused while
/// the box is locked.
class TextBox : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::Text; }

    const std::string& text() const { return text_; }
    void setText(std::string text);

    /// Characters the user may type; 0 for no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int v);
    bool locked() const { return locked_; }
    void setLocked(bool v);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool v);
    /// Text colour, 0x00BBGGRR.
    std::int32_t foreColor() const { return foreColor_; }
    void setForeColor(std::int32_t v);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment v);

    /// The user replaces the text by typing; characters past the maximum length are not taken.
    /// False when the control is disabled or the box is locked.
    bool userType(const std::string& text);
    /// A key press of a character code: the box takes the focus, the control previews the key,
    /// the box's own key handler sees it, then a printable character is appended (within the
    /// maximum length, unless locked) and a backspace (8) removes the last one.
    bool userKey(int code);

    /// The box's own key handler, after the control's preview.
    std::function<void(int)> onKeyPress;

private:
    std::string text_;
    int maxLength_ = 0;
    bool locked_ = false;
    bool multiLine_ = false;
    std::int32_t foreColor_ = 0;
    TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace ebron::ui
