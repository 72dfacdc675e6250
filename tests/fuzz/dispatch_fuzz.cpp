// Dispatch by name on a new control: up to eight reads, writes and calls of real member names
// and garbage, with arguments of every kind of Variant, on the control or on an object a call
// gave back. Only a VbError may come out of a call.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "control/SchedulerEvents.h"
#include "control/ctlScheduler.h"
#include "headless/HeadlessPlatform.h"
#include "vb/VbError.h"

namespace {

namespace vb = ebron::vb;
using ebron::control::ctlScheduler;

// A run makes at most eight calls, even when input bytes are left over.
constexpr int maxCalls = 8;
// Upper end of the argument count drawn for a call, so a drawn list has 0 to 9 arguments. A
// member's declared parameters can replace that list.
constexpr std::size_t maxArgs = 9;

// The members of the day view, its appointment set, an appointment, the calendar and the week
// view, which a host reaches on the objects the control gives it.
constexpr const char* componentMembers[] = {"CurrentDate",
                                            "BusinessHoursBegin",
                                            "BusinessHoursEnd",
                                            "TopIndex",
                                            "Increments",
                                            "TimeSlotSelected",
                                            "SlotColor",
                                            "RangeColor",
                                            "ColorMode",
                                            "ScheduleActive",
                                            "CancelAction",
                                            "AppointmentSet",
                                            "Tag",
                                            "Index",
                                            "Left",
                                            "Top",
                                            "Width",
                                            "Height",
                                            "Visible",
                                            "Add",
                                            "Count",
                                            "GetFirst",
                                            "GetNext",
                                            "Remove",
                                            "Clear",
                                            "HitTest",
                                            "GetSelectedAppointment",
                                            "Color",
                                            "Description",
                                            "EndDateTime",
                                            "Key",
                                            "Selected",
                                            "StartDateTime",
                                            "Date",
                                            "DateMarked",
                                            "Value",
                                            "DayView",
                                            "DisplayDate"};

// Records are separated by "~~" and fields by "~". These are three records of seven fields: g1
// appears twice, once with r1 and once with r2, and g2 has r3 alone. The ids match those in the
// defaults and views that the constructor assigns.
constexpr const char* groupString =
    "g1~Front~Y~r1~Provider A~Providers~Doctors~~g1~Front~Y~r2~Provider B~Providers~Nurses~~"
    "g2~Back~N~r3~Room 1~Rooms~Exam";

// Texts the control meets from hosts and from itself.
constexpr const char* texts[] = {"",
                                 "0",
                                 "1",
                                 "2",
                                 "5",
                                 "9",
                                 "10",
                                 "11",
                                 "-1",
                                 "32768",
                                 "1E300",
                                 "Y",
                                 "N",
                                 "True",
                                 "Monday",
                                 "60",
                                 "30",
                                 "15",
                                 "12:00:00 AM",
                                 "9:00:00 AM",
                                 "3/14/2008",
                                 "3/14/2008 9:00:00 AM",
                                 "1/1/2000 11:59:00 PM",
                                 "&HFF",
                                 "#FF8000",
                                 "~",
                                 "~~",
                                 groupString,
                                 "g1~Front~r1~1~~g2~Back~r3~2",
                                 "v1~Front~3~5~~v2~Back~2~2",
                                 "r1~Provider A~Providers~Doctors",
                                 "Front",
                                 "Back",
                                 "Providers",
                                 "     Doctors",
                                 "Provider A",
                                 "r1",
                                 "Scheduled",
                                 "Cancelled"};

// Holds one input's control with its platform, its event sink and a pool of objects. Choices are
// drawn from in_, and what a call gives back joins the pool, so a later call can use it as target
// or argument.
class Session {
  public:
    explicit Session(FuzzedDataProvider& in) : in_(in) {
        // The day is fixed before the control is built, so a run does not depend on the real date.
        // The dates in typical lie around this same day.
        platform_.setToday(vb::DateTime::fromDate(2008, 3, 14));
        control_ = std::make_shared<ctlScheduler>(platform_);
        control_->setEvents(&events_);
        // The pool starts with Nothing, the control and one day view. It never shrinks before the
        // destructor, so size() - 1 in the later picks cannot wrap around.
        objects_.push_back(vb::Variant::nothing());
        objects_.push_back(vb::Variant(control_));
        objects_.push_back(vb::Variant(control_->GetDayView("1")));
        // Most host calls do little on a control without resources.
        if (in_.ConsumeBool()) {
            // ResourceGroups comes last because the group change it sets off reads the defaults
            // and the views. These assignments stand outside any try block, so a VbError from them
            // would end the run as a crash.
            control_->set("ResourceGroupDefaults", vb::Variant("g1~Front~r1~1~~g1~Front~r2~2"));
            control_->set("ResourceGroupViews", vb::Variant("v1~Front~3~5~~v2~Back~2~2"));
            control_->set("ResourceGroups", vb::Variant(groupString));
        }
    }
    // A copy would share control_, which has been given the address of this session's events_, and
    // the copy's destructor would detach those events from the original's control.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ~Session() {
        // Objects the host holds go before the control, as a host lets go of them first.
        objects_.clear();
        // control_ still owns the control after the pool is cleared, so this call has a live
        // object to detach from events_.
        control_->setEvents(nullptr);
    }

