// SchedulerObject: the control's members by name with Qt values, and one Qt signal per event.

#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include "control/SchedulerEvents.h"
#include "headless/HeadlessPlatform.h"
#include "qt/SchedulerObject.h"
#include "qt/VariantConversion.h"

using namespace ebron;

// Works without widgets: a headless platform carries the control, and the tests reach it through
// the Qt object on one side and directly on the other. Each test gets a new control and object;
// the platform belongs to the test class and outlives both.
class tst_SchedulerObject : public QObject {
    Q_OBJECT

    headless::HeadlessPlatform platform_;
    std::unique_ptr<control::ctlScheduler> control_;
    std::unique_ptr<qt::SchedulerObject> object_;

  private Q_SLOTS:
    void init() {
        control_ = std::make_unique<control::ctlScheduler>(platform_);
        object_ = std::make_unique<qt::SchedulerObject>(*control_);
    }
    void cleanup() {
        // The object was built on a reference to the control, so it goes first.
        object_.reset();
        control_.reset();
    }

    void everyEventHasASignalWithItsParameters() {
        const QMetaObject* meta = object_->metaObject();
        int found = 0;
        for (const control::EventInfo& event : control::eventTable()) {
            int index = -1;
            // Starts at the class's own methods, which leaves out those inherited from QObject. If
            // a name occurs more than once, the last one is taken.
            for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
                if (meta->method(i).name() == QByteArray::fromStdString(event.name)) index = i;
            // Stops here with the event's name when no method matches, so -1 is not used as an
            // index.
            QVERIFY2(index >= 0, event.name.c_str());
            const QMetaMethod signal = meta->method(index);
            QCOMPARE(signal.methodType(), QMetaMethod::Signal);
            // Must come before the loop over the names, which uses the event's parameter count as
            // an index into the signal's list.
            QCOMPARE(signal.parameterCount(), static_cast<int>(event.params.size()));
            for (std::size_t p = 0; p < event.params.size(); ++p)
                QCOMPARE(signal.parameterNames().at(static_cast<int>(p)),
                         QByteArray::fromStdString(event.params[p].name));
            ++found;
        }
        // Pins the size of the table: without it, an event lost from the table would go unnoticed.
        // Adding an event means changing this number.
        QCOMPARE(found, 37);
    }

    void anEventEmitsItsSignalWithItsArguments() {
        QSignalSpy resource(object_.get(), &qt::SchedulerObject::ResourceOnClick);
        QSignalSpy week(object_.get(), &qt::SchedulerObject::OnWeekLoad);
        QSignalSpy search(object_.get(), &qt::SchedulerObject::PatientSearch);
        QSignalSpy generic(object_.get(), &qt::SchedulerObject::eventRaised);
        // Events are raised on the sink the control itself uses, so the whole way from the control
        // to the Qt signal is tested.
        control::SchedulerEvents& sink = control_->context().events();
        sink.ResourceOnClick(3, "RES7", vb::Variant(vb::DateTime::fromDate(2008, 1, 8)));
        sink.OnWeekLoad("RES7", vb::DateTime::fromDate(2008, 1, 6));
        sink.PatientSearch();
        QCOMPARE(resource.count(), 1);
        QCOMPARE(resource.at(0).at(0).value<short>(), short(3));
        QCOMPARE(resource.at(0).at(1).toString(), QStringLiteral("RES7"));
        // The third parameter is a variant that holds a date; a date without a time arrives as
        // midnight.
        QCOMPARE(resource.at(0).at(2).value<QVariant>().toDateTime(),
                 QDateTime(QDate(2008, 1, 8), QTime(0, 0)));
        QCOMPARE(week.at(0).at(1).toDateTime().date(), QDate(2008, 1, 6));
        QCOMPARE(search.count(), 1);
        // Each event also raises `eventRaised`, with its name first and its arguments as a list
        // second, so a host can listen to one signal for all three. ResourceOnClick comes first
        // with a list of three.
        QCOMPARE(generic.count(), 3);
        QCOMPARE(generic.at(2).at(0).toString(), QStringLiteral("PatientSearch"));
        QCOMPARE(generic.at(0).at(1).toList().size(), 3);
    }

