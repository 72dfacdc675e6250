#pragma once

#include <QDate>
#include <QtGlobal>

namespace ebron::frontdesk {

class PracticeDatabase;

/// A realistic sample practice for first runs and demonstrations: three groups, eight
/// resources (five providers, three rooms) with business hours, templates and appointment
/// types, 300 patients, referring providers, quick comments and four weeks of appointments
/// (the week before today's and the three from today's Monday on), with recalls and open
/// office tasks. The same seed and today give the same practice.
class SamplePractice {
  public:
    static constexpr quint64 defaultSeed = 0x45627230;
    static constexpr int patientCount = 300;
    static constexpr int weekCount = 4;

    explicit SamplePractice(QDate today, quint64 seed = defaultSeed);

    QDate today() const { return today_; }
    /// The Monday of the week before today's.
    QDate firstDay() const;
    /// The Sunday that ends the fourth week.
    QDate lastDay() const;

    /// Fills db in one transaction. Throws DatabaseError when db is not empty or a row fails.
    void seed(PracticeDatabase& db) const;
    /// Seeds db when it holds no practice yet; returns whether it did.
    bool seedIfEmpty(PracticeDatabase& db) const;

  private:
    QDate today_;
    quint64 seed_;
};

}  // namespace ebron::frontdesk
