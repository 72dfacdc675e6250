/*
 * Builds the front desk's dialogs on the stack, runs them modally over the main window and turns
 * what the user entered into ids, texts or small structs for the caller. Nothing here saves those
 * answers; the database is only queried, to fill the search lists. Where a method returns an
 * optional, an empty one means that the user cancelled or left out something required. The
 * beforeDialog_ hook sees each modal dialog just before it opens, either through run() or by a
 * direct call ahead of SearchDialog::choose(). The photo panel is the exception, a lasting child
 * of the scheduler that is shown and hidden in place. Printing goes to PDF files when
 * printDirectory_ is set, otherwise to a preview.
 */
#include "frontdesk/QtFrontDeskDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "frontdesk/DateBridge.h"
#include "frontdesk/FormDialog.h"
#include "frontdesk/HostStrings.h"
#include "frontdesk/PhotoPanel.h"
#include "frontdesk/PracticeDatabase.h"
#include "frontdesk/PrintRenderer.h"
#include "frontdesk/SearchDialog.h"
#include "qt/SchedulerWidget.h"

namespace ebron::frontdesk {

namespace {

const QString caption = QStringLiteral("Front Desk");
// How many appointments the appointment search lists.
constexpr std::size_t appointmentRows = 200;

// The locale is fixed, so the text does not follow the machine's language settings: 14:05 on March
// 3, 2025 gives "03/03/2025 2:05 PM". An invalid time gives an empty string.
QString timeText(const QDateTime& t) {
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(t, QStringLiteral("MM/dd/yyyy h:mm AP"));
}

QString dollars(qint64 cents) {
    return QStringLiteral("$") + HostStrings::money(cents);
}

// An empty name stands for no insurance, and the active flag and copay are then not looked at. The
// three-argument arg() fills all places in one pass, so a name that happens to contain "%2" stays
// as it is; chained calls would replace it.
QString insuranceLine(const Insurance& insurance) {
    if (insurance.name.isEmpty()) return QStringLiteral("None");
    return QStringLiteral("%1 \u2014 %2, copay %3")
        .arg(insurance.name,
             insurance.active ? QStringLiteral("active") : QStringLiteral("NOT ACTIVE"),
             dollars(insurance.copayCents));
}

// The id leads each row and the cells follow the order of the column headings in searchPatient();
// change both together. The other phone stands in when there is no home phone.
std::vector<SearchDialog::Row> patientRows(const std::vector<Patient>& patients) {
    std::vector<SearchDialog::Row> rows;
    for (const Patient& p : patients) {
        rows.push_back(
            {p.id,
             {p.displayName(), p.chartNumber, DateBridge::usDate(p.dateOfBirth),
              p.homePhone.isEmpty() ? p.otherPhone : p.homePhone, p.primaryInsurance.name}});
    }
    return rows;
}

// Adds up the four ageing buckets; quickPay() shows the last one as 91+. The sum is not clamped,
// so a credit comes out negative, and quickPay() handles that case itself.
qint64 balanceOf(const Patient& p) {
    return p.balance30Cents + p.balance60Cents + p.balance90Cents + p.balance180Cents;
}

}  // namespace

// The window and the scheduler are held by reference, so both must outlive this object.
QtFrontDeskDialogs::QtFrontDeskDialogs(QWidget& window, qt::SchedulerWidget& scheduler,
                                       const PracticeDatabase& db)
    : window_(window), scheduler_(scheduler), db_(db) {}

// The photo panel needs no delete here: it is parented to the scheduler widget, which deletes its
// children.
QtFrontDeskDialogs::~QtFrontDeskDialogs() = default;

// Null until showPhoto() first creates the panel. After hidePhoto() it still returns the panel,
// now hidden.
PhotoPanel* QtFrontDeskDialogs::photo() const {
    return photo_;
}

// The hook has to come before exec(), which blocks until the dialog is closed. For a QMessageBox,
// exec() returns the code of the button (Ok is 1024) and not Accepted, so the result is false even
// on Ok; showError() and showInformation() therefore ignore it.
template <class Dialog>
bool QtFrontDeskDialogs::run(Dialog& dialog) {
    if (beforeDialog_) beforeDialog_(dialog);
    return dialog.exec() == QDialog::Accepted;
}

void QtFrontDeskDialogs::showError(const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, &window_);
    run(box);
}

