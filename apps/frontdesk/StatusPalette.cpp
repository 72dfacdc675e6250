/*
 * Ties each appointment status to a control variable and a colour in one table, from which both
 * colour forms are derived. A status is looked up as hex text, and that text is then converted to
 * the control's integer, so a colour edited in the table changes in both forms.
 */
#include "frontdesk/StatusPalette.h"

namespace ebron::frontdesk {

const std::array<StatusPalette::Entry, 6>& StatusPalette::entries() {
    // Pale for what is still to come, saturated for who is in the building, grey once gone.
    static const std::array<Entry, 6> palette{{
        {AppointmentStatus::Scheduled, "ccScheduled", "#D6E6FF"},
        {AppointmentStatus::Confirmed, "ccConfirmed", "#93C7FF"},
        {AppointmentStatus::CheckedIn, "ccCheckedIn", "#8FDB9F"},
        {AppointmentStatus::CheckedOut, "ccCheckedOut", "#CBD2DA"},
        {AppointmentStatus::NoShow, "ccNoShow", "#FFC48A"},
        {AppointmentStatus::Cancelled, "ccCancelled", "#F4A3A3"},
    }};
    return palette;
}

QString StatusPalette::hex(AppointmentStatus status) {
    for (const Entry& e : entries()) {
        if (e.status == status) return QString::fromLatin1(e.hex);
    }
    // White stands in for a status that has no entry in the table.
    return QStringLiteral("#FFFFFF");
}

std::int32_t StatusPalette::controlColor(AppointmentStatus status) {
    return controlColor(hex(status));
}

std::int32_t StatusPalette::controlColor(const QString& hex) {
    const QString digits = hex.startsWith(QLatin1Char('#')) ? hex.mid(1) : hex;
    bool ok = false;
    const int rgb = digits.left(6).toInt(&ok, 16);
    // Text that does not parse as hexadecimal gives 0, which is also the value of black.
    if (!ok) return 0;
    const int red = (rgb >> 16) & 0xFF;
    const int green = (rgb >> 8) & 0xFF;
    const int blue = rgb & 0xFF;
    // Red ends up in the lowest byte, the reverse of the hex text: "#D6E6FF" gives 214 + 256 × 230
    // + 65536 × 255 = 16770774.
    return red + 256 * green + 65536 * blue;
}

}  // namespace ebron::frontdesk
