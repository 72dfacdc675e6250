// PrintRenderer: every kind of document written as a PDF and read back with pdftotext.

#include "frontdesk/PrintRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "PracticeFixture.h"

namespace ebron::frontdesk::test {
namespace {

using ::testing::HasSubstr;

// Builds print jobs from the fixture's practice, has them written out as a PDF and looks for
// expected words in the text that comes back. Where on the page a word stands goes unchecked; the
// page count is checked where it matters.
class PrintRendererTest : public PracticeFixture {
  protected:
    void SetUp() override {
        // Both checks below are fatal, and a fatal failure in SetUp keeps the test body from
        // running. A machine without the tool thus gives one clear message instead of a string of
        // missing words.
        PracticeFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            << "pdftotext (poppler-utils) reads the documents back";
    }

    // The lookups are dereferenced unchecked, so `id` must be an appointment whose patient and
    // resource are on file. Without `type` the caption stays empty.
    Visit visit(qint64 id, const QString& type = QString()) {
        Visit v;
        v.appointment = *db->appointment(id);
        v.patient = *db->patient(v.appointment.patientId);
        v.resourceName = db->resource(v.appointment.resourceId)->name;
        v.typeCaption = type;
        return v;
    }
    PrintJob job(PrintJob::Kind kind) {
        PrintJob j;
        j.kind = kind;
        j.date = monday();
        j.resource = *db->resource(provider);
        j.title = QStringLiteral("Test of %1").arg(j.resource.name);
        // One visit has a type caption and the other has none, so both cases go through the
        // renderer. Tests change the returned copy to suit themselves.
        j.visits = {visit(first, QStringLiteral("Consult")), visit(second)};
        return j;
    }
    /// The document's text with its runs of blanks and line ends as single spaces, pages
    /// separated by form feeds.
    QString textOf(const PrintJob& j) {
        // A second call in the same test writes over this file; the text is returned as a string,
        // so earlier results stay valid.
        const QString pdf = dir.filePath(QStringLiteral("document.pdf"));
        // The time given here is the renderer's present: Monday at 7:45, which comes out as
        // "Printed 3/4/2024 7:45 AM".
        EXPECT_TRUE(PrintRenderer(on(monday(), 7, 45)).writePdf(j, pdf));
        QProcess process;
        // `-layout` keeps text that shares a line on the page together, and the final `-` sends it
        // to standard output instead of a file.
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(30000));
        QString text = QString::fromUtf8(process.readAllStandardOutput());
        // Form feeds are left out of the pattern on purpose, since pages() counts them.
        text.replace(QRegularExpression(QStringLiteral("[ \\n]+")), QStringLiteral(" "));
        return text;
    }
    // pdftotext ends every page with a form feed, the last one too, so the count is the number of
    // pages with nothing to add.
    static int pages(const QString& text) {
        return static_cast<int>(text.count(QLatin1Char('\f')));
    }