    void run() {
        // A call that runs out of bytes midway still completes, because the provider then returns
        // fallback values such as the lower bound of a range. Only the next call is prevented.
        for (int i = 0; i < maxCalls && in_.remaining_bytes() > 0; ++i) callOnce();
    }

  private:
    void callOnce() {
        const auto kind =
            in_.PickValueInArray({vb::CallKind::Get, vb::CallKind::Let, vb::CallKind::Method});
        // Three of the four values choose the control; 0 picks from the pool instead.
        const bool onControl = in_.ConsumeIntegralInRange(0, 3) != 0;
        // The shared pointer keeps the target alive for the whole call, whatever the call
        // releases.
        std::shared_ptr<vb::Object> target = control_;
        if (!onControl) {
            // This reference is used up before keep can add to objects_, which might move the
            // elements.
            const vb::Variant& o =
                objects_[in_.ConsumeIntegralInRange<std::size_t>(0, objects_.size() - 1)];
            // A pick of Nothing leaves the control as the target, so target is never null.
            if (!o.isNothing()) target = o.object();
        }

        std::string name;
        // Type Variant makes argument draw from every kind of value. This list stays in use for
        // garbage names, component names and the half of the table picks that ignore the
        // declaration.
        std::vector<vb::ParamType> types(in_.ConsumeIntegralInRange<std::size_t>(0, maxArgs),
                                         vb::ParamType::Variant);
        // Of the five values, 0 gives a garbage name, 1 a component member, and 2 to 4 a member
        // from the control's own table.
        switch (in_.ConsumeIntegralInRange(0, 4)) {
            case 0:
                name = in_.ConsumeRandomLengthString(24);
                break;
            case 1:
                name = in_.PickValueInArray(componentMembers);
                break;
            default: {
                // The names come from the control's table even when the target is a pooled object,
                // so an object is also asked for members it may not have.
                const auto members = ctlScheduler::dispatchTable().members();
                const auto* m =
                    members[in_.ConsumeIntegralInRange<std::size_t>(0, members.size() - 1)];
                name = m->name;
                // Mostly the declared parameters, so that the call gets past the count check
                // and the coercions.
                if (in_.ConsumeBool()) {
                    types.clear();
                    for (const vb::Param& p : m->params) types.push_back(p.type);
                    // A Let carries the new value as its last argument. A property with one
                    // Integer parameter therefore gets two arguments: the index and then the
                    // value.
                    if (kind == vb::CallKind::Let) types.push_back(m->valueType);
                }
            }
        }

        std::vector<vb::Variant> args;
        // The arguments are drawn outside the try block; only the call itself is expected to
        // throw.
        for (vb::ParamType type : types) args.push_back(argument(type));
        try {
            // After a VbError neither the result nor the arguments are kept. An exception of
            // another type is not caught here and ends the run as a crash.
            keep(target->invoke(name, kind, args));
            // By-reference arguments may come back holding objects, so they are offered to the
            // pool as well. An object that was passed in can thus be pooled twice, which only
            // makes it likelier to be picked.
            for (const vb::Variant& a : args) keep(a);
        } catch (const vb::VbError&) {
        }
    }