void QtFrontDeskDialogs::showInformation(const QString& text) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, &window_);
    run(box);
}

std::optional<qint64> QtFrontDeskDialogs::searchPatient() {
    // The search callback captures this, which is fine because the dialog does not outlive the
    // call.
    SearchDialog dialog(
        QStringLiteral("Find Patient"),
        QStringLiteral("Last name, \"Last, First\" or chart number:"),
        {QStringLiteral("Patient"), QStringLiteral("Chart #"), QStringLiteral("DOB"),
         QStringLiteral("Phone"), QStringLiteral("Primary insurance")},
        [this](const QString& text) { return patientRows(db_.searchPatients(text.trimmed())); },
        &window_);
    // choose() returns the picked id and not a yes or no, so run() does not fit and the hook is
    // called by hand.
    if (beforeDialog_) beforeDialog_(dialog);
    return dialog.choose();
}

std::optional<qint64> QtFrontDeskDialogs::searchReferringProvider() {
    SearchDialog dialog(
        QStringLiteral("Referring Provider"), QStringLiteral("Last name:"),
        {QStringLiteral("Provider"), QStringLiteral("Specialty"), QStringLiteral("NPI"),
         QStringLiteral("Phone")},
        [this](const QString& text) {
            // As in patientRows(), the cells must keep the order of the headings above.
            std::vector<SearchDialog::Row> rows;
            for (const ReferringProvider& r : db_.searchReferringProviders(text.trimmed())) {
                rows.push_back({r.id, {r.displayName(), r.specialty, r.npi, r.phone}});
            }
            return rows;
        },
        &window_);
    if (beforeDialog_) beforeDialog_(dialog);
    return dialog.choose();
}

// The current text is shown for reference only. The result is the picked comment alone; the two
// are not joined here.
std::optional<QString> QtFrontDeskDialogs::pickQuickComment(
    QuickCommentType type, const std::vector<QuickComment>& comments, const QString& currentText) {
    FormDialog dialog(QStringLiteral("Quick Comments"), &window_);
    dialog.addInfo(type == QuickCommentType::Chief ? QStringLiteral("Chief complaint")
                                                   : QStringLiteral("Comments"),
                   currentText);
    std::vector<FormDialog::Row> rows;
    // Rows go in the order of the comments, because the selected row number is used below as an
    // index into them.
    for (const QuickComment& c : comments) rows.push_back({{c.text}, QString()});
    QTableWidget* table = dialog.addTable({QStringLiteral("Quick comment")}, rows);
    dialog.setAcceptText(QStringLiteral("Add"));
    // currentRow() is -1 when no row is selected, as with an empty list, and accepting then counts
    // as cancelling. The test must stay ahead of the cast, which would turn -1 into a huge index.
    if (!run(dialog) || table->currentRow() < 0) return std::nullopt;
    return comments[static_cast<std::size_t>(table->currentRow())].text;
}

