/*
 * Converts values between the control's VB variants and Qt's QVariant, in both directions. The Qt
 * type is chosen so that a value sent back through fromQt() regains its VB type: Integer travels
 * as short, Long as int, and an object as an ObjectRef. Dates pass through the two date helpers
 * and keep whole seconds.
 */
#include "qt/VariantConversion.h"

#include <limits>

#include "vb/VbError.h"

namespace ebron::qt {

QDateTime VariantConversion::toQDateTime(vb::DateTime v) {
    return QDateTime(QDate(v.year(), v.month(), v.day()), QTime(v.hour(), v.minute(), v.second()));
}

// Takes the date and clock time as they stand, without converting the time zone, and drops
// milliseconds: 14:30:05.750 becomes 14:30:05.
vb::DateTime VariantConversion::fromQDateTime(const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    return vb::DateTime::fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

QVariant VariantConversion::toQt(const vb::Variant& v) {
    switch (v.type()) {
        case vb::VarType::Empty:
            return {};
        case vb::VarType::Integer:
            return QVariant::fromValue(static_cast<short>(v.integer()));
        case vb::VarType::Long:
            return QVariant::fromValue(static_cast<int>(v.longValue()));
        case vb::VarType::Single:
            return QVariant::fromValue(v.single());
        case vb::VarType::Double:
            return QVariant::fromValue(v.dbl());
        case vb::VarType::Date:
            return toQDateTime(v.date());
        case vb::VarType::String:
            return QString::fromStdString(v.string());
        case vb::VarType::Boolean:
            return v.boolean();
        case vb::VarType::Object:
            return QVariant::fromValue(v.object());
    }
    return {};
}

vb::Variant VariantConversion::fromQt(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        // A null variant that still carries the object type becomes Nothing; other null or invalid
        // values become Empty.
        if (value.metaType() == QMetaType::fromType<vb::ObjectRef>()) return vb::Variant::nothing();
        return {};
    }
    switch (value.metaType().id()) {
        case QMetaType::Bool:
            return vb::Variant(value.toBool());
        case QMetaType::Short:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return vb::Variant(static_cast<std::int16_t>(value.toInt()));
        case QMetaType::Int:
        // An unsigned short reaches 65535, beyond the 32767 of a VB Integer, so it becomes a Long.
        case QMetaType::UShort:
            return vb::Variant(static_cast<std::int32_t>(value.toInt()));
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            // These types can exceed a Long. 5 becomes a Long, while 3000000000 is above
            // 2147483647 and becomes a Double. Both limits are exact as doubles, and the integer
            // conversion runs after the check, so it cannot cut off high bits.
            const double d = value.toDouble();
            if (d >= std::numeric_limits<std::int32_t>::min() &&
                d <= std::numeric_limits<std::int32_t>::max())
                return vb::Variant(static_cast<std::int32_t>(value.toLongLong()));
            return vb::Variant(d);
        }
        case QMetaType::Float:
            return vb::Variant(value.toFloat());
        case QMetaType::Double:
            return vb::Variant(value.toDouble());
        case QMetaType::QString:
            return vb::Variant(value.toString().toStdString());
        case QMetaType::QDateTime:
            return vb::Variant(fromQDateTime(value.toDateTime()));
        case QMetaType::QDate:
            // A date alone stands for midnight of that day.
            return vb::Variant(fromQDateTime(QDateTime(value.toDate(), QTime(0, 0))));
        case QMetaType::QTime: {
            const QTime t = value.toTime();
            return vb::Variant(vb::DateTime::fromTime(t.hour(), t.minute(), t.second()));
        }
        default:
            break;
    }
    // The type id of ObjectRef is assigned at run time, so it cannot be a case label above.
    if (value.metaType() == QMetaType::fromType<vb::ObjectRef>())
        return vb::Variant(value.value<vb::ObjectRef>());
    // A type with no VB counterpart here raises a type mismatch instead of passing as Empty.
    throw vb::VbError(vb::err::TypeMismatch);
}

}  // namespace ebron::qt
