/*
 * Draws a PrintJob as US Letter pages on a paged paint device, which writePdf sets up as a PDF
 * file. render opens the first page through Pages, picks a layout by the job's kind and closes the
 * painter at the end. Pages owns the painter, the page number and the heading and footer; the
 * layouts keep their own running y and must set it back to top() after asking for a next page. The
 * patient documents share one block of patient details, which returns the y where their own
 * content begins. The job carries the visit and patient data, so nothing is looked up while
 * drawing.
 */
#include "frontdesk/PrintRenderer.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <map>

#include "frontdesk/HostStrings.h"
#include "frontdesk/StatusPalette.h"

namespace ebron::frontdesk {

namespace {

// Pages are laid out in hundredths of an inch on US Letter.
constexpr double pageWidth = 850;
constexpr double pageHeight = 1100;
constexpr double margin = 50;
// 750 units, from x = 50 to x = 800. The column widths of both tables add up to this number.
constexpr double contentWidth = pageWidth - 2 * margin;
constexpr double headerBottom = 150;
// Content has to stay between y = 150 and this line at y = 1045. Nothing clips it there, so a
// layout that can grow checks its y against footerTop before it draws.
constexpr double footerTop = pageHeight - 55;

const QColor ink(0x1F, 0x29, 0x37);
const QColor muted(0x6B, 0x72, 0x80);
const QColor rule(0xC8, 0xCE, 0xD6);
const QColor accent(0x1D, 0x4E, 0x89);

// The size is in page units, not points, because the painter's window maps those units to the
// device. Fractions are cut off, since pixel sizes are whole numbers: 10.5 gives 10 and 8.5 gives
// 8. The lower bound of 1 keeps the size valid for Qt.
QFont font(double size, bool bold = false, bool italic = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(size)));
    f.setBold(bold);
    f.setItalic(italic);
    // No ligatures, so that the PDF's text reads back as it was written.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// A fixed locale, so day names, month names and AM/PM print the same whatever language the machine
// is set to.
const QLocale& english() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QString timeText(QTime t) {
    return english().toString(t, QStringLiteral("h:mm AP"));
}

// Takes minutes since midnight. The remainder by 24 turns the end of the day, 1440, into 12:00 AM;
// QTime(24, 0) would be invalid and print as nothing.
QString minuteText(int minute) {
    return timeText(QTime(minute / 60 % 24, minute % 60));
}

QString longDate(QDate d) {
    return english().toString(d, QStringLiteral("dddd, MMMM d, yyyy"));
}

// An invalid date gives an empty string, which field() then shows as a dash.
QString shortDate(QDate d) {
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString dollars(qint64 cents) {
    return QStringLiteral("$") + HostStrings::money(cents);
}

// Whole years completed by day, or -1 without a birth date. The difference in years is one too
// high until the birthday has come: born 2000-06-15, on 2024-03-04 it is 24 - 1 = 23.
int ageOn(QDate birth, QDate day) {
    if (!birth.isValid()) return -1;
    int age = day.year() - birth.year();
    if (day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day()))
        --age;
    return age;
}

// "37 y", or months for the youngest.
QString ageText(QDate birth, QDate day) {
    if (!birth.isValid()) return QString();
    const int years = ageOn(birth, day);
    if (years >= 2) return QStringLiteral("%1 y").arg(years);
    // Below two years the age is counted in completed months. Born 2023-01-20, on 2024-03-04: 12 +
    // 3 - 1 = 14, less one because the 4th comes before the 20th, so "13 mo". A birth date after
    // day would go negative and is held at 0.
    int months = (day.year() - birth.year()) * 12 + day.month() - birth.month();
    if (day.day() < birth.day()) --months;
    return QStringLiteral("%1 mo").arg(std::max(months, 0));
}

// Blends a colour with white: an amount of 1 keeps it, 0 gives white. At 0.45 a channel of 0
// becomes 0.55, pale enough for dark text on top. Text that is no colour gives white, so the row
// looks unshaded.
QColor lighter(const QString& hex, double amount) {
    const QColor c(hex);
    if (!c.isValid()) return Qt::white;
    return QColor::fromRgbF(static_cast<float>(1 - (1 - c.redF()) * amount),
                            static_cast<float>(1 - (1 - c.greenF()) * amount),
                            static_cast<float>(1 - (1 - c.blueF()) * amount));
}

// Text cut to fit a width, with an ellipsis.
QString fitted(const QString& text, const QFont& f, double width) {
    return QFontMetricsF(f).elidedText(text, Qt::ElideRight, width);
}

// Text is cut to the width w before drawing, so a long name cannot run into the next column. The
// font and pen stay set on the painter afterwards; code that draws shapes next has to set its own
// pen.
void text(QPainter& p, double x, double y, double w, double h, const QString& s, const QFont& f,
          const QColor& color = ink, int align = Qt::AlignLeft | Qt::AlignVCenter) {
    p.setFont(f);
    p.setPen(color);
    p.drawText(QRectF(x, y, w, h), align, fitted(s, f, w));
}

void hline(QPainter& p, double x1, double x2, double y, const QColor& color = rule,
           double width = 1) {
    p.setPen(QPen(color, width));
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
}

// A labelled value: the label small above, the value below.
void field(QPainter& p, double x, double y, double w, const QString& label, const QString& value) {
    // A field is 30 units high, 13 for the label and 17 for the value. Callers step y by at least
    // 38 between rows of fields, which leaves a gap of 8.
    text(p, x, y, w, 13, label.toUpper(), font(8.5, true), muted);
    text(p, x, y + 13, w, 17, value.isEmpty() ? QStringLiteral("\u2014") : value, font(12));
}

void box(QPainter& p, double x, double y, double size) {
    p.setPen(QPen(ink, 1));
    // Without this the square would be filled with whatever brush was last set on the painter.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(x, y, size, size));
}

// The first number on file in the order home, work, other. The extension is added for a work
// number only; the result is empty when the patient has no number.
QString phoneOf(const Patient& patient) {
    if (!patient.homePhone.isEmpty()) return patient.homePhone;
    if (!patient.workPhone.isEmpty()) {
        return patient.workPhone + (patient.workPhoneExt.isEmpty()
                                        ? QString()
                                        : QStringLiteral(" x") + patient.workPhoneExt);
    }
    return patient.otherPhone;
}

// Empty for a patient without this insurance, so the field shows a dash. A copay of 0 is left out,
// and an inactive insurance is still named but marked.
QString insuranceText(const Insurance& insurance) {
    if (insurance.name.isEmpty()) return QString();
    QString s = insurance.name;
    if (insurance.copayCents > 0) s += QStringLiteral(", copay ") + dollars(insurance.copayCents);
    if (!insurance.active) s += QStringLiteral(" (inactive)");
    return s;
}

QString plural(std::size_t n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(n == 1 ? one : many));
}

