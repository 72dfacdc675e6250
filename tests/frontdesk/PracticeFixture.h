/*
 * Gives each test its own in-memory practice database, already filled with known rows. GoogleTest
 * builds a new fixture object per test and calls SetUp, which opens the database and passes it to
 * fill. The group and resource ids are fixed constants, while patients, the type and the bookings
 * get ids from the database, which fill stores in members for tests to use.
 */
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <vector>

#include "frontdesk/PracticeDatabase.h"

namespace ebron::frontdesk::test {

/// A small practice in memory: one group with a provider (Monday to Friday, 8:00 to 17:00)
/// and a room (no hours), two patients, a referring provider, a recurrence and an appointment
/// type, and two appointments on Monday 4 March 2024.
class PracticeFixture : public ::testing::Test {
  public:
    static constexpr qint64 provider = 11;
    static constexpr qint64 room = 12;
    static constexpr qint64 group = 1;

    static QDate monday() { return QDate(2024, 3, 4); }
    // Builds a local-time value, so on(monday(), 9, 30) is 9:30 on 4 March 2024 in the machine's
    // time zone.
    static QDateTime on(QDate day, int hour, int minute = 0) {
        return QDateTime(day, QTime(hour, minute));
    }

    void SetUp() override {
        db = std::make_unique<PracticeDatabase>(QString::fromLatin1(PracticeDatabase::inMemory));
        fill(*db);
    }

    // Takes the database as a parameter, so a test can load the same rows into a second one. Each
    // call overwrites rosa, first and the other id members with the ids from that call.
    void fill(PracticeDatabase& d) {
        d.addGroup({group, QStringLiteral("Clinic"), true, 1});
        d.addResource({provider, QStringLiteral("Hale, Ada MD"), ResourceKind::Provider,
                       QStringLiteral("AHA")});
        d.addResource({room, QStringLiteral("Room 1"), ResourceKind::Room, QStringLiteral("RM1")});
        GroupMembership m;
        m.groupId = group;
        m.resourceId = provider;
        m.category = QStringLiteral("Providers");
        m.subCategory = QStringLiteral("Physicians");
        m.position = 1;
        d.addMembership(m);
        // The same object is reused, so groupId carries over and the room joins the provider's
        // group.
        m.resourceId = room;
        m.category = QStringLiteral("Rooms");
        m.subCategory = QStringLiteral("Exam");
        m.position = 2;
        d.addMembership(m);
        for (int weekday = 1; weekday <= 5; ++weekday) {
            d.setBusinessHours({provider, weekday, QTime(8, 0), QTime(17, 0)});
        }
        Patient p;
        p.lastName = QStringLiteral("Quill");
        p.firstName = QStringLiteral("Rosa");
        p.chartNumber = QStringLiteral("CH1");
        p.sex = QStringLiteral("F");
        p.dateOfBirth = QDate(1980, 5, 17);
        rosa = d.addPatient(p);
        // Luis keeps the date of birth set for Rosa, because p is reused and that field is not
        // reassigned.
        p.lastName = QStringLiteral("Ortega");
        p.firstName = QStringLiteral("Luis");
        p.middleInitial = QStringLiteral("M");
        p.chartNumber = QStringLiteral("CH2");
        p.sex = QStringLiteral("M");
        luis = d.addPatient(p);
        referrer = d.addReferringProvider({0, QStringLiteral("Abrams"), QStringLiteral("Lena"),
                                           QStringLiteral("MD"), QStringLiteral("Cardiology"),
                                           QStringLiteral("1003817264"), QString()});
        series = d.addRecurrence({0, QStringLiteral("Weekly on Monday at 9:00 AM, 4 times")});
        AppointmentType t;
        t.resourceId = provider;
        t.caption = QStringLiteral("Consult");
        t.durationMinutes = 30;
        consult = d.addAppointmentType(t);

        // These bookings leave 9:30 to 10:00 free between them, and the room has none. Moving them
        // changes what tests see as open time.
        first = d.bookAppointment(appointment(rosa, on(monday(), 9), on(monday(), 9, 30)));
        second = d.bookAppointment(appointment(luis, on(monday(), 10), on(monday(), 10, 15)));
    }

    // Sets only resource, patient, start and end; a test that needs a type or recurrence must add
    // it to the result. It books nothing itself.
    static Appointment appointment(qint64 patient, const QDateTime& start, const QDateTime& end,
                                   qint64 resource = provider) {
        Appointment a;
        a.resourceId = resource;
        a.patientId = patient;
        a.start = start;
        a.end = end;
        return a;
    }

    /// Every appointment of both resources, in start order.
    std::vector<Appointment> everything() const {
        // Queries the provider first, then the room, over 2000 to 2100, so a test booking should
        // fall within those years.
        std::vector<Appointment> all;
        for (qint64 r : {provider, room}) {
            const auto some =
                db->appointmentsBetween(r, on(QDate(2000, 1, 1), 0), on(QDate(2100, 1, 1), 0));
            all.insert(all.end(), some.begin(), some.end());
        }
        return all;
    }

    std::unique_ptr<PracticeDatabase> db;
    // These ids stay 0 until fill has run.
    qint64 rosa = 0;
    qint64 luis = 0;
    qint64 referrer = 0;
    qint64 series = 0;
    qint64 consult = 0;
    qint64 first = 0;
    qint64 second = 0;
};

}  // namespace ebron::frontdesk::test