    QTemporaryDir dir;
};

TEST_F(PrintRendererTest, TheDayScheduleLaysTheDayOnItsTimeGrid) {
    PrintJob j = job(PrintJob::Kind::DaySchedule);
    // Half-hour slots from 8 to 17 make 18 rows, the last of them starting at 4:30 PM.
    j.intervalMinutes = 30;
    j.beginHour = 8;
    j.endHour = 17;
    j.templates = {{0, provider, on(monday(), 12), on(monday(), 13), QStringLiteral("Lunch"),
                    QStringLiteral("#C0C0C0"), true}};
    const std::string text = textOf(j).toStdString();
    EXPECT_THAT(text, HasSubstr("EBRON FAMILY PRACTICE"));
    EXPECT_THAT(text, HasSubstr("Test of Hale, Ada MD"));
    EXPECT_THAT(text, HasSubstr("Monday, March 4, 2024"));
    EXPECT_THAT(text, HasSubstr("Office hours 8:00 AM \u2013 5:00 PM"));
    EXPECT_THAT(text, HasSubstr("30-minute slots"));
    EXPECT_THAT(text, HasSubstr("2 appointments"));
    EXPECT_THAT(text, HasSubstr("Quill, Rosa"));
    EXPECT_THAT(text, HasSubstr("CH1"));
    EXPECT_THAT(text, HasSubstr("Consult"));
    EXPECT_THAT(text, HasSubstr("Ortega, Luis M"));
    EXPECT_THAT(text, HasSubstr("9:00 AM \u2013 9:30 AM"));
    EXPECT_THAT(text, HasSubstr("4:30 PM"));         // the last row of the grid
    EXPECT_THAT(text, Not(HasSubstr("5:00 PM  ")));  // and nothing after the close
    EXPECT_THAT(text, HasSubstr("Lunch"));
    EXPECT_THAT(text, HasSubstr("Scheduled 2"));
    EXPECT_THAT(text, HasSubstr("Printed 3/4/2024 7:45 AM"));
    EXPECT_EQ(pages(QString::fromStdString(text)), 1);
}

TEST_F(PrintRendererTest, AnAppointmentOutsideTheHoursWidensTheGridAndAClosedDaySaysSo) {
    // Booked from 6:30 to 7:00, wholly before the opening at 8, so that time can be printed only
    // if the grid starts earlier than beginHour.
    const qint64 early =
        db->bookAppointment(appointment(rosa, on(monday(), 6, 30), on(monday(), 7)));
    PrintJob j = job(PrintJob::Kind::DaySchedule);
    // Goes to the front because it is earlier than the 9:00 visit that job() puts first.
    j.visits.insert(j.visits.begin(), visit(early));
    j.beginHour = 8;
    j.endHour = 17;
    j.intervalMinutes = 15;
    EXPECT_THAT(textOf(j).toStdString(), HasSubstr("6:30 AM"));

    PrintJob closed = job(PrintJob::Kind::DaySchedule);
    closed.visits.clear();
    closed.beginHour = 8;
    // Equal begin and end hours make a day of no length. With no visits either, the sheet says the
    // office is closed instead of drawing a grid.
    closed.endHour = 8;
    const std::string text = textOf(closed).toStdString();
    EXPECT_THAT(text, HasSubstr("Closed"));
    EXPECT_THAT(text, HasSubstr("The office is closed."));
}

TEST_F(PrintRendererTest, SuperbillsFaceSheetsAndTheTreatmentPlan) {
    const QString bills = textOf(job(PrintJob::Kind::Superbills));
    // Two visits give two pages, one bill for each visit; the face sheets below follow the same
    // rule.
    EXPECT_EQ(pages(bills), 2);
    EXPECT_THAT(bills.toStdString(), HasSubstr("99213"));
    EXPECT_THAT(bills.toStdString(), HasSubstr("DIAGNOSES (ICD-10)"));
    EXPECT_THAT(bills.toStdString(), HasSubstr("Ortega, Luis M"));

    const QString sheets = textOf(job(PrintJob::Kind::FaceSheets));
    EXPECT_EQ(pages(sheets), 2);
    EXPECT_THAT(sheets.toStdString(), HasSubstr("UPDATES AT CHECK-IN"));
    EXPECT_THAT(sheets.toStdString(), HasSubstr("05/17/1980"));

    PrintJob plan = job(PrintJob::Kind::TreatmentPlan);
    // A treatment plan is about one patient, so the job names that patient besides listing the
    // visits.
    plan.patient = *db->patient(rosa);
    plan.visits = {visit(first)};
    const std::string text = textOf(plan).toStdString();
    EXPECT_THAT(text, HasSubstr("PLANNED VISITS FROM 03/04/2024"));
    EXPECT_THAT(text, HasSubstr("Chart CH1"));
    EXPECT_THAT(text, HasSubstr("9:00 AM \u2013 9:30 AM"));

    // Built without job(), so it has a patient but no visit and sets no date. The walk-in bill
    // then carries 03/04/2024, the day of the clock in textOf().
    PrintJob alone;
    alone.kind = PrintJob::Kind::Superbills;
    alone.patient = *db->patient(luis);
    alone.title = QStringLiteral("Superbill");
    const std::string walkIn = textOf(alone).toStdString();
    EXPECT_THAT(walkIn, HasSubstr("Walk-in, 03/04/2024"));
    EXPECT_THAT(walkIn, HasSubstr("CH2"));
}

TEST_F(PrintRendererTest, ADayWithoutVisitsSaysSo) {
    PrintJob j = job(PrintJob::Kind::FaceSheets);
    // With neither visits nor a patient to print, the document still has to say something rather
    // than come out blank.
    j.visits.clear();
    EXPECT_THAT(textOf(j).toStdString(), HasSubstr("No visits on this day."));
}

}  // namespace
}  // namespace ebron::frontdesk::test