// What the heading says under the title.
QString subtitleOf(const PrintJob& job) {
    switch (job.kind) {
        case PrintJob::Kind::DaySchedule: {
            // An end hour of 0 means midnight at the end of the day, so 0 becomes 1440 rather than
            // the start of the day. An end at or before the beginning means closed. daySchedule
            // applies the same two rules; change both together or heading and grid will disagree.
            const int end = job.endHour == 0 ? 24 * 60 : job.endHour * 60;
            const QString hours =
                end <= job.beginHour * 60
                    ? QStringLiteral("Closed")
                    : QStringLiteral("Office hours %1 \u2013 %2  \u00b7  %3-minute slots")
                          .arg(minuteText(job.beginHour * 60), minuteText(end))
                          .arg(job.intervalMinutes);
            return hours + QStringLiteral("  \u00b7  ") +
                   plural(job.visits.size(), "appointment", "appointments");
        }
        case PrintJob::Kind::Superbills:
        case PrintJob::Kind::FaceSheets:
            // A job without a resource gets no subtitle: the break leads to the empty string after
            // the switch, as it does for a treatment plan without a patient.
            if (job.resource.id == 0) break;
            return job.resource.name + QStringLiteral("  \u00b7  ") +
                   plural(job.visits.size(), "visit", "visits");
        case PrintJob::Kind::TreatmentPlan:
            if (!job.patient) break;
            return QStringLiteral("Chart %1  \u00b7  %2")
                .arg(job.patient->chartNumber, plural(job.visits.size(), "visit", "visits"));
    }
    return QString();
}

}  // namespace

// The pages of one document: each with the practice's heading and a footer.
class PrintRenderer::Pages {
  public:
    Pages(QPagedPaintDevice& device, const PrintJob& job, const QDateTime& printedAt,
          QString subtitle)
        : device_(device), job_(job), printedAt_(printedAt), subtitle_(std::move(subtitle)) {}

