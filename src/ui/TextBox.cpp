/*
 * Holds the state of a text box and turns typed input into UTF-8 text. Setters store a value and
 * notify the listeners when it differs from the old one, and both typing methods end in setText,
 * so they notify the same way. Typing runs inside Surface::userAction, which refuses it while the
 * control is disabled and reports a VbError. The maximum length binds typing alone and counts code
 * points, not bytes.
 */
#include "ui/TextBox.h"

#include <cstddef>

namespace ebron::ui {

namespace {

// Texts are UTF-8; a character is a code point, so lengths skip continuation bytes.
bool isContinuation(char c) {
    // Continuation bytes have the form 10xxxxxx, so the top two bits tell them from ASCII and lead
    // bytes.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t characterCount(const std::string& s) {
    std::size_t count = 0;
    for (const char c : s) count += isContinuation(c) ? 0 : 1;
    return count;
}

std::string firstCharacters(const std::string& s, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < s.size(); ++end) {
        // Stops at the lead byte after the last kept character, so that character keeps its
        // continuation bytes: for the bytes C3 A9 61 and count 1, end is 2.
        if (!isContinuation(s[end]) && seen++ == count) break;
    }
    return s.substr(0, end);
}

std::string withoutLastCharacter(const std::string& s) {
    std::size_t end = s.size();
    while (end > 0 && isContinuation(s[end - 1])) --end;
    // The loop stops just past the lead byte, which is dropped here as well; an empty text stays
    // empty.
    return s.substr(0, end == 0 ? 0 : end - 1);
}

// Character codes the box takes as typed text: ASCII 32..126 and, as in the ANSI code page's
// upper half, code points from 160 on (surrogates excluded).
bool isPrintable(int code) {
    if (code >= 32 && code <= 126) return true;
    return code >= 160 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

std::string utf8(int code) {
    const auto cp = static_cast<unsigned>(code);
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Code 0x20AC becomes E2 82 AC: its top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace

void TextBox::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void TextBox::setMaxLength(int v) {
    if (v == maxLength_) return;
    maxLength_ = v;
    changed();
}

void TextBox::setLocked(bool v) {
    if (v == locked_) return;
    locked_ = v;
    changed();
}

void TextBox::setMultiLine(bool v) {
    if (v == multiLine_) return;
    multiLine_ = v;
    changed();
}

void TextBox::setForeColor(std::int32_t v) {
    if (v == foreColor_) return;
    foreColor_ = v;
    changed();
}

void TextBox::setAlignment(TextAlignment v) {
    if (v == alignment_) return;
    alignment_ = v;
    changed();
}

bool TextBox::userType(const std::string& text) {
    if (locked_ || !visible() || !enabled()) return false;
    return surface().userAction([this, &text] {
        setText(maxLength_ > 0 ? firstCharacters(text, static_cast<std::size_t>(maxLength_))
                               : text);
    });
}

bool TextBox::userKey(int code) {
    if (!enabled()) return false;
    return surface().userAction([this, code] {
        // When the focus is refused, the exception skips the handlers and the edit, yet userKey
        // still returns true.
        surface().platform().setFocus(*this);
        // The handlers get the code by value, so they cannot turn the key into another one.
        if (surface().keyPreview) surface().keyPreview(code);
        if (onKeyPress) onKeyPress(code);
        // The handlers may have locked the box or changed its text.
        if (locked_) return;
        if (code == 8) {
            setText(withoutLastCharacter(text_));
        } else if (isPrintable(code) &&
                   (maxLength_ <= 0 ||
                    characterCount(text_) < static_cast<std::size_t>(maxLength_))) {
            setText(text_ + utf8(code));
        }
    });
}

}  // namespace ebron::ui