// Goes from the text to the matching patients and from them to their appointments, then returns
// the id of the chosen appointment, not of the patient.
std::optional<qint64> QtFrontDeskDialogs::searchAppointments(
    const std::optional<Patient>& patient) {
    SearchDialog dialog(
        QStringLiteral("Search Appointments"),
        QStringLiteral("Patient's last name or chart number:"),
        {QStringLiteral("When"), QStringLiteral("Patient"), QStringLiteral("With"),
         QStringLiteral("Status"), QStringLiteral("Chief complaint")},
        [this](const QString& text) {
            std::vector<SearchDialog::Row> rows;
            // Blank text lists nothing and skips the queries.
            if (text.trimmed().isEmpty()) return rows;
            std::vector<Appointment> found;
            for (const Patient& p : db_.searchPatients(text.trimmed(), 20)) {
                const auto some = db_.appointmentsOfPatient(p.id);
                found.insert(found.end(), some.begin(), some.end());
            }
            // The appointments were appended patient by patient; sorting merges them into one list
            // by time, earliest first.
            std::sort(found.begin(), found.end(),
                      [](const Appointment& a, const Appointment& b) { return a.start < b.start; });
            for (const Appointment& a : found) {
                // The cap applies after the sort, so of 250 appointments the 200 earliest are
                // listed.
                if (rows.size() == appointmentRows) break;
                // A resource that is not found leaves the "With" cell empty; the appointment is
                // still listed.
                const auto resource = db_.resource(a.resourceId);
                rows.push_back(
                    {a.id,
                     {timeText(a.start), a.patientName, resource ? resource->name : QString(),
                      statusName(a.status), a.chiefComplaint}});
            }
            return rows;
        },
        &window_);
    if (beforeDialog_) beforeDialog_(dialog);
    // With a patient given, the dialog starts from "Last, First", a form that the patient search
    // names in its own prompt.
    return dialog.choose(patient ? patient->lastName + QStringLiteral(", ") + patient->firstName
                                 : QString());
}

// Has two separate forms. An appointment already in a series can only have that series ended after
// it; one without a series can be made the first of a weekly one. Cancelling either gives no
// change.
std::optional<RecurrenceChange> QtFrontDeskDialogs::editRecurrence(
    const Visit& visit, const std::optional<Recurrence>& series,
    const std::vector<Appointment>& members) {
    FormDialog dialog(series ? QStringLiteral("Edit Recurrence") : QStringLiteral("Add Recurrence"),
                      &window_);
    dialog.addHeading(visit.patient.displayName());
    dialog.addInfo(
        QStringLiteral("Appointment"),
        timeText(visit.appointment.start) + QStringLiteral(" with ") + visit.resourceName);
    if (series) {
        dialog.addInfo(QStringLiteral("Series"), series->description);
        // The members are listed for information; the selected row is not read.
        std::vector<FormDialog::Row> rows;
        for (const Appointment& a : members) {
            rows.push_back({{timeText(a.start), statusName(a.status)}, QString()});
        }
        dialog.addTable({QStringLiteral("When"), QStringLiteral("Status")}, rows);
        dialog.setAcceptText(QStringLiteral("End Series After This"));
        if (!run(dialog)) return std::nullopt;
        // Ending a series asks for no number, so the count is 0.
        return RecurrenceChange{RecurrenceChange::Kind::EndAfterThis, 0};
    }
    QSpinBox* weeks = dialog.addNumber(QStringLiteral("Repeat weekly"), 2, 52, 4,
                                       QStringLiteral(" appointments"));
    dialog.setAcceptText(QStringLiteral("Make Weekly"));
    if (!run(dialog)) return std::nullopt;
    // Despite the variable's name, the value is the number of appointments in the series, not the
    // gap between them; they are a week apart.
    return RecurrenceChange{RecurrenceChange::Kind::StartWeekly, weeks->value()};
}

void QtFrontDeskDialogs::showPhoto(const Patient& patient, const PhotoSettings& settings) {
    // The panel is made on first use and then reused, so later calls only move it and change its
    // content.
    if (!photo_) photo_ = new PhotoPanel(&scheduler_);
    // setGeometry() takes coordinates of the panel's parent, the scheduler, so the calendar's
    // corner is mapped there first: a calendar at (10, 40) in a container at (0, 60) gives (10,
    // 100). This is done on each call because the calendar may have moved or been resized. Without
    // a calendar view the panel keeps its previous place.
    if (QWidget* calendar = scheduler_.view("calCalendar")) {
        photo_->setGeometry(QRect(calendar->mapTo(&scheduler_, QPoint(0, 0)), calendar->size()));
    }
    photo_->showPhoto(patient.displayName(), settings.imageId,
                      settings.serverUsed + QStringLiteral(": ") + settings.serverPath);
}