    // Starts painting and decorates page one. Returns false when the painter cannot start on the
    // device; render then stops before any layout runs.
    bool begin() {
        if (!painter_.begin(&device_)) return false;
        const QRect viewport = painter_.viewport();
        // Keep the page's proportions whatever the device's margins.
        const double scale = std::min(viewport.width() / pageWidth, viewport.height() / pageHeight);
        // Letter at 300 dots per inch without margins is 2550 by 3300 dots, so both ratios are 3
        // and one page unit is 3 dots. On a device with another shape the smaller ratio wins, and
        // the spare room stays at the right or the bottom.
        painter_.setViewport(viewport.x(), viewport.y(), static_cast<int>(pageWidth * scale),
                             static_cast<int>(pageHeight * scale));
        // From here on drawing uses page units, 850 by 1100. Viewport and window are set once and
        // hold for the later pages, because the same painter stays active across newPage().
        painter_.setWindow(0, 0, static_cast<int>(pageWidth), static_cast<int>(pageHeight));
        painter_.setRenderHint(QPainter::Antialiasing);
        decorate();
        return true;
    }
    // Call this between pages only, since begin() has already prepared the first. The caller's y
    // still points to the old page's bottom until it is set to top() again.
    void next() {
        device_.newPage();
        decorate();
    }
    void end() { painter_.end(); }
    QPainter& painter() { return painter_; }
    /// Where the content of the current page starts.
    double top() const { return headerBottom; }
    int number() const { return number_; }

  private:
    void decorate() {
        // Counted before the footer is drawn, so the first page is number 1.
        ++number_;
        QPainter& p = painter_;
        text(p, margin, 40, contentWidth, 16, QString::fromLatin1(practiceName).toUpper(),
             font(10, true), accent);
        // Title and date share one line: 62% of the width is 465 units for the title, and the
        // other 285 hold the date, aligned right. A longer title is cut with an ellipsis instead
        // of running into the date.
        text(p, margin, 58, contentWidth * 0.62, 34, job_.title, font(24, true));
        const QString when = job_.date.isValid() ? longDate(job_.date) : QString();
        text(p, margin + contentWidth * 0.62, 58, contentWidth * 0.38, 34, when, font(13, true),
             ink, Qt::AlignRight | Qt::AlignVCenter);
        text(p, margin, 94, contentWidth, 20, subtitle_, font(11), muted);
        hline(p, margin, pageWidth - margin, 124, accent, 2);
        hline(p, margin, pageWidth - margin, footerTop, rule);
        text(p, margin, footerTop + 6, contentWidth / 2, 16,
             QStringLiteral("Printed %1")
                 .arg(english().toString(printedAt_, QStringLiteral("M/d/yyyy h:mm AP"))),
             font(9), muted);
        text(p, margin + contentWidth / 2, footerTop + 6, contentWidth / 2, 16,
             QStringLiteral("Page %1").arg(number_), font(9), muted,
             Qt::AlignRight | Qt::AlignVCenter);
    }

    // The device and the job are held by reference, so both must outlive this object. render keeps
    // to that by creating Pages as a local variable.
    QPagedPaintDevice& device_;
    const PrintJob& job_;
    QDateTime printedAt_;
    QPainter painter_;
    QString subtitle_;
    int number_ = 0;
};

// The print time is handed in rather than read from the clock, so every page of a job shows the
// same time. It also sets the day for the age in the patient block and for the date of a walk-in
// superbill.
PrintRenderer::PrintRenderer(QDateTime printedAt) : printedAt_(std::move(printedAt)) {}

bool PrintRenderer::writePdf(const PrintJob& job, const QString& path) const {
    QPdfWriter writer(path);
    // The margins are zero because the layouts leave their own 50 units at the sides. This and the
    // resolution must be set before render, since Pages::begin works out its scale from the page
    // size it finds.
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(300);
    writer.setTitle(job.title);
    writer.setCreator(QString::fromLatin1(practiceName));
    render(job, writer);
    return QFile::exists(path);
}

void PrintRenderer::render(const PrintJob& job, QPagedPaintDevice& device) const {
    Pages pages(device, job, printedAt_, subtitleOf(job));
    // When painting cannot start, nothing has been drawn and there is nothing to end.
    if (!pages.begin()) return;
    switch (job.kind) {
        case PrintJob::Kind::DaySchedule:
            daySchedule(job, pages);
            break;
        case PrintJob::Kind::Superbills:
            // The superbill for a patient without a visit: the null visit makes it a walk-in form.
            // When there are visits, job.patient is not used and each visit brings its own
            // patient.
            if (job.visits.empty() && job.patient) superbill(job, nullptr, *job.patient, pages);
            for (std::size_t i = 0; i < job.visits.size(); ++i) {
                // The first visit uses the page that begin() prepared. Three visits call next()
                // twice and give three pages.
                if (i > 0) pages.next();
                superbill(job, &job.visits[i], job.visits[i].patient, pages);
            }
            break;
        case PrintJob::Kind::FaceSheets:
            for (std::size_t i = 0; i < job.visits.size(); ++i) {
                if (i > 0) pages.next();
                faceSheet(job, job.visits[i], pages);
            }
            break;
        case PrintJob::Kind::TreatmentPlan:
            treatmentPlan(job, pages);
            break;
    }
    // The two other kinds deal with an empty list of visits in their own layouts. A superbill job
    // with a patient is left out here because its walk-in form already fills the page.
    if ((job.kind == PrintJob::Kind::FaceSheets ||
         (job.kind == PrintJob::Kind::Superbills && !job.patient)) &&
        job.visits.empty()) {
        text(pages.painter(), margin, pages.top(), contentWidth, 24,
             QStringLiteral("No visits on this day."), font(13, false, true), muted);
    }
    pages.end();
}

