#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "components/PVAppointment.h"
#include "vb/Object.h"

namespace ebron::components {

class DayView;

/// The appointments of one day view, in key order.
class AppointmentSet : public vb::Object {
public:
    explicit AppointmentSet(DayView& owner) : owner_(&owner) {}
    /// Its appointments count as removed from then on, for hosts that still hold them.
    ~AppointmentSet() override;

    /// Adds an appointment with the next key, white and with an empty tag. Reports nothing.
    AppointmentRef add(std::string description, vb::DateTime start, vb::DateTime end);
    int count() const { return static_cast<int>(items_.size()); }
    /// The appointment with the lowest key, or null.
    AppointmentRef getFirst() const;
    /// The appointment with the next higher key than `a` (also when `a` has just been removed),
    /// or null after the last.
    AppointmentRef getNext(const PVAppointment& a) const;
    /// The appointment of that key, or null.
    AppointmentRef find(std::int32_t key) const;
    /// Raises BeforeRemove and removes the appointment unless the handler cancels; 5 for a key
    /// the set does not hold.
    void remove(std::int32_t key);
    /// Removes every appointment; reports nothing.
    void clear();
    /// The topmost appointment drawn at that point (pixels, relative to the day view), or null.
    AppointmentRef hitTest(int x, int y) const;
    AppointmentRef getSelectedAppointment() const;

    const std::vector<AppointmentRef>& items() const { return items_; }
    DayView& dayView() const { return *owner_; }

    std::string typeName() const override { return "PVAppointmentSet"; }
    vb::Variant invoke(std::string_view name, vb::CallKind kind,
                       std::vector<vb::Variant>& args) override;

private:
    friend class DayView;
    friend class PVAppointment;
    /// Takes the appointment out without asking anyone.
    void erase(std::int32_t key);

    DayView* owner_;
    std::vector<AppointmentRef> items_;  // ascending keys
    std::int32_t nextKey_ = 1;
    std::int32_t selectedKey_ = 0;  // 0 when none is selected
};

}  // namespace ebron::components