void QtFrontDeskDialogs::hidePhoto() {
    if (photo_) photo_->hide();
}

// The chart's documents are listed for reference only and do not affect the result, which is the
// trimmed document type.
std::optional<QString> QtFrontDeskDialogs::quickScan(const Patient& patient, int scanNumber,
                                                     const std::vector<ScannedDocument>& chart) {
    FormDialog dialog(QStringLiteral("Quick Scan %1").arg(scanNumber), &window_);
    dialog.addHeading(patient.displayName());
    QComboBox* type =
        dialog.addChoice(QStringLiteral("Document"),
                         {QStringLiteral("Insurance card"), QStringLiteral("Photo ID"),
                          QStringLiteral("Referral letter"), QStringLiteral("Lab results"),
                          QStringLiteral("Consent form"), QStringLiteral("Outside records")},
                         true);
    std::vector<FormDialog::Row> rows;
    for (const ScannedDocument& d : chart) {
        rows.push_back({{timeText(d.scannedAt), d.documentType}, QString()});
    }
    dialog.addTable({QStringLiteral("Scanned"), QStringLiteral("Document")}, rows);
    dialog.setAcceptText(QStringLiteral("Scan"));
    // The text of the box counts, not its index, and blank text gives no result even after "Scan".
    if (!run(dialog) || type->currentText().trimmed().isEmpty()) return std::nullopt;
    return type->currentText().trimmed();
}

// Ticked tasks and a new task are independent, so one answer can carry both, either or neither.
// The patient only sets the heading: a new task leaves here with its subject and details, without
// a patient.
TaskingAnswer QtFrontDeskDialogs::officeTasks(const std::optional<Patient>& about,
                                              const std::vector<OfficeTask>& open) {
    FormDialog dialog(QStringLiteral("Office Communication"), &window_);
    if (about) dialog.addHeading(about->displayName());
    std::vector<FormDialog::Row> rows;
    for (const OfficeTask& t : open) {
        rows.push_back({{t.subject, t.patientName, timeText(t.createdAt), t.details}, QString()});
    }
    QTableWidget* table = dialog.addTable({QStringLiteral("Done / Task"), QStringLiteral("Patient"),
                                           QStringLiteral("Written"), QStringLiteral("Details")},
                                          rows, true);
    QLineEdit* subject = dialog.addLine(QStringLiteral("New task"), QString(), 120);
    QPlainTextEdit* details = dialog.addText(QStringLiteral("Details"), QString());
    dialog.setAcceptText(QStringLiteral("Save"));
    TaskingAnswer answer;
    // Cancelling returns the empty answer, so ticks and typed text are dropped.
    if (!run(dialog)) return answer;
    // Row r shows open[r], so the table must keep the order in which the rows were added.
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 0)->checkState() == Qt::Checked) {
            answer.completed.push_back(open[static_cast<std::size_t>(r)].id);
        }
    }
    // The subject decides whether there is a new task; details typed without one are dropped.
    if (!subject->text().trimmed().isEmpty()) {
        OfficeTask task;
        task.subject = subject->text().trimmed();
        task.details = details->toPlainText().trimmed();
        answer.newTask = task;
    }
    return answer;
}

