#pragma once

#include <QDateTime>
#include <QString>

#include "frontdesk/PrintJob.h"

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace ebron::frontdesk {

/// Lays the front desk's documents out on US Letter pages: the day schedule on the time grid
/// of its ScheduleInfo, superbills, face sheets and treatment plans.
class PrintRenderer {
  public:
    /// The heading of every page.
    static constexpr const char* practiceName = "Ebron Family Practice";

    /// `printedAt` is the time the footer gives.
    explicit PrintRenderer(QDateTime printedAt);

    /// Paints the job's pages on the device (a printer, a PDF writer), from the first.
    void render(const PrintJob& job, QPagedPaintDevice& device) const;
    /// Writes the job as a PDF file; false when the file cannot be written.
    bool writePdf(const PrintJob& job, const QString& path) const;

  private:
    class Pages;

    void daySchedule(const PrintJob& job, Pages& pages) const;
    void superbill(const PrintJob& job, const Visit* visit, const Patient& patient,
                   Pages& pages) const;
    void faceSheet(const PrintJob& job, const Visit& visit, Pages& pages) const;
    void treatmentPlan(const PrintJob& job, Pages& pages) const;
    double patientBlock(QPainter& p, const Patient& patient, double top) const;

    QDateTime printedAt_;
};

}  // namespace ebron::frontdesk
