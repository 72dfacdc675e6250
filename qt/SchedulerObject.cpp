/*
 * Makes the control usable from Qt by member name. Calls go through invoke(), which converts the
 * arguments to VB variants, calls the target and converts the result back; a VbError becomes the
 * last error and the failed signal instead of an exception. In the other direction the sink hands
 * events to emitEvent(), which finds the signal of the same name. The functions ending in On do
 * the same for an object held in a QVariant.
 */
#include "qt/SchedulerObject.h"

#include <QMetaMethod>
#include <array>

#include "qt/SchedulerEventSink.h"
#include "qt/VariantConversion.h"
#include "vb/Convert.h"

namespace ebron::qt {

namespace {

/// An event argument as its signal declares it.
QVariant signalArgument(const vb::Variant& value, vb::ParamType type) {
    switch (type) {
        case vb::ParamType::String:
            return QString::fromStdString(vb::cstr(value));
        case vb::ParamType::Integer:
            // A VB Integer has 16 bits. The C++ type must be the one the signal declares, because
            // Qt checks the type names when the signal is invoked by its QMetaMethod.
            return QVariant::fromValue(static_cast<short>(vb::cint(value)));
        case vb::ParamType::Date:
            return VariantConversion::toQDateTime(vb::cdate(value));
        default:
            return QVariant::fromValue(VariantConversion::toQt(value));
    }
}

}  // namespace

SchedulerObject::SchedulerObject(control::ctlScheduler& control, QObject* parent)
    : QObject(parent), control_(control), sink_(std::make_unique<SchedulerEventSink>(*this)) {
    const QMetaObject* meta = metaObject();
    // Starting at methodOffset() leaves out the signals inherited from QObject, such as destroyed.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == QMetaMethod::Signal) signals_[m.name().toStdString()] = m;
    }
    // Connected last, when the table of signals that emitEvent() searches is complete.
    control_.setEvents(sink_.get());
}

SchedulerObject::~SchedulerObject() {
    // The sink is destroyed with this object, so the control must let go of it first.
    control_.setEvents(nullptr);
}

// Delivers an event twice: first through the typed signal of its name, if there is one and the
// argument count fits, then through eventRaised with generic values. An event without its own
// signal still reaches listeners of the second.
void SchedulerObject::emitEvent(const control::EventInfo& event, std::vector<vb::Variant>& args) {
    QVariantList generic;
    for (const vb::Variant& a : args) generic.push_back(VariantConversion::toQt(a));
    const auto it = signals_.find(event.name);
    // Ten is the most arguments that this form of QMetaMethod::invoke() takes.
    if (it != signals_.end() && args.size() == event.params.size() && args.size() <= 10) {
        std::array<QVariant, 10> values;
        std::array<QGenericArgument, 10> refs;
        for (std::size_t i = 0; i < args.size(); ++i) {
            // A QGenericArgument just points at the data, so the values stay in an array that
            // outlives the call. The entries not filled remain empty, which Qt reads as the end of
            // the list.
            values[i] = signalArgument(args[i], event.params[i].type);
            refs[i] = QGenericArgument(values[i].metaType().name(), values[i].constData());
        }
        // A direct connection runs the signal at once, while these local values still exist.
        it->second.invoke(this, Qt::DirectConnection, refs[0], refs[1], refs[2], refs[3], refs[4],
                          refs[5], refs[6], refs[7], refs[8], refs[9]);
    }
    Q_EMIT eventRaised(QString::fromStdString(event.name), generic);
}

QVariant SchedulerObject::invoke(vb::Object& target, const QString& name, vb::CallKind kind,
                                 const QVariantList& args) {
    // Cleared at the start, so that afterwards a zero error number means that this very call
    // succeeded.
    lastErrorNumber_ = 0;
    lastErrorDescription_.clear();
    lastArguments_.clear();
    try {
        std::vector<vb::Variant> values;
        values.reserve(static_cast<std::size_t>(args.size()));
        for (const QVariant& a : args) values.push_back(VariantConversion::fromQt(a));
        const vb::Variant result = target.invoke(name.toStdString(), kind, values);
        // Read back after the call, so lastArguments_ holds what the call left in them. If it
        // throws, the list stays empty.
        for (const vb::Variant& v : values) lastArguments_.push_back(VariantConversion::toQt(v));
        return VariantConversion::toQt(result);
    } catch (const vb::VbError& e) {
        lastErrorNumber_ = e.number();
        lastErrorDescription_ = QString::fromStdString(e.description());
        // Emitted after both fields are set, so a slot can already read them.
        Q_EMIT failed(lastErrorNumber_, lastErrorDescription_);
        return {};
    }
}

QVariant SchedulerObject::get(const QString& name, const QVariantList& index) {
    return invoke(control_, name, vb::CallKind::Get, index);
}

bool SchedulerObject::set(const QString& name, const QVariant& value, const QVariantList& index) {
    QVariantList args = index;
    // The new value follows the indexes as the last argument: index 2 and value 5 are passed as 2,
    // 5.
    args.push_back(value);
    invoke(control_, name, vb::CallKind::Let, args);
    return lastErrorNumber_ == 0;
}

QVariant SchedulerObject::call(const QString& name, const QVariantList& args) {
    return invoke(control_, name, vb::CallKind::Method, args);
}

namespace {
vb::Object* objectOf(const QVariant& object) {
    // A variant of another type gives null, just as an empty reference does, and the callers
    // report both as a missing object. The plain pointer is used just during the call, while the
    // caller's variant still holds its reference.
    if (object.metaType() != QMetaType::fromType<vb::ObjectRef>()) return nullptr;
    return object.value<vb::ObjectRef>().get();
}
}  // namespace

QVariant SchedulerObject::getOn(const QVariant& object, const QString& name,
                                const QVariantList& index) {
    vb::Object* target = objectOf(object);
    // There is nothing to call, so the error that invoke() would have caught is recorded and
    // emitted here in the same way.
    if (!target) {
        lastErrorNumber_ = vb::err::ObjectRequired;
        lastErrorDescription_ = QString::fromStdString(vb::VbError::standardDescription(424));
        Q_EMIT failed(lastErrorNumber_, lastErrorDescription_);
        return {};
    }
    return invoke(*target, name, vb::CallKind::Get, index);
}

bool SchedulerObject::setOn(const QVariant& object, const QString& name, const QVariant& value,
                            const QVariantList& index) {
    QVariantList args = index;
    args.push_back(value);
    vb::Object* target = objectOf(object);
    if (!target) {
        getOn(object, name);  // reports the missing object
        return false;
    }
    invoke(*target, name, vb::CallKind::Let, args);
    return lastErrorNumber_ == 0;
}

QVariant SchedulerObject::callOn(const QVariant& object, const QString& name,
                                 const QVariantList& args) {
    vb::Object* target = objectOf(object);
    // With no target getOn() takes its error branch and returns an empty value, so nothing is read
    // under this name.
    if (!target) return getOn(object, name);
    return invoke(*target, name, vb::CallKind::Method, args);
}

}  // namespace ebron::qt