std::optional<Recall> QtFrontDeskDialogs::recallSetup(const Patient& patient,
                                                      const std::vector<Resource>& resources) {
    FormDialog dialog(QStringLiteral("Add to Recall List"), &window_);
    dialog.addHeading(patient.displayName());
    // "Any provider" takes index 0 and pushes each resource down by one, which the lookup below
    // undoes.
    QStringList names{QStringLiteral("Any provider")};
    for (const Resource& r : resources) names << r.name;
    QComboBox* who = dialog.addChoice(QStringLiteral("With"), names);
    // Suggests the same day next year; from February 29, 2024 that is February 28, 2025.
    QDateEdit* due = dialog.addDate(QStringLiteral("Due by"), QDate::currentDate().addYears(1));
    QComboBox* reason =
        dialog.addChoice(QStringLiteral("Reason"),
                         {QStringLiteral("Annual physical"), QStringLiteral("Follow-up visit"),
                          QStringLiteral("Lab results review"), QStringLiteral("Immunization due"),
                          QStringLiteral("Well-child check")},
                         true);
    dialog.setAcceptText(QStringLiteral("Add"));
    if (!run(dialog) || reason->currentText().trimmed().isEmpty()) return std::nullopt;
    Recall recall;
    recall.patientId = patient.id;
    // Index 3 means resources[2]. Index 0, any provider, leaves resourceId at its default.
    if (who->currentIndex() > 0) {
        recall.resourceId = resources[static_cast<std::size_t>(who->currentIndex() - 1)].id;
    }
    recall.dueDate = due->date();
    recall.reason = reason->currentText().trimmed();
    return recall;
}

// Returns the id of the recall, not of the patient, although the button speaks of loading the
// patient. The caller has to get from one to the other.
std::optional<qint64> QtFrontDeskDialogs::recallList(const std::vector<Recall>& due) {
    FormDialog dialog(QStringLiteral("Recall List"), &window_);
    std::vector<FormDialog::Row> rows;
    for (const Recall& r : due) {
        rows.push_back({{DateBridge::usDate(r.dueDate), r.patientName, r.reason,
                         r.resourceName.isEmpty() ? QStringLiteral("Any") : r.resourceName},
                        QString()});
    }
    QTableWidget* table = dialog.addTable({QStringLiteral("Due"), QStringLiteral("Patient"),
                                           QStringLiteral("Reason"), QStringLiteral("With")},
                                          rows);
    dialog.setAcceptText(QStringLiteral("Load Patient"));
    if (!run(dialog) || table->currentRow() < 0) return std::nullopt;
    return due[static_cast<std::size_t>(table->currentRow())].id;
}

void QtFrontDeskDialogs::legend(const std::vector<LegendEntry>& entries) {
    FormDialog dialog(QStringLiteral("Template Key"), &window_);
    std::vector<FormDialog::Row> rows;
    for (const LegendEntry& e : entries) {
        rows.push_back({{e.description,
                         e.isStatus        ? QStringLiteral("Appointment status")
                         : e.blocksBooking ? QStringLiteral("Not bookable")
                                           : QStringLiteral("Bookable"),
                         e.color},
                        e.color});
    }
    QTableWidget* table = dialog.addTable(
        {QStringLiteral("Colour"), QStringLiteral("Meaning"), QStringLiteral("Code")}, rows);
    // A selected row would hide its colour.
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // NoSelection only stops new selections; one made earlier stays until it is cleared.
    table->clearSelection();
    dialog.setAcceptText(QString());
    run(dialog);
}