    void keep(const vb::Variant& v) {
        // The limit of 32 bounds what a session holds. Nothing is left out because the pool
        // already has it as its first entry.
        if (v.isObject() && !v.isNothing() && objects_.size() < 32) objects_.push_back(v);
    }

    // A value of the declared type half of the time, else of any kind.
    vb::Variant argument(vb::ParamType type) {
        // The Variant test comes first, so a Variant parameter uses no input for the coin toss and
        // goes straight to the choice among all kinds.
        if (type != vb::ParamType::Variant && in_.ConsumeBool()) return typical(type);
        switch (in_.ConsumeIntegralInRange(0, 9)) {
            case 0:
                // An Empty Variant, which differs from the Nothing that the pool can supply.
                return vb::Variant();
            case 1:
                return vb::Variant(in_.ConsumeIntegral<std::int16_t>());
            case 2:
                return vb::Variant(in_.ConsumeIntegral<std::int32_t>());
            case 3:
                // The provider spreads floating-point values between the type's lowest and largest
                // finite values, so neither infinity nor NaN is produced here or for the Double
                // below.
                return vb::Variant(in_.ConsumeFloatingPoint<float>());
            case 4:
                return vb::Variant(in_.ConsumeFloatingPoint<double>());
            case 5:
                // A Date holds what VB's Date type can: 1 January 100 to 31 December 9999.
                return vb::Variant(
                    vb::DateTime(in_.ConsumeFloatingPointInRange(-657434.0, 2958465.99998)));
            case 6:
                return vb::Variant(in_.ConsumeBool());
            case 7:
                // The pick can be Nothing or the control itself, so a member can receive its own
                // control as an argument.
                return objects_[in_.ConsumeIntegralInRange<std::size_t>(0, objects_.size() - 1)];
            case 8:
                return vb::Variant(std::string(in_.PickValueInArray(texts)));
            default:
                return vb::Variant(in_.ConsumeRandomLengthString(64));
        }
    }

    // The values hosts pass: slot numbers, counts, the days around today, the texts above.
    vb::Variant typical(vb::ParamType type) {
        switch (type) {
            case vb::ParamType::Integer:
                // Slots are numbered 1 to 10, so this range includes -1 and 0 below them and 11
                // and 12 above.
                return vb::Variant(in_.ConsumeIntegralInRange<std::int16_t>(-1, 12));
            case vb::ParamType::Long:
                // Covers each colour from 0 to 0xFFFFFF and one negative value.
                return vb::Variant(in_.ConsumeIntegralInRange<std::int32_t>(-1, 0xFFFFFF));
            case vb::ParamType::Single:
                return vb::Variant(in_.ConsumeFloatingPointInRange<float>(-100.0f, 20000.0f));
            case vb::ParamType::Double:
                return vb::Variant(in_.ConsumeFloatingPointInRange(-100.0, 20000.0));
            case vb::ParamType::Date: {
                // Gives 6 to 22 March 2008, so month ends are not reached from here.
                const vb::DateTime day =
                    vb::DateTime::fromDate(2008, 3, 14).addDays(in_.ConsumeIntegralInRange(-8, 8));
                // 1439 minutes is 23:59, so the time never moves the date to the next day.
                return vb::Variant(day.addMinutes(in_.ConsumeIntegralInRange(0, 1439)));
            }
            case vb::ParamType::Boolean:
                return vb::Variant(in_.ConsumeBool());
            case vb::ParamType::Object:
                return objects_[in_.ConsumeIntegralInRange<std::size_t>(0, objects_.size() - 1)];
            case vb::ParamType::String:
            case vb::ParamType::Variant:
                // Text serves both types. argument does not send Variant here; its case completes
                // the switch.
                break;
        }
        return vb::Variant(std::string(in_.PickValueInArray(texts)));
    }

    FuzzedDataProvider& in_;
    // Members are destroyed in reverse order, so the control goes before the events and the
    // platform it was set up with. Moving control_ above them would reverse that.
    ebron::headless::HeadlessPlatform platform_;
    ebron::control::SchedulerEvents events_;
    std::shared_ptr<ctlScheduler> control_;
    std::vector<vb::Variant> objects_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // Each input gets a new session, so no control state carries over and a failing input can be
    // replayed alone.
    Session session(in);
    session.run();
    return 0;
}
