#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "components/PVAppointment.h"
#include "vb/DateTime.h"

namespace ebron::control {

inline constexpr int slotCount = 10;
inline constexpr int maxTemplates = 101;

/// One template block as the host passed it.
struct TemplateRecord {
    vb::DateTime start;
    vb::DateTime end;
    std::string description;
    std::string color;       // as passed, usually "#RRGGBB"
    std::string slotNumber;  // as passed, "1" to "10"
};

/// What the control keeps for one schedule slot besides its widgets.
struct SlotState {
    std::array<TemplateRecord, maxTemplates> templates{};
    std::int16_t templateCount = 0;  // [0, 101]
    /// The time the slot's day view was last scrolled to, as text; "" for none.
    std::string rememberedTopTime;
};

/// A table built from a host list string: rows of text fields.
using ListTable = std::vector<std::vector<std::string>>;

/// The control-wide state.
struct ControlState {
    std::array<SlotState, slotCount> slots;
    /// The time slot last selected per slot number; index 1..10 used, 0 and 11 never.
    std::array<vb::DateTime, slotCount + 2> rememberedSelectedTimeSlot{};

    bool loading = false;
    bool dragInProgress = false;
    std::string dragSourceSlotNumber;
    std::string draggedStatus;
    components::AppointmentRef draggedAppointment;
    components::AppointmentRef rightClickedAppointment;
    bool showToday = false;
    std::string loadedAppointmentId;
    std::string lastAppointmentType;
    bool clearComments = false;
    bool timeSlotFound = false;
    bool photoShown = false;

    ListTable groups;         // 7 fields a row
    ListTable groupDefaults;  // 4 fields a row
    ListTable groupViews;     // 4 fields a row
    ListTable resources;      // 4 fields a row

    std::int32_t availableWidth = 14990;  // lngAvailableWidth, twips

    // Stored host strings.
    std::string imagingEnabled = "N";
    std::string taskingEnabled;
    std::string photoServerUsed;
    std::string photoServerPath;
    std::string photoImageId;
    std::string photoSaveLoc;
    std::string patDOD;
    std::string patPrimaryActive;
    std::string patSecondaryActive;

    // Public variables: status colours (0x00BBGGRR) and the host's resource count.
    std::int32_t ccCancelled = 0;
    std::int32_t ccConfirmed = 0;
    std::int32_t ccCheckedIn = 0;
    std::int32_t ccCheckedOut = 0;
    std::int32_t ccNoShow = 0;
    std::int32_t ccScheduled = 0;
    std::int16_t intResourceCount = 0;
};

}  // namespace ebron::control
