#pragma once

#include <QDateTime>
#include <QVariant>

#include "vb/Variant.h"

Q_DECLARE_METATYPE(ebron::vb::ObjectRef)

namespace ebron::qt {

/// Converts values between Qt hosts and the control: Empty is an invalid QVariant, Integer a
/// short, Long an int, Single a float, Double a double, Date a QDateTime (local time, no time
/// zone), String a QString, Boolean a bool, and an object reference a vb::ObjectRef.
class VariantConversion {
  public:
    static QVariant toQt(const vb::Variant& value);
    /// Fails with 13 for a value of a type the control has no equivalent for.
    static vb::Variant fromQt(const QVariant& value);

    static QDateTime toQDateTime(vb::DateTime value);
    static vb::DateTime fromQDateTime(const QDateTime& value);
};

}  // namespace ebron::qt