// The day schedule --------------------------------------------------------------------------------

void PrintRenderer::daySchedule(const PrintJob& job, Pages& pages) const {
    QPainter& p = pages.painter();
    // An interval of 0 would divide by zero in the rounding below and keep the slot loop from ever
    // advancing.
    const int interval = std::max(1, job.intervalMinutes);
    int begin = job.beginHour * 60;
    int end = job.endHour == 0 ? 24 * 60 : job.endHour * 60;
    const bool closed = end <= begin;
    // Minutes since midnight of the job's date, held to that day. An appointment that ends at
    // midnight has the next day's date and gives 1440, not 0; one that began the day before gives
    // 0.
    const auto minuteOf = [&](const QDateTime& t) {
        if (t.date() < job.date) return 0;
        if (t.date() > job.date) return 24 * 60;
        return t.time().hour() * 60 + t.time().minute();
    };
    // Appointments outside the business hours widen the grid.
    for (const Visit& v : job.visits) {
        if (closed) break;
        // The start is rounded down and the end up to whole slots. With 30 minutes, a start at
        // 7:50 is 470 / 30 * 30 = 450, or 7:30, and an end at 17:10 is (1030 + 29) / 30 * 30 =
        // 1050, or 17:30.
        begin = std::min(begin, minuteOf(v.appointment.start) / interval * interval);
        end = std::max(end, (minuteOf(v.appointment.end) + interval - 1) / interval * interval);
    }
    std::map<AppointmentStatus, int> counts;
    for (const Visit& v : job.visits) ++counts[v.appointment.status];

    struct Column {
        const char* title;
        double width;
    };
    // The widths add up to 750, the content width. Widen one column and another has to give way,
    // or the last one runs past the right margin. The drawing code below refers to the columns by
    // index, so their order matters too.
    const Column columns[] = {
        {"Time", 62},   {"Patient", 188}, {"DOB / Age", 78},       {"Phone", 98},
        {"Visit", 112}, {"Status", 82},   {"Chief complaint", 130}};
    double y = pages.top();
    // Works on the outer y and moves it down by 20 to where the first row starts. After a page
    // break y must be set to the page's top before this is called.
    const auto heading = [&] {
        double x = margin;
        p.fillRect(QRectF(margin, y, contentWidth, 20), QColor(0xEE, 0xF2, 0xF7));
        for (const Column& c : columns) {
            text(p, x + 4, y, c.width - 8, 20, QString::fromLatin1(c.title).toUpper(),
                 font(8.5, true), muted);
            x += c.width;
        }
        y += 20;
        hline(p, margin, pageWidth - margin, y, rule);
    };
    heading();
    if (closed && job.visits.empty()) {
        text(p, margin, y + 10, contentWidth, 24, QStringLiteral("The office is closed."),
             font(13, false, true), muted);
        return;
    }
    // Starts sorted, each appointment printed in the slot where it begins.
    std::map<int, std::vector<const Visit*>> startingIn;
    for (const Visit& v : job.visits) {
        // The key is the slot's minute: with 30-minute slots, visits at 9:00 and 9:10 both go
        // under 540 and print one below the other in their order in the job. The slot loop looks
        // keys up exactly, so begin has to be a multiple of the interval as well, as 480 is of 15,
        // 20 and 30. The pointers refer to job.visits, which does not change here.
        startingIn[minuteOf(v.appointment.start) / interval * interval].push_back(&v);
    }
    // The latest end among the appointments printed so far. After one from 9:00 to 10:30 it is
    // 630, so the empty rows at 9:30 and 10:00 get the side bar and the one at 10:30 does not.
    int coveredUntil = begin;
    for (int slot = begin; slot < end; slot += interval) {
        const auto starting = startingIn.find(slot);
        const std::size_t entries = starting == startingIn.end() ? 0 : starting->second.size();
        // Must agree with the step of 27 per entry further down, or entries would run over the
        // next row. Two visits in a slot make a row of 54.
        const double rowHeight = entries == 0 ? 14 : 27.0 * static_cast<double>(entries);
        // Tested before anything of the row is drawn, so a row moves to the next page as a whole.
        // Under the column headings a page has 845 units, enough for 60 empty rows of 14.
        if (y + rowHeight > footerTop - 30) {
            pages.next();
            y = pages.top();
            heading();
        }
        // The template block that holds the slot's start shades the row; later blocks win.
        const TemplateBlock* block = nullptr;
        for (const TemplateBlock& t : job.templates) {
            const int from = minuteOf(t.start);
            const int to = minuteOf(t.end);
            // Only the slot's start counts, and the block's end is exclusive. A block from 12:00
            // to 13:00 shades 12:00 and 12:30 but not 13:00; one that starts at 12:10 leaves the
            // 12:00 row unshaded.
            if (from <= slot && slot < to) block = &t;
        }
        if (block)
            p.fillRect(QRectF(margin, y, contentWidth, rowHeight), lighter(block->color, 0.45));
        const bool onHour = slot % 60 == 0;
        text(p, margin + 4, y, columns[0].width - 8, entries == 0 ? rowHeight : 15,
             minuteText(slot), font(onHour ? 10.5 : 9.5, onHour), onHour ? ink : muted);
        // In an empty row the bar of a running appointment comes before the block's description.
        // The description is printed for blocks that keep bookings out; other blocks show by their
        // shading alone.
        if (entries == 0) {
            if (slot < coveredUntil) {
                // The slot belongs to an appointment that began earlier.
                p.fillRect(QRectF(margin + columns[0].width + 2, y, 3, rowHeight), rule);
            } else if (block && block->blocksBooking) {
                text(p, margin + columns[0].width + 8, y, columns[1].width, rowHeight,
                     block->description, font(9.5, false, true), muted);
            }
        }
        double entryTop = y;
        for (std::size_t e = 0; e < entries; ++e) {
            const Visit& v = *starting->second[e];
            const Appointment& a = v.appointment;
            // The maximum keeps a short appointment from cutting off a longer one: after 9:00 to
            // 10:30, one from 9:30 to 9:45 leaves the value at 630.
            coveredUntil = std::max(coveredUntil, minuteOf(a.end));
            double x = margin + columns[0].width;
            const QColor statusColour(StatusPalette::hex(a.status));
            // The bar uses a darker shade of the status colour, so it stands out on a shaded row;
            // the badge in the status column has the colour itself.
            p.fillRect(QRectF(x + 2, entryTop + 2, 3, 23), statusColour.darker(130));
            text(
                p, x + 8, entryTop + 1, columns[1].width - 10, 15,
                v.patient.displayName() + (a.recurrenceId ? QStringLiteral("  \u21bb") : QString()),
                font(10.5, true));
            // Passing the three strings in one arg() call replaces the markers in a single pass,
            // so a percent sign in a chart number is not taken for a marker.
            text(p, x + 8, entryTop + 14, columns[1].width - 10, 12,
                 QStringLiteral("%1  \u00b7  %2 \u2013 %3")
                     .arg(v.patient.chartNumber, timeText(a.start.time()), timeText(a.end.time())),
                 font(8.5), muted);
            x += columns[1].width;
            text(p, x + 4, entryTop + 1, columns[2].width - 8, 15, shortDate(v.patient.dateOfBirth),
                 font(9.5));
            // The age on the day of the schedule, whereas the patient block of the other documents
            // uses the day of printing.
            text(p, x + 4, entryTop + 14, columns[2].width - 8, 12,
                 ageText(v.patient.dateOfBirth, job.date) + QStringLiteral(", ") + v.patient.sex,
                 font(8.5), muted);
            x += columns[2].width;
            text(p, x + 4, entryTop + 1, columns[3].width - 8, 15, phoneOf(v.patient), font(9.5));
            text(p, x + 4, entryTop + 14, columns[3].width - 8, 12, v.patient.primaryInsurance.name,
                 font(8.5), muted);
            x += columns[3].width;
            text(p, x + 4, entryTop + 1, columns[4].width - 8, 15,
                 v.typeCaption.isEmpty() ? QStringLiteral("Visit") : v.typeCaption, font(9.5));
            text(p, x + 4, entryTop + 14, columns[4].width - 8, 12,
                 v.referringProvider.isEmpty() ? QString()
                                               : QStringLiteral("Ref. ") + v.referringProvider,
                 font(8.5), muted);
            x += columns[4].width;
            // The text drawn just before left its pen set; without this the badge would get an
            // outline in that colour.
            p.setPen(Qt::NoPen);
            p.setBrush(statusColour);
            p.drawRoundedRect(QRectF(x + 4, entryTop + 5, columns[5].width - 10, 16), 4, 4);
            text(p, x + 4, entryTop + 5, columns[5].width - 10, 16, statusName(a.status),
                 font(8.5, true), ink, Qt::AlignCenter);
            x += columns[5].width;
            text(p, x + 4, entryTop + 1, columns[6].width - 8, 15, a.chiefComplaint, font(9.5));
            text(p, x + 4, entryTop + 14, columns[6].width - 8, 12, a.comments,
                 font(8.5, false, true), muted);
            entryTop += 27;
        }
        y += rowHeight;
        // The line under a row is stronger when the row starts on the hour or holds appointments,
        // which makes the grid easier to follow by eye.
        hline(p, margin, pageWidth - margin, y, onHour || entries > 0 ? rule : rule.lighter(112),
              0.6);
    }
    // The day in numbers.
    y += 14;
    // The totals need one line only, so they move to a new page when the grid ends too close to
    // the footer. That page gets no column headings.
    if (y > footerTop - 30) {
        pages.next();
        y = pages.top();
    }
    double x = margin;
    for (const StatusPalette::Entry& e : StatusPalette::entries()) {
        // A status without visits is still listed, with 0. At 125 units each, six entries fill the
        // 750 units of the content width exactly.
        const int n = counts.count(e.status) ? counts[e.status] : 0;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(QString::fromLatin1(e.hex)));
        p.drawRoundedRect(QRectF(x, y + 3, 12, 12), 3, 3);
        text(p, x + 17, y, 105, 18, QStringLiteral("%1 %2").arg(statusName(e.status)).arg(n),
             font(9.5));
        x += 125;
    }
}