// Shows identity and insurance as fixed text and lets only phones, extensions and the PCP be
// edited. A cleared field comes back as an empty string, which differs from the empty optional of
// a cancelled dialog.
std::optional<PatientContact> QtFrontDeskDialogs::patientSetup(const Patient& patient) {
    FormDialog dialog(QStringLiteral("Patient Setup"), &window_);
    dialog.addHeading(patient.displayName());
    dialog.addInfo(QStringLiteral("Chart #"), patient.chartNumber);
    dialog.addInfo(QStringLiteral("DOB / Sex"),
                   DateBridge::usDate(patient.dateOfBirth) + QStringLiteral(" / ") + patient.sex);
    QLineEdit* home = dialog.addLine(QStringLiteral("Home phone"), patient.homePhone, 20);
    QLineEdit* homeExt = dialog.addLine(QStringLiteral("Home ext"), patient.homePhoneExt, 6);
    QLineEdit* work = dialog.addLine(QStringLiteral("Work phone"), patient.workPhone, 20);
    QLineEdit* workExt = dialog.addLine(QStringLiteral("Work ext"), patient.workPhoneExt, 6);
    QLineEdit* other = dialog.addLine(QStringLiteral("Other phone"), patient.otherPhone, 20);
    QLineEdit* otherExt = dialog.addLine(QStringLiteral("Other ext"), patient.otherPhoneExt, 6);
    QLineEdit* pcp = dialog.addLine(QStringLiteral("PCP"), patient.pcp, 60);
    dialog.addInfo(QStringLiteral("Primary insurance"), insuranceLine(patient.primaryInsurance));
    dialog.addInfo(QStringLiteral("Secondary insurance"),
                   insuranceLine(patient.secondaryInsurance));
    dialog.setAcceptText(QStringLiteral("Save"));
    if (!run(dialog)) return std::nullopt;
    // Filled by position, and all seven values are strings, so the compiler would not notice two
    // swapped ones. Keep the order in step with PatientContact.
    return PatientContact{home->text().trimmed(),  homeExt->text().trimmed(),
                          work->text().trimmed(),  workExt->text().trimmed(),
                          other->text().trimmed(), otherExt->text().trimmed(),
                          pcp->text().trimmed()};
}

// For reading only: the visits appear in the order given, and the result of run() is ignored.
void QtFrontDeskDialogs::patientHistory(const Patient& patient, const std::vector<Visit>& visits) {
    FormDialog dialog(QStringLiteral("Patient History"), &window_);
    dialog.addHeading(patient.displayName() + QStringLiteral("  (") + patient.chartNumber +
                      QStringLiteral(")"));
    std::vector<FormDialog::Row> rows;
    for (const Visit& v : visits) {
        rows.push_back({{timeText(v.appointment.start), v.resourceName, v.typeCaption,
                         statusName(v.appointment.status), v.appointment.chiefComplaint},
                        QString()});
    }
    dialog.addTable({QStringLiteral("When"), QStringLiteral("With"), QStringLiteral("Visit"),
                     QStringLiteral("Status"), QStringLiteral("Chief complaint")},
                    rows);
    dialog.setAcceptText(QString());
    run(dialog);
}

// The visit is shown to the user but is not recorded in the returned payment.
std::optional<Payment> QtFrontDeskDialogs::quickPay(const Patient& patient,
                                                    const std::optional<Visit>& visit) {
    FormDialog dialog(QStringLiteral("Quick Pay"), &window_);
    dialog.addHeading(patient.displayName());
    if (visit) {
        dialog.addInfo(QStringLiteral("Visit"), timeText(visit->appointment.start) +
                                                    QStringLiteral(" with ") + visit->resourceName);
    }
    dialog.addInfo(QStringLiteral("Balance 30/60/90/91+"),
                   QStringLiteral("%1 / %2 / %3 / %4")
                       .arg(dollars(patient.balance30Cents), dollars(patient.balance60Cents),
                            dollars(patient.balance90Cents), dollars(patient.balance180Cents)));
    // The copay of an inactive insurance counts as zero, so the suggested amount falls back to the
    // balance.
    const qint64 copay =
        patient.primaryInsurance.active ? patient.primaryInsurance.copayCents : qint64{0};
    dialog.addInfo(QStringLiteral("Copay"), dollars(copay));
    // Suggests the copay if there is one, otherwise the whole balance, never below zero. An active
    // copay of 2500 cents suggests $25.00 even with $80.00 owed; without a copay, buckets of 1000,
    // 2000, 0 and 500 suggest $35.00, and a credit suggests nothing. The explicit qint64 is needed
    // because the literal 0 is an int and std::max could not deduce one type.
    QDoubleSpinBox* amount = dialog.addMoney(
        QStringLiteral("Amount"), copay > 0 ? copay : std::max<qint64>(balanceOf(patient), 0));
    QComboBox* method =
        dialog.addChoice(QStringLiteral("Paid by"),
                         {QStringLiteral("Cash"), QStringLiteral("Check"), QStringLiteral("Card")});
    QLineEdit* reference = dialog.addLine(QStringLiteral("Check # / receipt"), QString(), 30);
    dialog.setAcceptText(QStringLiteral("Take Payment"));
    if (!run(dialog)) return std::nullopt;
    // Rounds because the product can fall just short of a whole cent: 19.99 * 100.0 is slightly
    // under 1999, and truncating would lose a cent.
    const qint64 cents = std::llround(amount->value() * 100.0);
    // A zero amount counts as no payment, even when the user accepted.
    if (cents <= 0) return std::nullopt;
    Payment payment;
    payment.patientId = patient.id;
    payment.amountCents = cents;
    // The index is cast straight to the enum, so Cash, Check and Card above must stay in the order
    // of PaymentMethod's values 0, 1 and 2.
    payment.method = static_cast<PaymentMethod>(method->currentIndex());
    payment.reference = reference->text().trimmed();
    return payment;
}

