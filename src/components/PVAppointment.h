#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vb/DateTime.h"
#include "vb/Object.h"

namespace ebron::components {

class DayView;

/// An appointment of a day view: text, time span, tag, colour, and the key its day view gave
/// it. It lives on as an object after its day view has removed it, as a COM reference does.
class PVAppointment : public vb::Object {
public:
    static constexpr std::int32_t defaultColor = 16777215;  // white

    PVAppointment(DayView& origin, std::int32_t key, std::string description, vb::DateTime start,
                  vb::DateTime end);

    /// Unique within its day view, from 1, never reused.
    std::int32_t key() const { return key_; }
    const std::string& description() const { return description_; }
    void setDescription(std::string v);
    vb::DateTime startDateTime() const { return start_; }
    void setStartDateTime(vb::DateTime v);
    vb::DateTime endDateTime() const { return end_; }
    void setEndDateTime(vb::DateTime v);
    const std::string& tag() const { return tag_; }
    void setTag(std::string v);
    /// 0x00BBGGRR.
    std::int32_t color() const { return color_; }
    void setColor(std::int32_t v);
    bool selected() const;
    /// Selecting makes it its day view's selected appointment; deselecting leaves none selected.
    void setSelected(bool v);

    /// The day view it was added to; it keeps naming it after a removal.
    DayView& origin() const { return *origin_; }
    /// Whether its day view still holds it.
    bool removed() const { return removed_; }

    std::string typeName() const override { return "PVAppointment"; }
    vb::Variant invoke(std::string_view name, vb::CallKind kind,
                       std::vector<vb::Variant>& args) override;

private:
    friend class AppointmentSet;
    void touched();

    DayView* origin_;
    std::int32_t key_;
    std::string description_;
    vb::DateTime start_;
    vb::DateTime end_;
    std::string tag_;
    std::int32_t color_ = defaultColor;
    bool removed_ = false;
};

using AppointmentRef = std::shared_ptr<PVAppointment>;

}  // namespace ebron::components