// Patient documents ------------------------------------------------------------------------------

double PrintRenderer::patientBlock(QPainter& p, const Patient& patient, double top) const {
    // Four columns of 187.5 units. The block's height is fixed whatever is filled in: from a top
    // of 150 it returns 346, and the layouts that follow rely on that room.
    const double col = contentWidth / 4;
    text(p, margin, top, contentWidth, 24, patient.displayName(), font(17, true));
    double y = top + 30;
    field(p, margin, y, col, QStringLiteral("Chart #"), patient.chartNumber);
    // The age is added only to a valid date; otherwise the whole value stays empty and shows as a
    // dash.
    field(p, margin + col, y, col, QStringLiteral("Date of birth"),
          shortDate(patient.dateOfBirth) +
              (patient.dateOfBirth.isValid()
                   ? QStringLiteral(" (%1)").arg(ageText(patient.dateOfBirth, printedAt_.date()))
                   : QString()));
    field(p, margin + 2 * col, y, col, QStringLiteral("Sex"), patient.sex);
    field(p, margin + 3 * col, y, col, QStringLiteral("PCP"), patient.pcp);
    y += 38;
    field(p, margin, y, col, QStringLiteral("Home phone"), patient.homePhone);
    field(p, margin + col, y, col, QStringLiteral("Work phone"),
          patient.workPhone + (patient.workPhoneExt.isEmpty()
                                   ? QString()
                                   : QStringLiteral(" x") + patient.workPhoneExt));
    field(p, margin + 2 * col, y, col, QStringLiteral("Other phone"), patient.otherPhone);
    field(p, margin + 3 * col, y, col, QStringLiteral("RHC date"), shortDate(patient.rhcDate));
    y += 38;
    field(p, margin, y, 2 * col, QStringLiteral("Primary insurance"),
          insuranceText(patient.primaryInsurance));
    field(p, margin + 2 * col, y, 2 * col, QStringLiteral("Secondary insurance"),
          insuranceText(patient.secondaryInsurance));
    y += 38;
    // Added up in whole cents, so the total matches the four amounts beside it without rounding.
    const qint64 total = patient.balance30Cents + patient.balance60Cents + patient.balance90Cents +
                         patient.balance180Cents;
    field(p, margin, y, contentWidth, QStringLiteral("Balance 0-30 / 31-60 / 61-90 / 91+"),
          QStringLiteral("%1 / %2 / %3 / %4   (total %5)")
              .arg(dollars(patient.balance30Cents), dollars(patient.balance60Cents),
                   dollars(patient.balance90Cents), dollars(patient.balance180Cents),
                   dollars(total)));
    y += 40;
    hline(p, margin, pageWidth - margin, y, rule);
    return y + 12;
}

