#pragma once

#include <cstdint>
#include <vector>

#include "components/PVAppointment.h"
#include "vb/DateTime.h"

namespace ebron::components {

/// A rectangle in pixels relative to the day view's top left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

/// Where everything of a day view is drawn, computed once by the day view: the view paints from
/// it and HitTest answers from it.
struct DayViewGeometry {
    struct Row {
        int index;               // time slot of the day, [0, slots per day)
        vb::DateTime start;      // its start on the displayed date
        PixelRect rect;          // the slot's cell, right of the ruler
        std::int32_t color;      // the colour it is drawn in
        bool painted;            // its first minute was painted with RangeColor
        bool businessHours;      // it starts within business hours
        bool selected;
    };
    struct Box {
        AppointmentRef appointment;
        PixelRect rect;
        int column;   // [0, columns)
        int columns;  // overlap columns of its cluster
    };

    int width = 0;   // pixels
    int height = 0;
    PixelRect caption;  // the date caption row
    PixelRect ruler;    // the time ruler, left of the rows
    int rowHeight = 0;
    int firstRow = 0;   // the row at TopIndex
    std::vector<Row> rows;    // the visible rows, top to bottom
    std::vector<Box> boxes;   // appointments of the displayed date, drawing order (last on top)
};

}  // namespace ebron::components
