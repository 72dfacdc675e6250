/*
 * Stands in for a screen by answering message boxes from a queue and keeping a record of what
 * would have been shown. Each request updates the stored state first and then calls its observer,
 * so an observer that looks at the platform finds the new state. Observers are optional and run
 * synchronously inside the request.
 */
#include "headless/HeadlessPlatform.h"

#include <ctime>

#include "ui/Menu.h"
#include "ui/Widget.h"
#include "ui/Window.h"

namespace ebron::headless {

namespace {

vb::DateTime localToday() {
    // The C calendar counts years from 1900 and months from 0, so 104, 0, 5 stands for January 5,
    // 2004. The constructor reads the clock once; the date then changes only through setToday.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return vb::DateTime::fromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

bool fits(ui::MessageAnswer answer, ui::MessageButtons buttons) {
    if (buttons == ui::MessageButtons::OK) return answer == ui::MessageAnswer::OK;
    return answer == ui::MessageAnswer::Yes || answer == ui::MessageAnswer::No;
}

ui::MessageAnswer firstButton(ui::MessageButtons buttons) {
    return buttons == ui::MessageButtons::OK ? ui::MessageAnswer::OK : ui::MessageAnswer::Yes;
}

}  // namespace

HeadlessPlatform::HeadlessPlatform() : today_(localToday()) {}

// Queued answers, the open menu and the focus survive this; only the three record lists are
// emptied.
void HeadlessPlatform::clearRecords() {
    messages_.clear();
    popups_.clear();
    errors_.clear();
}

ui::MessageAnswer HeadlessPlatform::messageBox(const std::string& text, ui::MessageButtons buttons,
                                               const std::string& caption) {
    // With OK queued, a Yes/No box answers Yes and still consumes the OK, so the next box starts
    // with the next queued answer.
    ui::MessageAnswer answer = firstButton(buttons);
    if (!answers_.empty()) {
        // A queued answer is used up even when it does not fit this box.
        if (fits(answers_.front(), buttons)) answer = answers_.front();
        answers_.pop_front();
    }
    // The observer gets its own copy: it may open another box, which grows the records.
    const MessageRecord record{text, buttons, caption, answer};
    messages_.push_back(record);
    if (onMessage) onMessage(record);
    return answer;
}

void HeadlessPlatform::popupMenu(ui::PopupMenu& menu) {
    const PopupRecord record{menu.name(), pointerX_, pointerY_};
    popups_.push_back(record);
    // Set before the observer runs, so that it can use openMenu() and even close the menu.
    openMenu_ = &menu;
    if (onPopup) onPopup(record);
}

void HeadlessPlatform::runModal(ui::Window& window) {
    if (onModal) onModal(window, true);
    if (modalLoop) modalLoop(window);
    // Hides a window the loop left open, or one shown with no loop set, so it is hidden before the
    // closing notice.
    if (window.visible()) window.hide();
    if (onModal) onModal(window, false);
}

void HeadlessPlatform::setFocus(ui::Widget& widget) {
    // Refused before anything changes, so the earlier focus stays. Focusing the widget that
    // already has it is silent.
    if (!widget.visible() || !widget.enabled() || !widget.surface().enabled()) {
        throw vb::VbError(vb::err::InvalidProcedureCall);
    }
    if (focus_ == &widget) return;
    focus_ = &widget;
    if (onFocus) onFocus(widget);
}

std::string HeadlessPlatform::weekdayName(int weekday) const {
    return vb::weekdayName(weekday);
}

void HeadlessPlatform::reportError(const vb::VbError& error) {
    errors_.push_back(error);
    if (onError) onError(error);
}

}  // namespace ebron::headless