void PrintRenderer::superbill(const PrintJob&, const Visit* visit, const Patient& patient,
                              Pages& pages) const {
    QPainter& p = pages.painter();
    double y = patientBlock(p, patient, pages.top());
    const double col = contentWidth / 4;
    // visit is null for a patient without an appointment, which is why the patient comes as a
    // separate argument. The walk-in form takes the day of printing as its date and has one row of
    // fields instead of two.
    if (visit) {
        const Appointment& a = visit->appointment;
        field(p, margin, y, col, QStringLiteral("Visit"),
              shortDate(a.start.date()) + QStringLiteral(" ") + timeText(a.start.time()));
        field(p, margin + col, y, col, QStringLiteral("Provider"), visit->resourceName);
        field(p, margin + 2 * col, y, col, QStringLiteral("Visit type"), visit->typeCaption);
        field(p, margin + 3 * col, y, col, QStringLiteral("Prior auth #"), a.priorAuthNumber);
        y += 38;
        field(p, margin, y, 2 * col, QStringLiteral("Referring provider"),
              visit->referringProvider);
        field(p, margin + 2 * col, y, 2 * col, QStringLiteral("Chief complaint"), a.chiefComplaint);
        y += 44;
    } else {
        field(p, margin, y, contentWidth, QStringLiteral("Visit"),
              QStringLiteral("Walk-in, ") + shortDate(printedAt_.date()));
        y += 44;
    }
    struct Code {
        const char* code;
        const char* what;
    };
    // The groups go left and right in turn, so their order here decides their column. The form has
    // no page break: with a visit it ends at y = 888, and the footer is at 1045. Each code adds 17
    // units to its column, and the longer column sets where the diagnoses start.
    const std::pair<const char*, std::vector<Code>> groups[] = {
        {"New patient",
         {{"99202", "Straightforward"},
          {"99203", "Low"},
          {"99204", "Moderate"},
          {"99205", "High"}}},
        {"Established patient",
         {{"99211", "Nurse visit"},
          {"99212", "Straightforward"},
          {"99213", "Low"},
          {"99214", "Moderate"},
          {"99215", "High"}}},
        {"Preventive",
         {{"99385", "18-39 new"},
          {"99386", "40-64 new"},
          {"99395", "18-39 est."},
          {"99396", "40-64 est."},
          {"99391", "Infant est."}}},
        {"Procedures and labs",
         {{"36415", "Venipuncture"},
          {"81002", "Urinalysis"},
          {"93000", "EKG with report"},
          {"90471", "Immunization admin."},
          {"96372", "Injection, IM/SC"},
          {"20610", "Joint injection, major"},
          {"11102", "Skin biopsy"}}},
    };
    text(p, margin, y, contentWidth, 20, QStringLiteral("SERVICES"), font(10, true), accent);
    y += 24;
    const double half = contentWidth / 2;
    double columnY[2] = {y, y};
    int column = 0;
    for (const auto& [title, codes] : groups) {
        // A reference, so each step down is kept for the next group in the same column. The left
        // column ends up with 4 + 5 codes and the right one with 5 + 7.
        double& cy = columnY[column];
        const double x = margin + column * half;
        text(p, x, cy, half - 20, 17, QString::fromLatin1(title), font(10.5, true));
        cy += 19;
        for (const Code& c : codes) {
            box(p, x + 2, cy + 3, 10);
            text(p, x + 20, cy, 50, 16, QString::fromLatin1(c.code), font(10, true));
            text(p, x + 72, cy, half - 100, 16, QString::fromLatin1(c.what), font(10));
            cy += 17;
        }
        cy += 10;
        column = 1 - column;
    }
    // Continues below the longer of the two columns, so the diagnoses overlap neither.
    y = std::max(columnY[0], columnY[1]) + 6;
    text(p, margin, y, contentWidth, 20, QStringLiteral("DIAGNOSES (ICD-10)"), font(10, true),
         accent);
    y += 26;
    for (int i = 1; i <= 4; ++i) {
        text(p, margin, y, 20, 18, QString::number(i) + QLatin1Char('.'), font(10.5));
        hline(p, margin + 22, margin + half - 20, y + 16, ink, 0.7);
        y += 26;
    }
    y += 8;
    // An inactive primary insurance counts as no copay, even if an amount is on file. The
    // secondary insurance's copay is not part of the sum due.
    const qint64 copay = patient.primaryInsurance.active ? patient.primaryInsurance.copayCents : 0;
    field(p, margin, y, col, QStringLiteral("Copay due"), dollars(copay));
    field(p, margin + col, y, col, QStringLiteral("Collected"), QStringLiteral("$ ________"));
    field(p, margin + 2 * col, y, 2 * col, QStringLiteral("Provider signature"), QString());
    // Drawn at the lower edge of the signature field, 30 units below its top, as the line to sign
    // on.
    hline(p, margin + 2 * col, pageWidth - margin, y + 30, ink, 0.7);
}

