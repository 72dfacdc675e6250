#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/Platform.h"

namespace ebron::headless {

/// A platform without a screen: message boxes take scripted answers, and everything the control
/// shows (messages, menus, modal windows, focus, trapped errors) is recorded and reported to
/// observers as it happens.
class HeadlessPlatform : public ui::Platform {
public:
    struct MessageRecord {
        std::string text;
        ui::MessageButtons buttons;
        std::string caption;
        ui::MessageAnswer answer;
    };
    struct PopupRecord {
        std::string menu;
        int x;  // pointer, pixels
        int y;
    };

    HeadlessPlatform();

    // Scripting.
    /// Queues answers for the next message boxes; a box with none queued takes its first button.
    void queueAnswer(ui::MessageAnswer answer) { answers_.push_back(answer); }
    void setToday(vb::DateTime today) { today_ = today.datePart(); }
    /// Where the pointer is, in pixels, when a popup menu opens.
    void setPointer(int x, int y) { pointerX_ = x; pointerY_ = y; }
    void setTwipsPerPixel(float x, float y) { tppX_ = x; tppY_ = y; }

    // Records.
    const std::vector<MessageRecord>& messages() const { return messages_; }
    const std::vector<PopupRecord>& popups() const { return popups_; }
    /// The popup menu opened last and not yet closed, or null.
    ui::PopupMenu* openMenu() const { return openMenu_; }
    void closeMenu() { openMenu_ = nullptr; }
    const std::vector<vb::VbError>& errors() const { return errors_; }
    void clearRecords();

    // Observers, called as things happen.
    std::function<void(const MessageRecord&)> onMessage;
    std::function<void(const PopupRecord&)> onPopup;
    std::function<void(ui::Window&, bool shown)> onModal;
    std::function<void(ui::Widget&)> onFocus;
    std::function<void(const vb::VbError&)> onError;
    /// Runs while a window is shown modally, until it returns; the window should be hidden by
    /// then. Without it runModal returns at once.
    std::function<void(ui::Window&)> modalLoop;

    // Platform.
    ui::MessageAnswer messageBox(const std::string& text, ui::MessageButtons buttons,
                                 const std::string& caption) override;
    void popupMenu(ui::PopupMenu& menu) override;
    void runModal(ui::Window& window) override;
    void processPendingEvents() override {}
    vb::DateTime today() override { return today_; }
    float twipsPerPixelX() const override { return tppX_; }
    float twipsPerPixelY() const override { return tppY_; }
    void setFocus(ui::Widget& widget) override;
    ui::Widget* focusedWidget() const override { return focus_; }
    std::string weekdayName(int weekday) const override;
    void reportError(const vb::VbError& error) override;

private:
    std::deque<ui::MessageAnswer> answers_;
    vb::DateTime today_;
    int pointerX_ = 0;
    int pointerY_ = 0;
    float tppX_ = 15.0f;
    float tppY_ = 15.0f;
    std::vector<MessageRecord> messages_;
    std::vector<PopupRecord> popups_;
    std::vector<vb::VbError> errors_;
    ui::PopupMenu* openMenu_ = nullptr;
    ui::Widget* focus_ = nullptr;
};

}  // namespace ebron::headless