// Clearing the number and saving returns an empty string, which tells the caller something other
// than cancelling does.
std::optional<QString> QtFrontDeskDialogs::authorization(const Visit& visit) {
    FormDialog dialog(QStringLiteral("Authorization"), &window_);
    dialog.addHeading(visit.patient.displayName());
    dialog.addInfo(QStringLiteral("Visit"), timeText(visit.appointment.start) +
                                                QStringLiteral(" with ") + visit.resourceName);
    dialog.addInfo(QStringLiteral("Insurance"), insuranceLine(visit.patient.primaryInsurance));
    QLineEdit* number =
        dialog.addLine(QStringLiteral("Prior auth #"), visit.appointment.priorAuthNumber, 25);
    dialog.setAcceptText(QStringLiteral("Save"));
    if (!run(dialog)) return std::nullopt;
    return number->text().trimmed();
}

// Shows the insurance data already held in the patient record; no insurer is asked. The balance is
// not clamped, so a credit appears as a negative amount.
void QtFrontDeskDialogs::eligibility(const Patient& patient) {
    FormDialog dialog(QStringLiteral("Validate Patient"), &window_);
    dialog.addHeading(patient.displayName());
    dialog.addInfo(QStringLiteral("Chart #"), patient.chartNumber);
    dialog.addInfo(QStringLiteral("Primary"), insuranceLine(patient.primaryInsurance));
    dialog.addInfo(QStringLiteral("Secondary"), insuranceLine(patient.secondaryInsurance));
    dialog.addInfo(QStringLiteral("Balance due"), dollars(balanceOf(patient)));
    dialog.setAcceptText(QString());
    run(dialog);
}

void QtFrontDeskDialogs::print(const PrintJob& job) {
    // The time is taken once, so each repaint of the preview and the final printout carry the same
    // one in the footer.
    const PrintRenderer renderer(QDateTime::currentDateTime());
    if (!printDirectory_.isEmpty()) {
        // Creates missing parent directories too and succeeds if the directory exists. The result
        // is not tested here: a directory that could not be made shows up as writePdf() returning
        // false.
        QDir().mkpath(printDirectory_);
        const QString path = QDir(printDirectory_).filePath(job.fileName);
        if (!renderer.writePdf(job, path)) {
            showError(QStringLiteral("Could not write %1.").arg(path));
            return;
        }
        // Reached only after a successful write, so the list holds no failed files.
        printedFiles_ << path;
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setDocName(job.title);
    QPrintPreviewDialog preview(&printer, &window_);
    preview.setWindowTitle(job.title);
    // The preview asks for the pages again whenever it needs them, for instance after a change of
    // page setup, and once more to print, so render() may run several times. Capturing by
    // reference works because run() blocks until the preview closes, while the renderer and the
    // job are still alive.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* target) { renderer.render(job, *target); });
    preview.resize(900, 1000);
    run(preview);
}

}  // namespace ebron::frontdesk