// Fills one page per visit and has no page break, since its height does not depend on the data:
// long comments are cut to one line, and the last line to write on is at y = 696.
void PrintRenderer::faceSheet(const PrintJob&, const Visit& visit, Pages& pages) const {
    QPainter& p = pages.painter();
    double y = patientBlock(p, visit.patient, pages.top());
    const Appointment& a = visit.appointment;
    const double col = contentWidth / 4;
    text(p, margin, y, contentWidth, 20, QStringLiteral("APPOINTMENT"), font(10, true), accent);
    y += 24;
    field(p, margin, y, col, QStringLiteral("Date"), longDate(a.start.date()));
    field(p, margin + 2 * col, y, col, QStringLiteral("Time"),
          timeText(a.start.time()) + QStringLiteral(" \u2013 ") + timeText(a.end.time()));
    field(p, margin + 3 * col, y, col, QStringLiteral("Status"), statusName(a.status));
    y += 38;
    field(p, margin, y, 2 * col, QStringLiteral("Provider"), visit.resourceName);
    field(p, margin + 2 * col, y, col, QStringLiteral("Visit type"), visit.typeCaption);
    field(p, margin + 3 * col, y, col, QStringLiteral("Prior auth #"), a.priorAuthNumber);
    y += 38;
    field(p, margin, y, 2 * col, QStringLiteral("Referring provider"), visit.referringProvider);
    field(p, margin + 2 * col, y, 2 * col, QStringLiteral("Chief complaint"), a.chiefComplaint);
    y += 38;
    field(p, margin, y, contentWidth, QStringLiteral("Comments"), a.comments);
    y += 50;
    text(p, margin, y, contentWidth, 20, QStringLiteral("UPDATES AT CHECK-IN"), font(10, true),
         accent);
    y += 26;
    // Blank lines to fill in by hand. These details are not among the patient's fields, so nothing
    // can be printed in advance.
    for (const char* line :
         {"Address", "Emergency contact", "Pharmacy", "Allergies", "Current medications"}) {
        text(p, margin, y, 160, 18, QString::fromLatin1(line), font(10.5));
        hline(p, margin + 160, pageWidth - margin, y + 16, ink, 0.7);
        y += 30;
    }
}

