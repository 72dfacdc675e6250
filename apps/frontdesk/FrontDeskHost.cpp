/*
 * Answers the scheduler control's events: handlers read the control's named fields, ask the
 * dialogs, write to the practice database and put the result back on the control. Work that may
 * fail runs inside answer(), which shows the error and, where asked, loads the schedule again.
 * ResourceOnClick fills a slot through loadSlot() and leaves a check in pendingChecks_; depth_
 * holds those checks back until the outermost answer is done. showCancelled_ is shared by slot
 * loads, the week window and the printed day. start() gives the control its colours and lists.
 */
#include "frontdesk/FrontDeskHost.h"

#include <QStringList>
#include <stdexcept>

#include "components/DayView.h"
#include "control/ctlScheduler.h"
#include "frontdesk/DateBridge.h"
#include "frontdesk/HostStrings.h"
#include "frontdesk/NextAvailableFinder.h"
#include "frontdesk/StatusPalette.h"
#include "vb/Convert.h"
#include "vb/VbError.h"

namespace ebron::frontdesk {

namespace {

// Slots are numbered from 1 to this bound in the control's field names (Resource1Value,
// DayIncrement1); slotNumber() and the loops over the slots share it.
constexpr int slotCount = 10;
// How far ahead the recall list looks.
constexpr int recallDays = 30;

// Texts cross to the control as UTF-8: toStdString() writes it here and qs() reads it back, so
// accented names survive the round trip.
vb::Variant text(const QString& value) {
    return vb::Variant(value.toStdString());
}

QString qs(const std::string& value) {
    return QString::fromStdString(value);
}

// A failure of the front desk's own, not of the database or the control.
class HostError : public std::runtime_error {
  public:
    // The message is kept as UTF-8, which the std::exception handler in answer() decodes again.
    // Throwing a HostError inside answer() is how a handler stops and tells the user why.
    explicit HostError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

qint64 idOf(const QString& value, const QString& what) {
    bool ok = false;
    // Blank or non-numeric text throws instead of becoming 0, so no query runs with an ID nobody
    // entered: " 42 " gives 42, while "42a" and "" throw.
    const qint64 id = value.trimmed().toLongLong(&ok);
    if (!ok) throw HostError(QStringLiteral("\"%1\" is not the ID of %2").arg(value, what));
    return id;
}

std::optional<qint64> optionalIdOf(const QString& value, const QString& what) {
    // Only blank text means that nothing was chosen. Text that is present but no number still
    // throws in idOf(), so a damaged ID is not stored as none.
    if (value.trimmed().isEmpty()) return std::nullopt;
    return idOf(value, what);
}

QDateTime momentOf(const QString& value, const QString& what) {
    // Unreadable text throws before the caller stores anything; booking, dragging and resizing
    // depend on that for the start and end they read from the control's fields.
    const std::optional<QDateTime> moment = DateBridge::fromText(value);
    if (!moment) throw HostError(QStringLiteral("\"%1\" is not a time for %2").arg(value, what));
    return *moment;
}

std::int16_t slotNumber(const QString& slot) {
    bool ok = false;
    // The range is checked before the value is narrowed: "3" gives 3, while "0", "11" and blank
    // text throw. Callers can then build names such as Resource3Date from the result.
    const int n = slot.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > slotCount) throw HostError(QStringLiteral("No schedule %1").arg(slot));
    return static_cast<std::int16_t>(n);
}

QString identityPart(const QString& identity, int part) {
    // Part 0 of "17~x~y" is "17". A text without a tilde is its own part 0 and a part that is not
    // there comes back empty, so one call reads both a plain ID and a whole identity string.
    return identity.section(QLatin1Char('~'), part, part);
}

// A quick comment after what the field already holds, as a sentence of its own.
QString appended(const QString& current, const QString& comment) {
    // With "Fasting" in the field and "Bring card" chosen the result is "Fasting.  Bring card"; a
    // field that ends in a full stop gets only the two spaces. A comment the field already
    // contains is not added a second time.
    if (current.trimmed().isEmpty()) return comment;
    if (current.contains(comment)) return current;
    return current +
           (current.trimmed().endsWith(QLatin1Char('.')) ? QStringLiteral("  ")
                                                         : QStringLiteral(".  ")) +
           comment;
}

}  // namespace

// Registering for events comes last, when the members that the handlers use are ready. The
// scheduler must outlive the host, because the destructor calls it again. queue_ is the target of
// the host's queued calls: once it is destroyed Qt drops the calls still waiting for it, so none
// of them runs on a host that is gone.
FrontDeskHost::FrontDeskHost(control::ctlScheduler& scheduler, PracticeDatabase& db,
                             FrontDeskDialogs& dialogs)
    : scheduler_(scheduler),
      db_(db),
      dialogs_(dialogs),
      now_([] { return QDateTime::currentDateTime(); }),
      queue_(std::make_unique<QObject>()) {
    scheduler_.setEvents(this);
}

FrontDeskHost::~FrontDeskHost() {
    // Takes the host off the scheduler before its members are destroyed, so that no later event
    // arrives at a dead object.
    scheduler_.setEvents(nullptr);
}

// The control by name --------------------------------------------------------------------------

QString FrontDeskHost::get(const QString& name) {
    // Whatever type the control keeps a field in, it comes back as text, which is why handlers
    // turn IDs into numbers with idOf() and times into dates with momentOf().
    return qs(vb::cstr(scheduler_.get(name.toStdString())));
}

void FrontDeskHost::set(const QString& name, const QString& value) {
    scheduler_.set(name.toStdString(), text(value));
}

vb::Variant FrontDeskHost::call(const char* name, std::vector<vb::Variant> args) {
    return scheduler_.call(name, std::move(args));
}

// Start-up and loading -------------------------------------------------------------------------

void FrontDeskHost::start(int widthPixels, int heightPixels) {
    // start() is not wrapped in answer(), so an exception from the database or the control goes to
    // its caller. Loads that reach ResourceOnClick in the meantime report their own errors. The
    // status colours are set ahead of the lists, so they are in place for the first load.
    for (const StatusPalette::Entry& e : StatusPalette::entries()) {
        scheduler_.set(e.variable, vb::Variant(StatusPalette::controlColor(e.status)));
    }
    set(QStringLiteral("ImagingEnabled"), QStringLiteral("Y"));
    set(QStringLiteral("TaskingEnabled"), QStringLiteral("true"));
    // A new booking starts with empty comment fields, not the last appointment's.
    set(QStringLiteral("ClearCommentsEnabled"), QStringLiteral("Y"));
    const HostStrings strings(db_);
    // The views and defaults are read by the group change that ResourceGroups runs, and
    // Resources rebuilds the category pickers, so all three go first. An empty list is no list
    // to the control; a practice without groups gets the control's message from ResourceGroups.
    const auto list = [&](const QString& name, const QString& value) {
        if (!value.isEmpty()) set(name, value);
    };
    list(QStringLiteral("ResourceGroupViews"), strings.resourceGroupViews());
    list(QStringLiteral("ResourceGroupDefaults"), strings.resourceGroupDefaults());
    list(QStringLiteral("Resources"), strings.resources());
    set(QStringLiteral("ResourceGroups"), strings.resourceGroups());
    // Height goes before width, the reverse of this method's own parameters. Both are narrowed to
    // 16 bits, so neither may exceed 32767 pixels.
    call("ResizeControl", {vb::Variant(static_cast<std::int16_t>(heightPixels)),
                           vb::Variant(static_cast<std::int16_t>(widthPixels))});
    // The group change leaves its last default slot focused, often one out of view; the desk
    // starts in the first, where the calendar, printing and the week view then act.
    if (!get(QStringLiteral("Resource1Value")).isEmpty()) reloadSlot(QStringLiteral("1"));
}

// Notes the check first and then loads the slot inside answer(). The failure mode is EmptySlot, so
// a load that breaks off halfway leaves no appointments rather than part of a day that looks
// complete.
void FrontDeskHost::ResourceOnClick(std::int16_t intResourceNumber,
                                    const std::string& strResourceValue,
                                    const vb::Variant& strResourceDate) {
    const QString slot = QString::number(intResourceNumber);
    // Every load ends with CheckLoadAllToday, empty slots too: a "Show Today" pass moves those
    // as well and waits for their check.
    pendingChecks_.push_back(slot);
    const QString resource = qs(strResourceValue);
    if (resource.trimmed().isEmpty()) {
        // Inside another answer the depth guard queues the checks when the outermost one ends; an
        // event that comes on its own has to queue them here.
        if (depth_ == 0) queueChecks();
        return;
    }
    answer(QStringLiteral("Could not load schedule %1").arg(slot), slot, OnFailure::EmptySlot,
           false, [&] {
               // The variant may hold a date or a date text. Anything else gives none and becomes
               // an error, so no day is guessed.
               const std::optional<QDateTime> date = DateBridge::fromVariant(strResourceDate);
               if (!date) throw HostError(QStringLiteral("The schedule shows no date"));
               loadSlot(slot, idOf(resource, QStringLiteral("a resource")), date->date());
           });
}

void FrontDeskHost::queueChecks() {
    // One queued run serves all the checks gathered by then: three slots loaded in a row post a
    // single call, which works through the three. The flag is cleared before the run, so that
    // checks added later can queue another.
    if (checksQueued_ || pendingChecks_.empty()) return;
    checksQueued_ = true;
    // Queued rather than called directly, so that the control can return from the event it is
    // raising before CheckLoadAllToday calls into it again.
    QMetaObject::invokeMethod(
        queue_.get(),
        [this] {
            checksQueued_ = false;
            runPendingChecks();
        },
        Qt::QueuedConnection);
}

int FrontDeskHost::runPendingChecks() {
    // A dialog's or the control's own event processing may get here inside an answer; the
    // checks are queued again when that answer is done.
    if (depth_ > 0) return 0;
    int ran = 0;
    // An entry is removed before its call, because the call may load slots whose ResourceOnClick
    // appends to this same list, and the loop takes those too. If "1" and "2" wait and the check
    // of 1 loads that slot again, the new "1" lands behind "2" and three checks run.
    while (!pendingChecks_.empty()) {
        const QString slot = pendingChecks_.front();
        pendingChecks_.pop_front();
        ++ran;
        answer(QStringLiteral("Could not go on to today"), slot, OnFailure::Report, false,
               [&] { call("CheckLoadAllToday", {text(slot)}); });
    }
    return ran;
}

// Fills a slot from the database: business hours and increment, then the coloured blocks, then the
// appointment types, the appointments and the scroll position. An unknown resource throws before
// the day view is touched. It relies on its caller's answer() to deal with a failure between two
// steps.
void FrontDeskHost::loadSlot(const QString& slot, qint64 resourceId, QDate date) {
    const std::optional<Resource> resource = db_.resource(resourceId);
    if (!resource) throw HostError(QStringLiteral("There is no resource %1").arg(resourceId));
    const std::shared_ptr<components::DayView> day = scheduler_.GetDayView(slot.toStdString());
    const std::optional<BusinessHours> hours = db_.businessHours(resourceId, date);
    // A closed day has no business hours: nothing can be booked into it.
    const QTime open = hours ? hours->open : QTime(8, 0);
    // Without hours both ends are 8:00, so the span given to the day view has no length, and the
    // scroll position further down comes out as 7:30.
    const QTime close = hours ? hours->close : QTime(8, 0);
    day->setBusinessHoursBegin(DateBridge::timeOfDay(open));
    day->setBusinessHoursEnd(DateBridge::timeOfDay(close));
    const QString increment = QStringLiteral("DayIncrement%1").arg(slot);
    // An increment the slot already has is kept; only a slot without one gets 15 minutes.
    if (get(increment).isEmpty()) set(increment, QStringLiteral("15"));

    const QDateTime dayStart(date, QTime(0, 0));
    const QDateTime dayEnd(date.addDays(1), QTime(0, 0));
    const auto paint = [&](const QDateTime& from, const QDateTime& to, const QString& what,
                           const QString& color) {
        // Blocks are cut to the day being loaded: one from 22:00 to 2:00 the next morning is
        // passed as 22:00 to midnight, and one that began the evening before starts at 0:00.
        call("AddResourceTemplate", {vb::Variant(DateBridge::toVb(std::max(from, dayStart))),
                                     vb::Variant(DateBridge::toVb(std::min(to, dayEnd))),
                                     text(what), text(color), text(slot), vb::Variant("Y")});
    };
    // The closed block spans the whole day and goes in first, as the ground on which the template
    // blocks then follow.
    paint(dayStart, dayEnd, QStringLiteral("Closed"), QString::fromLatin1(closedColor));
    for (const TemplateBlock& t : db_.templates(resourceId, date)) {
        paint(t.start, t.end, t.description, t.color);
    }
    // The list of types belongs to the resource, so it is set again with each load, for this slot
    // alone.
    call("SetAppointmentType", {text(HostStrings(db_).appointmentTypes(resourceId)), text(slot)});
    for (const Appointment& a : db_.appointments(resourceId, date)) {
        // A cancelled appointment left out here is missing from the slot's set as well, so
        // onSchedule() returns null for it; goTo() allows for that.
        if (a.status == AppointmentStatus::Cancelled && !showCancelled_) continue;
        call("AddAppointment",
             {text(slot), text(description(a)), vb::Variant(DateBridge::toVb(a.start)),
              vb::Variant(DateBridge::toVb(a.end)), text(QString::number(a.id)),
              text(statusName(a.status)),
              text(a.recurrenceId ? QString::number(*a.recurrenceId) : QString()),
              text(QString::number(a.patientId))});
    }
    // Half an hour before opening; the first load of a resource fixes where the slot scrolls.
    const QTime top = open.addSecs(-30 * 60);
    call("DisplayTopIndex", {vb::Variant(DateBridge::toVb(QDateTime(date, top))), text(slot)});
}

void FrontDeskHost::reloadSlot(const QString& slot) {
    // Slot text outside 1 to 10, an empty one included, throws in slotNumber() before the control
    // is called.
    call("RefreshSchedule", {vb::Variant(slotNumber(slot))});
}

void FrontDeskHost::reloadAll() {
    // The focused slot is loaded last, so that the focus ends where it was; a reload moves it,
    // which is how start() reaches slot 1. With slots 1, 2 and 3 filled and slot 1 focused the
    // order is 2, 3, 1. Slots without a resource are passed over.
    const QString focused = get("ResourceNumber");
    for (int n = 1; n <= slotCount; ++n) {
        const QString slot = QString::number(n);
        if (slot == focused) continue;
        if (!get(QStringLiteral("Resource%1Value").arg(n)).isEmpty()) {
            reloadSlot(slot);
        }
    }
    if (!get(QStringLiteral("Resource%1Value").arg(focused)).isEmpty()) {
        reloadSlot(focused);
    }
}

QString FrontDeskHost::description(const Appointment& appointment) const {
    // A missing type, an unknown one and one with a blank caption all give the patient's name
    // alone, without a trailing dash. Slots, the week window and new bookings use this same text,
    // so an appointment reads alike in each.
    const QString caption = typeCaption(appointment.appointmentTypeId);
    return caption.isEmpty() ? appointment.patientName
                             : appointment.patientName + QStringLiteral(" - ") + caption;
}

QString FrontDeskHost::typeCaption(const std::optional<qint64>& typeId) const {
    if (!typeId) return QString();
    auto found = typeCaptions_.find(*typeId);
    // A caption is read once per type and then kept. A type the database does not know is kept as
    // a blank caption, so it is not looked up again either. A caption changed in the database
    // later is not picked up here.
    if (found == typeCaptions_.end()) {
        const std::optional<AppointmentType> type = db_.appointmentType(*typeId);
        found = typeCaptions_.emplace(*typeId, type ? type->caption : QString()).first;
    }
    return found->second;
}

// Answers that store --------------------------------------------------------------------------

void FrontDeskHost::answer(const QString& action, const QString& slot, OnFailure onFailure,
                           bool handOver, const std::function<void()>& work) {
    // Counts nested answers, and counts down however answer() is left, by an exception too. The
    // guard is released after the error box and the reload below, so checks raised by those loads
    // wait as well; only the step from 1 to 0 queues them.
    struct Depth {
        FrontDeskHost& host;
        explicit Depth(FrontDeskHost& h) : host(h) { ++host.depth_; }
        ~Depth() {
            if (--host.depth_ == 0) host.queueChecks();
        }
    } depth(*this);
    QString failure;
    // DatabaseError is itself a std::exception, so its handler has to stand before the general one
    // or it would not be reached. As failures end here, a nested answer, such as a slot load that
    // fails inside a larger reload, reports its own error and the outer work goes on.
    try {
        work();
    } catch (const DatabaseError& e) {
        failure = e.message();
    } catch (const vb::VbError& e) {
        failure = QStringLiteral("Error %1: %2").arg(e.number()).arg(qs(e.description()));
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        dialogs_.showError(action + QStringLiteral(".\n\n") + failure);
        // The schedule shows again what is stored. A reload that fails itself leaves the
        // slot empty, which shows nothing that is not stored either.
        try {
            // ResourceOnClick asks for this mode, as there the load itself has failed. With Report
            // none of the three applies and the schedule stays as it is.
            if (onFailure == OnFailure::EmptySlot) {
                scheduler_.GetDayView(slot.toStdString())->appointmentSet().clear();
            }
            if (onFailure == OnFailure::ReloadSlot) reloadSlot(slot);
            if (onFailure == OnFailure::ReloadAll) reloadAll();
        } catch (const std::exception& e) {
            dialogs_.showError(QStringLiteral("Could not load the schedule again.\n\n") +
                               QString::fromUtf8(e.what()));
        }
    }
    // Done after a failure as well as after success, so UserControlEnabled is true again either
    // way. Handlers that pass false for handOver leave it alone.
    if (handOver) scheduler_.set("UserControlEnabled", vb::Variant(true));
}

// Finds the stored ID of the appointment the control is working on. AppKey picks the entry in the
// slot's set, and the ID in its tag must equal the one in AppAppointmentId. Callers write to the
// database with the result, so a disagreement throws rather than let a change land on another
// appointment.
qint64 FrontDeskHost::currentAppointment(const QString& slot) {
    const std::int32_t key = vb::clng(scheduler_.get("AppKey"));
    const components::AppointmentRef a =
        scheduler_.GetDayView(slot.toStdString())->appointmentSet().find(key);
    // A key from before a reload finds nothing, because reloaded appointments get new keys.
    if (!a) throw HostError(QStringLiteral("The appointment is no longer on the schedule"));
    const QString id = identityPart(qs(a->tag()), 0).trimmed();
    // The tag of a new entry has no ID until AddApptWithPatient passes one with SetAppId.
    if (id.isEmpty()) throw HostError(QStringLiteral("The appointment has not been stored yet"));
    // During a drag the field holds the whole identity string; its first part is the ID.
    const QString panel = identityPart(get("AppAppointmentId"), 0).trimmed();
    if (panel != id) {
        throw HostError(
            QStringLiteral("The details show appointment %1, the schedule %2").arg(panel, id));
    }
    return idOf(id, QStringLiteral("an appointment"));
}

components::AppointmentRef FrontDeskHost::onSchedule(const QString& slot, qint64 appointmentId) {
    const components::AppointmentSet& set =
        scheduler_.GetDayView(slot.toStdString())->appointmentSet();
    // Searches by stored ID and not by key, since keys change when a slot is loaded again. A null
    // result means that the slot does not show the appointment.
    for (const components::AppointmentRef& a : set.items()) {
        if (identityPart(qs(a->tag()), 0) == QString::number(appointmentId)) return a;
    }
    return nullptr;
}

void FrontDeskHost::AddApptWithPatient(const std::string& strResourceNumber,
                                       const std::string& strResourceEID) {
    const QString slot = qs(strResourceNumber);
    // The control already shows the new entry when this runs; the database row is made next, and
    // the entry then gets its ID. Should a step after the booking fail, the row stays stored and
    // the reload of the slot shows it.
    answer(QStringLiteral("Could not book the appointment"), slot, OnFailure::ReloadSlot, true,
           [&] {
               // All fields are read and converted before bookAppointment(), so a bad ID or time
               // throws with nothing stored. The referring provider and the type may be blank; the
               // resource, the patient and both times may not.
               Appointment a;
               a.resourceId = idOf(qs(strResourceEID), QStringLiteral("a resource"));
               a.start = momentOf(get("AppStartDateTime"), QStringLiteral("the start"));
               a.end = momentOf(get("AppEndDateTime"), QStringLiteral("the end"));
               const QString patient = get("AppPatEID").trimmed();
               a.patientId = idOf(patient, QStringLiteral("a patient"));
               a.comments = get("AppComments");
               a.chiefComplaint = get("AppChiefComplaint");
               a.priorAuthNumber = get("AppPriorAuthNum");
               a.referringProviderId =
                   optionalIdOf(get("AppRefProviderEID"), QStringLiteral("a referring provider"));
               a.appointmentTypeId =
                   optionalIdOf(get("AppointmentTypeID"), QStringLiteral("an appointment type"));
               // The key is the one handle on the new entry until it has an ID, so SetAppId needs
               // it to know which entry to mark.
               const std::int32_t key = vb::clng(scheduler_.get("AppKey"));
               const qint64 id = db_.bookAppointment(a);
               call("SetAppId",
                    {text(slot), text(QString::number(id)), vb::Variant(key), text(patient)});
               // The row is read back because its status and patient name were not filled in on
               // the record above. The entry then carries the status and description that a reload
               // would give it.
               const std::optional<Appointment> stored = db_.appointment(id);
               const components::AppointmentRef booked = onSchedule(slot, id);
               if (!stored || !booked) throw HostError(QStringLiteral("The booking vanished"));
               call("SetStatus", {vb::Variant(booked), text(statusName(stored->status))});
               booked->setDescription(description(*stored).toStdString());
           });
}

void FrontDeskHost::UpdateAppStatus(const std::string&, vb::Variant& strStatus) {
    const QString slot = get("ResourceNumber");
    answer(QStringLiteral("Could not change the status"), slot, OnFailure::ReloadSlot, true, [&] {
        const QString name = qs(vb::cstr(strStatus)).trimmed();
        // The name has to be a known status before anything is written. The database comes first
        // and the control second, so a refused write never reaches UpdateCurrentAppStatus, and the
        // reload brings back the stored status.
        const std::optional<AppointmentStatus> status = statusFromName(name);
        if (!status) throw HostError(QStringLiteral("There is no status \"%1\"").arg(name));
        db_.setAppointmentStatus(currentAppointment(slot), *status);
        call("UpdateCurrentAppStatus", {text(name)});
    });
}

void FrontDeskHost::ResourceAfterDrag(const std::string& strResourceValue,
                                      const std::string& strResourceNumber) {
    const QString slot = qs(strResourceNumber);
    // The appointment has left another slot too: on failure every slot is loaded again.
    answer(QStringLiteral("Could not move the appointment"), slot, OnFailure::ReloadAll, true, [&] {
        // The entry already lies in the slot it was dropped on, so it is looked up there, and the
        // two time fields are taken as its new times. They are converted before moveAppointment()
        // is entered, so a bad one moves nothing.
        const qint64 id = currentAppointment(slot);
        db_.moveAppointment(id, idOf(qs(strResourceValue), QStringLiteral("a resource")),
                            momentOf(get("AppStartDateTime"), QStringLiteral("the start")),
                            momentOf(get("AppEndDateTime"), QStringLiteral("the end")));
    });
}

void FrontDeskHost::ResourceAfterResize(const std::string&, const std::string& strResourceNumber) {
    const QString slot = qs(strResourceNumber);
    answer(QStringLiteral("Could not change the length of the appointment"), slot,
           OnFailure::ReloadSlot, true, [&] {
               // Start and end are both stored, so it does not matter which edge was pulled; the
               // resource stays as it is.
               db_.resizeAppointment(currentAppointment(slot),
                                     momentOf(get("AppStartDateTime"), QStringLiteral("the start")),
                                     momentOf(get("AppEndDateTime"), QStringLiteral("the end")));
           });
}

void FrontDeskHost::ResourceBeforeRemove(const std::string&, const std::string& strResourceNumber) {
    // The entry is still in the slot at this point, which currentAppointment() needs in order to
    // find it by its key.
    const QString slot = qs(strResourceNumber);
    // Reloaded on failure, the slot holds the appointment under a new key, so the removal that
    // follows this event finds nothing to take away.
    answer(QStringLiteral("Could not remove the appointment"), slot, OnFailure::ReloadSlot, true,
           [&] { db_.removeAppointment(currentAppointment(slot)); });
}

void FrontDeskHost::SaveAdditionalAppInfo(const std::string&) {
    const QString slot = get("ResourceNumber");
    answer(QStringLiteral("Could not save the appointment's details"), slot, OnFailure::ReloadSlot,
           true, [&] {
               // The four fields are stored together as the panel holds them, blank ones included:
               // clearing a field on the panel clears it in the database, and a blank provider ID
               // stores no provider. What QuickComments and RefProviderSearch put on the panel for
               // a stored appointment is saved here.
               AdditionalInfo info;
               info.comments = get("AppComments");
               info.chiefComplaint = get("AppChiefComplaint");
               info.priorAuthNumber = get("AppPriorAuthNum");
               info.referringProviderId =
                   optionalIdOf(get("AppRefProviderEID"), QStringLiteral("a referring provider"));
               db_.saveAdditionalInfo(currentAppointment(slot), info);
           });
}

void FrontDeskHost::AppointmentSelected(const std::string& strResourceNumber) {
    const QString slot = qs(strResourceNumber);
    answer(QStringLiteral("Could not open the appointment"), slot, OnFailure::Report, true, [&] {
        // The details come from the database and are written over the panel's fields one after the
        // other, blank values too, so nothing of the appointment selected before is left to be
        // saved with this one.
        const Appointment a = appointmentOf(QString::number(currentAppointment(slot)));
        set(QStringLiteral("AppComments"), a.comments);
        set(QStringLiteral("AppChiefComplaint"), a.chiefComplaint);
        set(QStringLiteral("AppPriorAuthNum"), a.priorAuthNumber);
        // Without a referring provider both the name and the ID are blanked. Blanking the name
        // alone would leave the earlier ID in place, and SaveAdditionalAppInfo would store it for
        // this appointment.
        const std::optional<ReferringProvider> referrer =
            a.referringProviderId ? db_.referringProvider(*a.referringProviderId) : std::nullopt;
        set(QStringLiteral("AppRefProvider"), referrer ? referrer->displayName() : QString());
        set(QStringLiteral("AppRefProviderEID"),
            referrer ? QString::number(referrer->id) : QString());
        set(QStringLiteral("AppPatEID"), QString::number(a.patientId));
        loadPatient(a.patientId);
    });
}

// The patient panel ----------------------------------------------------------------------------

void FrontDeskHost::loadPatient(qint64 patientId) {
    // An unknown patient throws before the first field changes, so the panel keeps the patient it
    // had. After that each field in the table gets a value, blank or "0" where there is none, so
    // none keeps the last patient's. PatientLoaded is called once they are all set.
    const std::optional<Patient> found = db_.patient(patientId);
    if (!found) throw HostError(QStringLiteral("There is no patient %1").arg(patientId));
    const Patient& p = *found;
    const auto yesNo = [](bool value) { return value ? QStringLiteral("Y") : QStringLiteral("N"); };
    const std::pair<const char*, QString> fields[] = {
        {"PatEID", QString::number(p.id)},
        {"PatName", p.displayName()},
        {"PatHomePhone", p.homePhone},
        {"PatHomePhoneExt", p.homePhoneExt},
        {"PatWorkPhone", p.workPhone},
        {"PatWorkPhoneExt", p.workPhoneExt},
        {"PatOtherPhone", p.otherPhone},
        {"PatOtherPhoneExt", p.otherPhoneExt},
        {"PatPriIns", p.primaryInsurance.name},
        {"PatSecIns", p.secondaryInsurance.name},
        {"PatPrimaryActive", yesNo(p.primaryInsurance.active)},
        {"PatSecondaryActive", yesNo(p.secondaryInsurance.active)},
        {"PatPrimaryCoPay", HostStrings::money(p.primaryInsurance.copayCents)},
        {"PatSecondaryCoPay", HostStrings::money(p.secondaryInsurance.copayCents)},
        {"PatChartNumber", p.chartNumber},
        {"PatPCP", p.pcp},
        {"PatBalance30", HostStrings::money(p.balance30Cents)},
        {"PatBalance60", HostStrings::money(p.balance60Cents)},
        {"PatBalance90", HostStrings::money(p.balance90Cents)},
        {"PatBalance180", HostStrings::money(p.balance180Cents)},
        {"PatSex", p.sex},
        {"PatDOB", DateBridge::usDate(p.dateOfBirth)},
        {"PatDOD", p.rhcDate.isValid() ? DateBridge::usDate(p.rhcDate) : QString()},
        {"PhotoServerUsed", QStringLiteral("Local")},
        {"PhotoServerPath", QStringLiteral("photos")},
        {"PhotoImageId", p.photoId.isEmpty() ? QStringLiteral("0") : p.photoId},
        {"PhotoSaveLoc", QString()},
    };
    for (const auto& [name, value] : fields) set(QString::fromLatin1(name), value);
    call("PatientLoaded");
}

bool FrontDeskHost::isLoadedPatient(qint64 patientId) {
    // Compared as text: with no patient loaded PatEID is blank and matches no ID, whereas idOf()
    // would throw.
    return get("PatEID").trimmed() == QString::number(patientId);
}

void FrontDeskHost::PatientSearch() {
    answer(QStringLiteral("Could not open the patient"), QString(), OnFailure::Report, false, [&] {
        // A cancelled search gives no ID and leaves the loaded patient in place.
        if (const std::optional<qint64> id = dialogs_.searchPatient()) loadPatient(*id);
    });
}

void FrontDeskHost::ValidatePatient(const std::string& strPatientEID) {
    answer(QStringLiteral("Could not check the insurance"), QString(), OnFailure::Report, false,
           [&] { dialogs_.eligibility(patientOf(qs(strPatientEID))); });
}

void FrontDeskHost::OpenPatient(const std::string& strPatientEID) {
    answer(QStringLiteral("Could not store the patient"), QString(), OnFailure::Report, false, [&] {
        const Patient p = patientOf(qs(strPatientEID));
        // Cancelling stores nothing. After the write the panel is loaded again only if it shows
        // this patient; otherwise the user would find another patient there than before.
        if (const std::optional<PatientContact> contact = dialogs_.patientSetup(p)) {
            db_.updatePatientContact(p.id, *contact);
            if (isLoadedPatient(p.id)) loadPatient(p.id);
        }
    });
}

void FrontDeskHost::OpenPatientHistory(const std::string& strPatientEID) {
    answer(QStringLiteral("Could not show the history"), QString(), OnFailure::Report, false, [&] {
        const Patient p = patientOf(qs(strPatientEID));
        std::vector<Visit> visits;
        // Nothing is filtered by status here, unlike in the printing methods, so cancelled
        // appointments and no-shows that the database returns are part of the history.
        for (const Appointment& a : db_.appointmentsOfPatient(p.id)) visits.push_back(visitOf(a));
        dialogs_.patientHistory(p, visits);
    });
}

void FrontDeskHost::DisplayPhoto(const std::string& strServerUsed, const std::string& strServerPath,
                                 const std::string& strImageId,
                                 const std::string& strSaveLocation) {
    answer(QStringLiteral("Could not show the photo"), QString(), OnFailure::Report, false, [&] {
        // The event brings the photo's settings but no patient, so the patient is taken from the
        // panel; with none loaded patientOf() throws and no photo is shown. The braces fill
        // PhotoSettings in the order of its fields.
        dialogs_.showPhoto(patientOf(get("PatEID")), {qs(strServerUsed), qs(strServerPath),
                                                      qs(strImageId), qs(strSaveLocation)});
    });
}

void FrontDeskHost::HidePhoto() {
    dialogs_.hidePhoto();
}

void FrontDeskHost::RefProviderSearch() {
    answer(QStringLiteral("Could not choose the referring provider"), QString(), OnFailure::Report,
           false, [&] {
               // Only the panel changes here. The provider reaches the database later, through
               // AddApptWithPatient for a new booking or SaveAdditionalAppInfo for a stored
               // appointment.
               const std::optional<qint64> id = dialogs_.searchReferringProvider();
               if (!id) return;
               const std::optional<ReferringProvider> r = db_.referringProvider(*id);
               if (!r)
                   throw HostError(QStringLiteral("There is no referring provider %1").arg(*id));
               set(QStringLiteral("AppRefProvider"), r->displayName());
               set(QStringLiteral("AppRefProviderEID"), QString::number(r->id));
           });
}

void FrontDeskHost::QuickComments(const std::string& strText, const std::string& strType) {
    answer(QStringLiteral("Could not add the quick comment"), QString(), OnFailure::Report, false,
           [&] {
               // Any type but "Chief" counts as the comment field. The one flag picks both the
               // list offered and the field written, so a chief complaint cannot end up among the
               // comments.
               const bool chief = strType == "Chief";
               const QuickCommentType type =
                   chief ? QuickCommentType::Chief : QuickCommentType::Comment;
               const QString current = qs(strText);
               const std::optional<QString> chosen =
                   dialogs_.pickQuickComment(type, db_.quickComments(type), current);
               if (!chosen) return;
               set(chief ? QStringLiteral("AppChiefComplaint") : QStringLiteral("AppComments"),
                   appended(current, *chosen));
           });
}

// Finding and going to appointments -------------------------------------------------------------

void FrontDeskHost::NextAvailable(const std::string& strResourceEID,
                                  const std::string& strResourceNumber) {
    const QString slot = qs(strResourceNumber);
    answer(
        QStringLiteral("Could not find the next available time"), slot, OnFailure::Report, false,
        [&] {
            // Tested ahead of resourceOf(), whose complaint about a blank ID would not tell the
            // user to pick a resource.
            if (qs(strResourceEID).trimmed().isEmpty()) {
                throw HostError(QStringLiteral("Choose a resource for the schedule first"));
            }
            const Resource resource = resourceOf(qs(strResourceEID));
            const std::shared_ptr<components::DayView> day =
                scheduler_.GetDayView(slot.toStdString());
            const QDate shown = DateBridge::dateOf(day->currentDate());
            // The clock is asked once, so that the date compared below and the starting time
            // belong to the same instant, even around midnight.
            const QDateTime now = now_();
            // The search starts at midnight of the shown day if that day lies ahead, and otherwise
            // now. At 14:10 on 4 March, a slot showing 6 March is searched from 6 March 0:00, and
            // one showing 1 or 4 March from 14:10 on 4 March.
            const QDateTime from = shown > now.date() ? QDateTime(shown, QTime(0, 0)) : now;
            const int interval = day->intervalMinutes();
            const std::optional<QDateTime> found =
                NextAvailableFinder(db_).find(resource.id, from, interval);
            if (!found) {
                dialogs_.showInformation(QStringLiteral("%1 has no free time in the next %2 days.")
                                             .arg(resource.name)
                                             .arg(NextAvailableFinder::defaultHorizonDays));
                return;
            }
            showWholeDay(slot, *found);
        });
}

// Moves the slot to the moment's date and leaves the time slot of the moment the only one
// selected, scrolled into view, ready for "Schedule Patient".
void FrontDeskHost::showWholeDay(const QString& slot, const QDateTime& moment) {
    const std::int16_t n = slotNumber(slot);
    scheduler_.set("Resource" + std::to_string(n) + "Date",
                   vb::Variant(DateBridge::toVb(moment.date())));
    const std::shared_ptr<components::DayView> day = scheduler_.GetDayView(slot.toStdString());
    // The control may refuse the new date when another slot already has this resource on that day.
    // Reading the date back finds this out before a time is selected on the wrong day.
    if (DateBridge::dateOf(day->currentDate()) != moment.date()) {
        throw HostError(QStringLiteral("Another schedule shows this resource on %1")
                            .arg(moment.date().toString(Qt::ISODate)));
    }
    const std::string selected = "Resource" + std::to_string(n) + "TimeSlotSelected";
    for (const vb::DateTime t : day->selectedTimeSlots()) {
        scheduler_.set(selected, vb::Variant(false), {vb::Variant(t)});
    }
    const vb::DateTime at = DateBridge::toVb(moment);
    scheduler_.set(selected, vb::Variant(true), {vb::Variant(at)});
    // Two intervals above the moment: with 15-minute slots 9:00 scrolls to 8:30, so a little of
    // the time before it stays in view.
    scheduler_.set("Resource" + std::to_string(n) + "TopIndex",
                   vb::Variant(at.addMinutes(-2 * day->intervalMinutes())));
}

void FrontDeskHost::AppointmentSearch(const std::string& strResourceNumber) {
    const QString slot = qs(strResourceNumber);
    answer(QStringLiteral("Could not go to the appointment"), slot, OnFailure::Report, false, [&] {
        const QString loaded = get("PatEID").trimmed();
        // A blank PatEID means that no patient is loaded, and the dialog then gets none and lets
        // the user look one up. A loaded ID that the database no longer has leads to the same.
        // Text that is no number is an error.
        const std::optional<Patient> patient =
            loaded.isEmpty() ? std::nullopt
                             : db_.patient(idOf(loaded, QStringLiteral("a patient")));
        const std::optional<qint64> id = dialogs_.searchAppointments(patient);
        if (id) goTo(slot, appointmentOf(QString::number(*id)));
    });
}

void FrontDeskHost::goTo(const QString& slot, const Appointment& appointment) {
    // Works in three steps: find a slot that already shows the resource on that date, or else have
    // the control place it, then select the appointment in that slot and scroll to it.
    const QString resource = QString::number(appointment.resourceId);
    const QDate date = appointment.start.date();
    // A slot that already shows the resource on that date keeps it; placing it again would
    // move the new slot a day on, away from the clash.
    QString target;
    // The loop stops at the first match, so the lowest slot number wins.
    for (int n = 1; n <= slotCount && target.isEmpty(); ++n) {
        const std::string number = std::to_string(n);
        if (get(QString::fromStdString("Resource" + number + "Value")) != resource) continue;
        const std::optional<QDateTime> shown =
            DateBridge::fromVariant(scheduler_.get("Resource" + number + "Date"));
        if (shown && shown->date() == date) target = QString::number(n);
    }
    if (target.isEmpty()) {
        const vb::Variant placed =
            call("SetResourceAndDate",
                 {text(resource), vb::Variant(slotNumber(slot)), text(DateBridge::usDate(date))});
        if (vb::cint(placed) != 0) return;  // the control has told the user why
        // The slot is read back from the control instead of assuming the one asked for, since the
        // selection below has to go to the slot that was filled.
        target = get("ResourceNumber");
    }
    // Null when the slot does not show the appointment, as with a cancelled one while these are
    // hidden; the day is then on view with nothing selected. Otherwise the slot scrolls to half an
    // hour before the start, so 9:00 gives 8:30.
    if (const components::AppointmentRef a = onSchedule(target, appointment.id)) {
        a->setSelected(true);
        scheduler_.set("Resource" + target.toStdString() + "TopIndex",
                       vb::Variant(a->startDateTime().addMinutes(-30)));
    }
}

void FrontDeskHost::RefreshAllSchedules() {
    // The choice lasts: later slot loads, the week window and the printed day schedule follow it
    // until RefreshAllDisplayAll changes it. It is set ahead of the reload because loadSlot()
    // reads it.
    showCancelled_ = false;
    answer(QStringLiteral("Could not load the schedules"), QString(), OnFailure::Report, false,
           [&] { reloadAll(); });
}

void FrontDeskHost::RefreshAllDisplayAll() {
    // Cancelled appointments show from this reload on, until RefreshAllSchedules hides them again.
    showCancelled_ = true;
    answer(QStringLiteral("Could not load the schedules"), QString(), OnFailure::Report, false,
           [&] { reloadAll(); });
}

void FrontDeskHost::AddEditRecurrence(const std::string& strAppInfo,
                                      const std::string& strResourceNumber) {
    const QString slot = qs(strResourceNumber);
    answer(QStringLiteral("Could not change the series"), slot, OnFailure::ReloadAll, false, [&] {
        // The event passes the whole identity string, with the ID as its first part. A blank ID
        // means there is no stored row that a series could start from or end at.
        const QString id = identityPart(qs(strAppInfo), 0).trimmed();
        if (id.isEmpty())
            throw HostError(QStringLiteral("The appointment has not been stored yet"));
        const Appointment a = appointmentOf(id);
        const std::optional<Recurrence> series =
            a.recurrenceId ? db_.recurrence(*a.recurrenceId) : std::nullopt;
        // An appointment outside any series gives the dialog no series and an empty list.
        const std::vector<Appointment> members = a.recurrenceId
                                                     ? db_.appointmentsOfRecurrence(*a.recurrenceId)
                                                     : std::vector<Appointment>{};
        const std::optional<RecurrenceChange> change =
            dialogs_.editRecurrence(visitOf(a), series, members);
        if (!change) return;
        if (change->kind == RecurrenceChange::Kind::StartWeekly) {
            const WeeklySeries made = db_.startWeeklySeries(a.id, change->weeks);
            // Dates on which the time was taken are left out of the series, and the user is told
            // which, for example "03/11/2024, 03/25/2024". By then startWeeklySeries() has
            // returned, so this is a notice and not a question.
            if (!made.skippedDates.empty()) {
                QStringList dates;
                for (const QDate d : made.skippedDates) dates << DateBridge::usDate(d);
                dialogs_.showInformation(
                    QStringLiteral("The series leaves out %1, when the time is taken.")
                        .arg(dates.join(QStringLiteral(", "))));
            }
        } else {
            db_.endSeriesAfter(a.id);
        }
        // Members of the series may be on view in several slots, so all of them are loaded again
        // and not just the one the event came from.
        reloadAll();
    });
}

// The week window -------------------------------------------------------------------------------

void FrontDeskHost::OnWeekLoad(const std::string& strScheduledEID, vb::DateTime strCurrentDate) {
    answer(QStringLiteral("Could not load the week"), QString(), OnFailure::Report, false, [&] {
        const Resource resource = resourceOf(qs(strScheduledEID));
        const QDate date = DateBridge::dateOf(strCurrentDate);
        // Qt counts Monday as 1 and Sunday as 7, so the remainder is the number of days since
        // Sunday: Wednesday 6 March 2024 goes back 3 days to 3 March, and a Sunday goes back 0.
        const QDate sunday = date.addDays(-(date.dayOfWeek() % 7));
        for (int position = 0; position < 7; ++position) {
            const QDate day = sunday.addDays(position);
            const QDateTime dayStart(day, QTime(0, 0));
            const QDateTime dayEnd(day.addDays(1), QTime(0, 0));
            const auto paint = [&](const QDateTime& from, const QDateTime& to, const QString& what,
                                   const QString& color) {
                // Blocks are cut to their day as in loadSlot(), so one that runs past midnight
                // does not spill out of its column.
                call(
                    "AddTemplateWeekview",
                    {vb::Variant(static_cast<std::int16_t>(position)),
                     vb::Variant(DateBridge::toVb(std::max(from, dayStart))),
                     vb::Variant(DateBridge::toVb(std::min(to, dayEnd))), text(what), text(color)});
            };
            paint(dayStart, dayEnd, QStringLiteral("Closed"), QString::fromLatin1(closedColor));
            for (const TemplateBlock& t : db_.templates(resource.id, day)) {
                paint(t.start, t.end, t.description, t.color);
            }
            for (const Appointment& a : db_.appointments(resource.id, day)) {
                if (a.status == AppointmentStatus::Cancelled && !showCancelled_) continue;
                // Appointments count the week's days from 1 but templates count them from 0:
                // Wednesday is 4 here and 3 for AddTemplateWeekview.
                call("AddWkvwAppointment",
                     {text(QString()), text(description(a)), vb::Variant(DateBridge::toVb(a.start)),
                      vb::Variant(DateBridge::toVb(a.end)), text(QString::number(a.id)),
                      text(statusName(a.status)),
                      vb::Variant(static_cast<std::int16_t>(position + 1))});
            }
        }
        // Called when all seven days are in; an exception on an earlier day skips it and ends in
        // the error box.
        call("ShowWkvw");
    });
}

// Printing --------------------------------------------------------------------------------------

Visit FrontDeskHost::visitOf(const Appointment& appointment) const {
    // Joins an appointment with the records that screens and prints show beside it. A missing
    // patient throws, while a missing resource, type or referring provider only leaves its name
    // blank.
    Visit v;
    v.appointment = appointment;
    const std::optional<Patient> patient = db_.patient(appointment.patientId);
    if (!patient)
        throw HostError(QStringLiteral("There is no patient %1").arg(appointment.patientId));
    v.patient = *patient;
    const std::optional<Resource> resource = db_.resource(appointment.resourceId);
    v.resourceName = resource ? resource->name : QString();
    v.typeCaption = typeCaption(appointment.appointmentTypeId);
    if (appointment.referringProviderId) {
        if (const auto r = db_.referringProvider(*appointment.referringProviderId)) {
            v.referringProvider = r->displayName();
        }
    }
    return v;
}

std::vector<Visit> FrontDeskHost::visitsOn(qint64 resourceId, QDate date,
                                           bool withCancelled) const {
    std::vector<Visit> visits;
    for (const Appointment& a : db_.appointments(resourceId, date)) {
        // Filtered before visitOf(), so a cancelled appointment that is not wanted cannot make the
        // list fail over its missing patient.
        if (a.status == AppointmentStatus::Cancelled && !withCancelled) continue;
        visits.push_back(visitOf(a));
    }
    return visits;
}

// Builds the part that the three day prints have in common; PrintDay adds the interval, hours and
// templates, which the other two do not set.
PrintJob FrontDeskHost::dayJob(PrintJob::Kind kind, qint64 resourceId, QDate date,
                               const QString& what) const {
    const std::optional<Resource> resource = db_.resource(resourceId);
    if (!resource) throw HostError(QStringLiteral("There is no resource %1").arg(resourceId));
    PrintJob job;
    job.kind = kind;
    job.date = date;
    job.resource = *resource;
    job.title = QStringLiteral("%1 of %2").arg(what, resource->name);
    // "Face Sheets" becomes "face-sheets", so for a resource with the code DR1 on 4 March 2024 the
    // file is face-sheets-DR1-2024-03-04.pdf. Kind, resource and day together keep the prints of
    // different days apart.
    const QString stem = what.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    job.fileName =
        QStringLiteral("%1-%2-%3.pdf").arg(stem, resource->code, date.toString(Qt::ISODate));
    // Face sheets and superbills are for the patients who come.
    const bool everyone = kind == PrintJob::Kind::DaySchedule && showCancelled_;
    job.visits = visitsOn(resourceId, date, everyone);
    if (kind != PrintJob::Kind::DaySchedule) {
        // Cancelled visits are already gone at this point, because everyone is false for these
        // kinds; only the no-shows are left to take out.
        std::erase_if(job.visits, [](const Visit& v) {
            return v.appointment.status == AppointmentStatus::NoShow;
        });
    }
    return job;
}

void FrontDeskHost::PrintDay(const std::string& ResourceEID, const std::string& ScheduleInfo) {
    answer(QStringLiteral("Could not print the schedule"), QString(), OnFailure::Report, false,
           [&] {
               const std::optional<HostStrings::ScheduleInfo> info =
                   HostStrings::parseScheduleInfo(qs(ScheduleInfo));
               if (!info)
                   throw HostError(QStringLiteral("\"%1\" describes no day").arg(qs(ScheduleInfo)));
               PrintJob job = dayJob(PrintJob::Kind::DaySchedule, resourceOf(qs(ResourceEID)).id,
                                     info->date, QStringLiteral("Schedule"));
               // Interval and hours come from the event's text and not from the stored business
               // hours; dayJob() has filled in the rest.
               job.intervalMinutes = info->intervalMinutes;
               job.beginHour = info->beginHour;
               job.endHour = info->endHour;
               job.templates = db_.templates(job.resource.id, info->date);
               dialogs_.print(job);
           });
}

void FrontDeskHost::PrintResourceSuperbills(const std::string& ResourceEID,
                                            const std::string& strScheduleDate) {
    answer(QStringLiteral("Could not print the day's superbills"), QString(), OnFailure::Report,
           false, [&] {
               // Just the date is used, so a time in the text makes no difference. Text that is no
               // date throws before any visits are gathered.
               const QDate date = momentOf(qs(strScheduleDate), QStringLiteral("the day")).date();
               dialogs_.print(dayJob(PrintJob::Kind::Superbills, resourceOf(qs(ResourceEID)).id,
                                     date, QStringLiteral("Superbills")));
           });
}

void FrontDeskHost::PrintDaysFacesheets(const std::string& ResourceEID,
                                        const std::string& strScheduleDate) {
    answer(QStringLiteral("Could not print the day's face sheets"), QString(), OnFailure::Report,
           false, [&] {
               const QDate date = momentOf(qs(strScheduleDate), QStringLiteral("the day")).date();
               dialogs_.print(dayJob(PrintJob::Kind::FaceSheets, resourceOf(qs(ResourceEID)).id,
                                     date, QStringLiteral("Face Sheets")));
           });
}

void FrontDeskHost::PrintSuperbill(const std::string& strAppID, const std::string& strPatientEID) {
    answer(QStringLiteral("Could not print the superbill"), QString(), OnFailure::Report, false,
           [&] {
               PrintJob job;
               job.kind = PrintJob::Kind::Superbills;
               // Looked up for both forms, so an unknown patient ID is an error even when the
               // superbill is for an appointment.
               const Patient patient = patientOf(qs(strPatientEID));
               // The panel's superbill button sends "0": the patient's, for today.
               if (qs(strAppID).trimmed() == QStringLiteral("0")) {
                   // This form has no visit: the patient goes into job.patient and visits stays
                   // empty. The appointment form below does the reverse and fills only visits.
                   job.patient = patient;
                   job.date = now_().date();
                   job.title = QStringLiteral("Superbill of %1").arg(patient.displayName());
                   job.fileName = QStringLiteral("superbill-patient-%1.pdf").arg(patient.id);
               } else {
                   const Visit v = visitOf(appointmentOf(qs(strAppID)));
                   job.date = v.appointment.start.date();
                   job.title = QStringLiteral("Superbill of %1").arg(v.patient.displayName());
                   job.fileName = QStringLiteral("superbill-%1.pdf").arg(v.appointment.id);
                   job.visits.push_back(v);
               }
               dialogs_.print(job);
           });
}

void FrontDeskHost::PrintFaceSheet(const std::string& strAppID, const std::string& strPatientEID) {
    answer(QStringLiteral("Could not print the face sheet"), QString(), OnFailure::Report, false,
           [&] {
               const Visit v = visitOf(appointmentOf(qs(strAppID)));
               // The event names the appointment and the patient separately. If they disagree
               // nothing is printed, so a face sheet cannot come out for a patient other than the
               // one asked for.
               if (v.patient.id != patientOf(qs(strPatientEID)).id) {
                   throw HostError(QStringLiteral("The appointment is another patient's"));
               }
               PrintJob job;
               job.kind = PrintJob::Kind::FaceSheets;
               job.date = v.appointment.start.date();
               job.title = QStringLiteral("Face Sheet of %1").arg(v.patient.displayName());
               job.fileName = QStringLiteral("facesheet-%1.pdf").arg(v.appointment.id);
               job.visits.push_back(v);
               dialogs_.print(job);
           });
}

void FrontDeskHost::PrintTxPlan(const std::string& strAppID, const std::string& strPatientEID,
                                const std::string& strScheduleDate) {
    answer(QStringLiteral("Could not print the treatment plan"), QString(), OnFailure::Report,
           false, [&] {
               const Patient patient = patientOf(qs(strPatientEID));
               const Appointment from = appointmentOf(qs(strAppID));
               const QDate date =
                   momentOf(qs(strScheduleDate), QStringLiteral("the plan's start")).date();
               PrintJob job;
               job.kind = PrintJob::Kind::TreatmentPlan;
               job.patient = patient;
               job.date = date;
               job.title = QStringLiteral("Treatment Plan of %1").arg(patient.displayName());
               job.fileName = QStringLiteral("treatment-plan-%1-%2.pdf")
                                  .arg(patient.id)
                                  .arg(date.toString(Qt::ISODate));
               for (const Appointment& a : db_.appointmentsOfPatient(patient.id)) {
                   // The plan starts at the earlier of the date asked for and the chosen
                   // appointment's day: asked from 10 March with an appointment on 4 March, it
                   // lists visits from 4 March on. Cancelled visits are skipped, but no-shows stay
                   // in.
                   if (a.start.date() < std::min(date, from.start.date())) continue;
                   if (a.status == AppointmentStatus::Cancelled) continue;
                   job.visits.push_back(visitOf(a));
               }
               // A resource that cannot be found is no error here; the plan is printed with the
               // job's resource left as it was built.
               if (const std::optional<Resource> r = db_.resource(from.resourceId))
                   job.resource = *r;
               dialogs_.print(job);
           });
}

// The office's other screens ---------------------------------------------------------------------

void FrontDeskHost::DisplayQuickScan(const std::string& strPatientEID, std::int16_t intScanNumber) {
    answer(QStringLiteral("Could not store the scan"), QString(), OnFailure::Report, false, [&] {
        const Patient p = patientOf(qs(strPatientEID));
        // The dialog gets the patient's earlier scans to show. A cancelled scan gives no type and
        // stores nothing.
        const std::optional<QString> type =
            dialogs_.quickScan(p, intScanNumber, db_.scannedDocuments(p.id));
        if (type) db_.addScannedDocument({0, p.id, intScanNumber, *type, now_()});
    });
}

void FrontDeskHost::DisplayTasking() {
    // An empty patient ID stands for the whole office.
    OpenOfficeCommunication(std::string());
}

void FrontDeskHost::OpenOfficeCommunication(const std::string& strPatientEID) {
    answer(QStringLiteral("Could not store the task"), QString(), OnFailure::Report, false, [&] {
        const QString eid = qs(strPatientEID).trimmed();
        // Only a blank ID means the whole office. One that is present has to be found, so a wrong
        // ID is an error and does not silently widen the list to everybody's tasks.
        const std::optional<Patient> about =
            eid.isEmpty() ? std::nullopt : std::optional<Patient>(patientOf(eid));
        TaskingAnswer reply = dialogs_.officeTasks(
            about, db_.openTasks(about ? std::optional<qint64>(about->id) : std::nullopt));
        // The completed tasks and the new one go through a single inTransaction() call, as one
        // unit of work. An answer with neither changes nothing. The time is set here over whatever
        // the dialog put in, and so is the patient if the screen was about one.
        db_.inTransaction([&] {
            for (const qint64 id : reply.completed) db_.completeTask(id);
            if (reply.newTask) {
                if (about) reply.newTask->patientId = about->id;
                reply.newTask->createdAt = now_();
                db_.addTask(*reply.newTask);
            }
        });
    });
}

void FrontDeskHost::DisplayRecallSetup(const std::string& strPatientEID) {
    answer(QStringLiteral("Could not store the recall"), QString(), OnFailure::Report, false, [&] {
        const Patient p = patientOf(qs(strPatientEID));
        std::optional<Recall> recall = dialogs_.recallSetup(p, db_.resources());
        if (!recall) return;
        // The patient is set from the event after the dialog has answered, so the recall belongs
        // to the patient it was opened for, whatever the answer holds.
        recall->patientId = p.id;
        db_.addRecall(*recall);
    });
}

void FrontDeskHost::DisplayRecallList() {
    answer(QStringLiteral("Could not open the recall"), QString(), OnFailure::Report, false, [&] {
        // Looks 30 days ahead: on 1 March it asks for the recalls up to 31 March.
        const std::vector<Recall> due = db_.recalls(now_().date().addDays(recallDays));
        const std::optional<qint64> chosen = dialogs_.recallList(due);
        if (!chosen) return;
        // The chosen ID is matched against the list just shown, which gives the patient without
        // another query. An ID that is not in the list loads nobody.
        for (const Recall& r : due) {
            if (r.id == *chosen) loadPatient(r.patientId);
        }
    });
}

void FrontDeskHost::DisplayLegend() {
    answer(
        QStringLiteral("Could not show the template key"), QString(), OnFailure::Report, false,
        [&] {
            std::vector<LegendEntry> entries;
            // Status colours come first, marked as such, then the blocks. Closed is added by hand,
            // because loadSlot() and OnWeekLoad() paint it themselves rather than from a template;
            // it counts as blocking, like the kinds that say so.
            for (const StatusPalette::Entry& e : StatusPalette::entries()) {
                entries.push_back({statusName(e.status), QString::fromLatin1(e.hex), true, false});
            }
            entries.push_back(
                {QStringLiteral("Closed"), QString::fromLatin1(closedColor), false, true});
            for (const TemplateKind& k : db_.templateKinds()) {
                entries.push_back({k.description, k.color, false, k.blocksBooking});
            }
            dialogs_.legend(entries);
        });
}

void FrontDeskHost::OpenQuickPay(const std::string& strAppID, const std::string& strPatientEID) {
    answer(QStringLiteral("Could not take the payment"), QString(), OnFailure::Report, false, [&] {
        const Patient p = patientOf(qs(strPatientEID));
        std::optional<Visit> visit;
        // A blank appointment ID is a payment for the patient alone: the dialog gets no visit and
        // no appointment is set below. Text that is present has to name a stored appointment.
        if (!qs(strAppID).trimmed().isEmpty()) visit = visitOf(appointmentOf(qs(strAppID)));
        std::optional<Payment> payment = dialogs_.quickPay(p, visit);
        if (!payment) return;
        // Patient, visit and time are set here after the dialog, so the payment is booked to what
        // the event named and not to what the answer holds.
        payment->patientId = p.id;
        if (visit) payment->appointmentId = visit->appointment.id;
        payment->paidAt = now_();
        db_.addPayment(*payment);
        // The panel's balances are read again after the payment, but only if it shows this
        // patient.
        if (isLoadedPatient(p.id)) loadPatient(p.id);
    });
}

void FrontDeskHost::OpenAuthorization(const std::string& strAppID,
                                      const std::string& strPatientEID) {
    answer(QStringLiteral("Could not store the authorization"), QString(), OnFailure::Report, false,
           [&] {
               const Visit v = visitOf(appointmentOf(qs(strAppID)));
               // Stops before the dialog opens, so an authorization number cannot be entered for
               // an appointment that belongs to someone else.
               if (v.patient.id != patientOf(qs(strPatientEID)).id) {
                   throw HostError(QStringLiteral("The appointment is another patient's"));
               }
               const std::optional<QString> number = dialogs_.authorization(v);
               if (!number) return;
               db_.setPriorAuthNumber(v.appointment.id, *number);
               // A panel that shows this appointment gets the number too. Without this it would
               // keep the old one, and the next SaveAdditionalAppInfo would write that back over
               // the new.
               if (identityPart(get("AppAppointmentId"), 0).trimmed() ==
                   QString::number(v.appointment.id)) {
                   set(QStringLiteral("AppPriorAuthNum"), *number);
               }
           });
}

// Lookups ---------------------------------------------------------------------------------------

Patient FrontDeskHost::patientOf(const QString& patientEid) const {
    // The three lookups keep one rule: text that is no ID, or an ID without a record, throws a
    // HostError. Callers go on with a record that was found and need no test of their own, and the
    // message reaches the user through answer().
    const qint64 id = idOf(patientEid, QStringLiteral("a patient"));
    const std::optional<Patient> p = db_.patient(id);
    if (!p) throw HostError(QStringLiteral("There is no patient %1").arg(id));
    return *p;
}

Appointment FrontDeskHost::appointmentOf(const QString& appointmentId) const {
    const qint64 id = idOf(appointmentId, QStringLiteral("an appointment"));
    const std::optional<Appointment> a = db_.appointment(id);
    if (!a) throw HostError(QStringLiteral("There is no appointment %1").arg(id));
    return *a;
}

Resource FrontDeskHost::resourceOf(const QString& resourceEid) const {
    const qint64 id = idOf(resourceEid, QStringLiteral("a resource"));
    const std::optional<Resource> r = db_.resource(id);
    if (!r) throw HostError(QStringLiteral("There is no resource %1").arg(id));
    return *r;
}

}  // namespace ebron::frontdesk
