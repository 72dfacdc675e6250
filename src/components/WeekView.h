#pragma once

#include <array>
#include <memory>
#include <string>

#include "components/DayView.h"
#include "ui/Widget.h"
#include "vb/Object.h"
#include "vb/Variant.h"

namespace ebron::components {

/// Our week view: seven day views, Sunday at position 0 to Saturday at 6, so that VB's weekday
/// number is position + 1, side by side in equal columns of its area.
class WeekView : public ui::Widget, public vb::Object {
public:
    WeekView(ui::Surface& surface, std::string name);

    ui::WidgetKind kind() const override { return ui::WidgetKind::Component; }
    std::string typeName() const override { return "IGWeekView"; }
    vb::Variant invoke(std::string_view name, vb::CallKind kind,
                       std::vector<vb::Variant>& args) override;

    /// The day view at a position 0 to 6; 5 for any other.
    DayView& dayView(int position);
    /// The day view of a position 0 to 6 or of a full English weekday name ("Monday", in any
    /// case); 5 for anything else.
    DayView& dayView(const vb::Variant& day);
    std::shared_ptr<DayView> dayViewRef(int position);

    vb::DateTime displayDate() const { return displayDate_; }
    /// Shows the Sunday-to-Saturday week holding the date, each day view at its own date.
    void setDisplayDate(vb::DateTime date);

private:
    void layOutDays();

    std::array<std::shared_ptr<DayView>, 7> days_;
    vb::DateTime displayDate_;
};

}  // namespace ebron::components