void PrintRenderer::treatmentPlan(const PrintJob& job, Pages& pages) const {
    QPainter& p = pages.painter();
    // Without a patient the list moves up to the top of the page instead of leaving a gap.
    double y = job.patient ? patientBlock(p, *job.patient, pages.top()) : pages.top();
    text(p, margin, y, contentWidth, 20,
         QStringLiteral("PLANNED VISITS FROM %1").arg(shortDate(job.date)), font(10, true), accent);
    y += 24;
    struct Column {
        const char* title;
        double width;
    };
    // These widths add up to 750 as well. The cells of each row below are matched to them by
    // position, so a new column needs a new cell in the same place.
    const Column columns[] = {{"Date", 110},  {"Time", 110},  {"Provider", 170},
                              {"Visit", 120}, {"Status", 90}, {"Chief complaint", 150}};
    double x = margin;
    p.fillRect(QRectF(margin, y, contentWidth, 20), QColor(0xEE, 0xF2, 0xF7));
    for (const Column& c : columns) {
        text(p, x + 4, y, c.width - 8, 20, QString::fromLatin1(c.title).toUpper(), font(8.5, true),
             muted);
        x += c.width;
    }
    y += 22;
    for (const Visit& v : job.visits) {
        // Tested before each row. With the patient block the first row is at y = 392, so the first
        // page takes 27 rows; the next would be at 986, past the limit of 985.
        if (y > footerTop - 60) {
            pages.next();
            y = pages.top();
        }
        const Appointment& a = v.appointment;
        const QString cells[] = {
            shortDate(a.start.date()) + (a.recurrenceId ? QStringLiteral(" \u21bb") : QString()),
            timeText(a.start.time()) + QStringLiteral(" \u2013 ") + timeText(a.end.time()),
            v.resourceName,
            v.typeCaption,
            statusName(a.status),
            a.chiefComplaint};
        x = margin;
        for (std::size_t i = 0; i < std::size(columns); ++i) {
            text(p, x + 4, y, columns[i].width - 8, 20, cells[i], font(10, i == 0));
            x += columns[i].width;
        }
        y += 22;
        hline(p, margin, pageWidth - margin, y - 1, rule, 0.6);
    }
    if (job.visits.empty()) {
        text(p, margin, y, contentWidth, 22, QStringLiteral("No visits planned."),
             font(11, false, true), muted);
        y += 24;
    }
    y += 20;
    text(p, margin, y, contentWidth, 20, QStringLiteral("NOTES"), font(10, true), accent);
    y += 26;
    // Up to four lines to write on, fewer when the visits have filled the page. The limit keeps
    // them above the footer without starting another page for notes.
    for (int i = 0; i < 4 && y < footerTop - 40; ++i) {
        hline(p, margin, pageWidth - margin, y + 16, ink, 0.6);
        y += 28;
    }
}

}  // namespace ebron::frontdesk
