#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "frontdesk/PracticeRecords.h"

namespace ebron::frontdesk {

/// An appointment with what screens and printouts show beside it.
struct Visit {
    Appointment appointment;
    Patient patient;
    QString resourceName;
    /// Empty for an appointment without a type.
    QString typeCaption;
    /// Empty for none.
    QString referringProvider;
};

/// A document the front desk prints, with everything its pages show.
struct PrintJob {
    enum class Kind {
        /// One resource's day laid out on the time grid.
        DaySchedule,
        /// A superbill per visit, or one for the patient alone.
        Superbills,
        /// A face sheet per visit.
        FaceSheets,
        /// One patient's visits from a date on.
        TreatmentPlan,
    };

    Kind kind = Kind::DaySchedule;
    /// The heading of the first page.
    QString title;
    /// A file name that says what the document is: "schedule-AMO-2024-03-04.pdf".
    QString fileName;
    QDate date;
    /// The time grid of a day schedule.
    int intervalMinutes = 30;
    int beginHour = 8;
    int endHour = 17;
    /// Day documents: the resource; others: the first visit's.
    Resource resource;
    std::vector<TemplateBlock> templates;
    /// By start.
    std::vector<Visit> visits;
    /// A superbill without a visit, or the treatment plan's patient.
    std::optional<Patient> patient;
};

}  // namespace ebron::frontdesk