    void membersByName() {
        QVERIFY(object_->set("ccScheduled", 16711680));
        QCOMPARE(object_->get("ccScheduled"), QVariant(16711680));
        // Read from the control's state as well, since reading back through the object alone would
        // also succeed if the object merely remembered the value.
        QCOMPARE(control_->state().ccScheduled, 16711680);

        // The slot is given as text and counts from 1, so "2" is `dvwResource[1]` below.
        const QVariant dayView = object_->call("GetDayView", {QStringLiteral("2")});
        // An object comes back as a reference inside the QVariant, which `setOn`, `getOn` and
        // `callOn` accept as their target. That is how a host walks from the day view to its
        // appointments.
        QVERIFY(dayView.canConvert<vb::ObjectRef>());
        QVERIFY(object_->setOn(dayView, "CurrentDate", QDate(2008, 1, 8)));
        QCOMPARE(control_->widgets().dvwResource[1]->currentDate(),
                 vb::DateTime::fromDate(2008, 1, 8));
        QCOMPARE(object_->getOn(dayView, "CurrentDate").toDateTime().date(), QDate(2008, 1, 8));
        const QVariant set = object_->getOn(dayView, "AppointmentSet");
        // The Qt dates and the text are converted argument by argument, in the order description,
        // start, end.
        object_->callOn(set, "Add",
                        {"Smith", QDateTime(QDate(2008, 1, 8), QTime(9, 0)),
                         QDateTime(QDate(2008, 1, 8), QTime(9, 30))});
        QCOMPARE(object_->getOn(set, "Count"), QVariant(1));
    }

    void aFailedCallReportsItsError() {
        QSignalSpy failed(object_.get(), &qt::SchedulerObject::failed);
        // A failure does not throw: the caller gets an invalid QVariant, the number 438 for an
        // unknown member, and the `failed` signal.
        QVERIFY(!object_->get("NoSuchMember").isValid());
        QCOMPARE(object_->lastErrorNumber(), 438);
        // There are ten slots, so 11 is out of range and gives error 9, the number for a subscript
        // out of range.
        QCOMPARE(object_->call("GetDayView", {QStringLiteral("11")}), QVariant());
        QCOMPARE(object_->lastErrorNumber(), 9);
        QCOMPARE(failed.count(), 2);
        QCOMPARE(failed.at(1).at(0).toInt(), 9);
        object_->get("ccScheduled");
        // A call that succeeds resets the number to 0, so it must be read right after the call it
        // belongs to.
        QCOMPARE(object_->lastErrorNumber(), 0);
    }

    void propertyChangesAreSignalled() {
        QSignalSpy changed(object_.get(), &qt::SchedulerObject::propertyChanged);
        control_->context().signal("UserControlEnabled");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("UserControlEnabled"));
    }

    void valuesConvertBothWays() {
        using qt::VariantConversion;
        // One value for each type that has to survive the round trip, the empty one included.
        // 70000 is above 32767, so it cannot pass as a 16-bit integer, and 1.5 and 2.25 are exact
        // in binary, so comparing for equality is sound.
        const vb::Variant values[] = {vb::Variant(),
                                      vb::Variant(std::int16_t{7}),
                                      vb::Variant(std::int32_t{70000}),
                                      vb::Variant(1.5f),
                                      vb::Variant(2.25),
                                      vb::Variant(vb::DateTime::fromParts(2008, 1, 8, 9, 30)),
                                      vb::Variant("text"),
                                      vb::Variant(true)};
        for (const vb::Variant& v : values)
            QVERIFY2(VariantConversion::fromQt(VariantConversion::toQt(v)) == v,
                     v.typeName().c_str());
        // 2 to the power of 40 does not fit in 32 bits, so it becomes a Double, which still holds
        // it exactly.
        QCOMPARE(VariantConversion::fromQt(QVariant(qint64(1) << 40)).type(), vb::VarType::Double);
        // A type with no counterpart raises an error instead of turning silently into an empty
        // value.
        QVERIFY_THROWS_EXCEPTION(vb::VbError, VariantConversion::fromQt(QVariant(QSize(1, 1))));
    }
};

QTEST_MAIN(tst_SchedulerObject)
#include "tst_SchedulerObject.moc"
