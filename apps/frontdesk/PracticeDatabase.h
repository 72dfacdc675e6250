#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "frontdesk/DatabaseError.h"
#include "frontdesk/PracticeRecords.h"

class QSqlQuery;

namespace ebron::frontdesk {

/// The practice's SQLite database: schema, typed queries and the mutations the scheduler's
/// events ask for. Every failure throws DatabaseError with the database's error text; every
/// mutation runs in one transaction and leaves the database unchanged when it fails.
class PracticeDatabase {
  public:
    /// The schema this code writes, kept in PRAGMA user_version. Version 1 files are brought up
    /// to it when opened.
    static constexpr int schemaVersion = 2;
    /// The path of a private database in memory.
    static constexpr const char* inMemory = ":memory:";

    /// Opens (or creates) the database at path and brings its schema up to schemaVersion.
    /// Throws when the file cannot be opened or was written by a newer schema.
    explicit PracticeDatabase(const QString& path);
    ~PracticeDatabase();
    PracticeDatabase(const PracticeDatabase&) = delete;
    PracticeDatabase& operator=(const PracticeDatabase&) = delete;

    const QString& path() const { return path_; }
    bool isOpen() const;
    /// Closes the connection; every later call fails.
    void close();
    /// The schema version stored in the file.
    int storedVersion() const;
    /// True while the practice has no resources: nothing has been set up yet.
    bool isEmpty() const;
    PracticeSummary summary() const;

    /// Runs work in one transaction: commits when it returns, rolls back and rethrows when it
    /// throws. Called inside another transaction, work joins it.
    void inTransaction(const std::function<void()>& work);

    // Setting up the practice. Each returns the new row's id where the row has one.
    qint64 addGroup(const Group& group);
    qint64 addResource(const Resource& resource);
    void addMembership(const GroupMembership& membership);
    void addGroupDefault(const GroupDefault& groupDefault);
    qint64 addGroupView(const GroupView& view);
    /// Replaces the resource's hours of that weekday.
    void setBusinessHours(const BusinessHours& hours);
    qint64 addTemplate(const TemplateBlock& block);
    qint64 addAppointmentType(const AppointmentType& type);
    qint64 addPatient(const Patient& patient);
    qint64 addReferringProvider(const ReferringProvider& provider);
    qint64 addQuickComment(const QuickComment& comment);
    qint64 addRecurrence(const Recurrence& recurrence);

    // Queries.
    /// In picker order.
    std::vector<Group> groups() const;
    std::vector<Resource> resources() const;
    std::optional<Resource> resource(qint64 id) const;
    /// Group by group in picker order; within a group the categories, and within a category
    /// the sub-categories, in the order of their first member's position, then by position:
    /// the rows of each group, category and sub-category stand together.
    std::vector<GroupMembership> memberships() const;
    /// Group by group, by slot number.
    std::vector<GroupDefault> groupDefaults() const;
    std::vector<GroupView> groupViews() const;
    /// The resource's hours on the weekday of date; none when it is closed that day.
    std::optional<BusinessHours> businessHours(qint64 resourceId, QDate date) const;
    /// The blocks that touch date, by start.
    std::vector<TemplateBlock> templates(qint64 resourceId, QDate date) const;
    /// In submenu order.
    std::vector<AppointmentType> appointmentTypes(qint64 resourceId) const;
    std::optional<AppointmentType> appointmentType(qint64 id) const;
    std::optional<Patient> patient(qint64 id) const;
    /// Patients whose last name, "Last, First" or chart number starts with text (case
    /// insensitive), by name; at most limit.
    std::vector<Patient> searchPatients(const QString& text, int limit = 50) const;
    std::vector<ReferringProvider> referringProviders() const;
    std::optional<ReferringProvider> referringProvider(qint64 id) const;
    /// Providers whose last name or "Last, First" starts with text (case insensitive).
    std::vector<ReferringProvider> searchReferringProviders(const QString& text) const;
    std::vector<QuickComment> quickComments(QuickCommentType type) const;
    std::optional<Recurrence> recurrence(qint64 id) const;
    std::optional<Appointment> appointment(qint64 id) const;
    /// The resource's appointments that start on date, by start.
    std::vector<Appointment> appointments(qint64 resourceId, QDate date) const;
    /// The resource's appointments that overlap [from, to), by start.
    std::vector<Appointment> appointmentsBetween(qint64 resourceId, const QDateTime& from,
                                                 const QDateTime& to) const;
    /// All of a patient's appointments, by start.
    std::vector<Appointment> appointmentsOfPatient(qint64 patientId) const;
    /// The appointments of a series, by start.
    std::vector<Appointment> appointmentsOfRecurrence(qint64 recurrenceId) const;
    /// The distinct kinds of template block, by description.
    std::vector<TemplateKind> templateKinds() const;
    /// Open recalls due on or before `until`, by due date; all of them with includeDone.
    std::vector<Recall> recalls(QDate until, bool includeDone = false) const;
    /// Open tasks, newest first; only a patient's when patientId is given.
    std::vector<OfficeTask> openTasks(std::optional<qint64> patientId = std::nullopt) const;
    std::vector<Payment> payments(qint64 patientId) const;
    std::vector<ScannedDocument> scannedDocuments(qint64 patientId) const;

    // Mutations, each in one transaction. Those naming an appointment fail when it does not
    // exist.
    /// Stores a new appointment; returns its id.
    qint64 bookAppointment(const Appointment& appointment);
    void moveAppointment(qint64 id, qint64 resourceId, const QDateTime& start,
                         const QDateTime& end);
    void resizeAppointment(qint64 id, const QDateTime& start, const QDateTime& end);
    void removeAppointment(qint64 id);
    void setAppointmentStatus(qint64 id, AppointmentStatus status);
    void saveAdditionalInfo(qint64 id, const AdditionalInfo& info);
    void setPriorAuthNumber(qint64 id, const QString& priorAuthNumber);
    /// Makes the appointment the first of a new weekly series of `weeks` appointments in all:
    /// copies at the same time of the following weeks, except where the resource is busy then.
    WeeklySeries startWeeklySeries(qint64 appointmentId, int weeks);
    /// Removes the appointments of the appointment's series that start after it; returns how
    /// many. Fails for an appointment without a series.
    int endSeriesAfter(qint64 appointmentId);

    // The front desk's other records, each in one transaction.
    void updatePatientContact(qint64 patientId, const PatientContact& contact);
    qint64 addRecall(const Recall& recall);
    void completeRecall(qint64 id);
    qint64 addTask(const OfficeTask& task);
    void completeTask(qint64 id);
    /// Stores a payment and takes it off the patient's balances, the oldest first; what is left
    /// over becomes a credit on the current balance.
    qint64 addPayment(const Payment& payment);
    qint64 addScannedDocument(const ScannedDocument& document);

  private:
    QSqlQuery prepare(const QString& sql) const;
    /// Executes query; throws with what and the query's error text when it fails.
    void execute(QSqlQuery& query, const QString& what) const;
    int count(const QString& sql) const;
    qint64 insert(QSqlQuery& query, const QString& what);
    /// Runs query and fails unless it changed exactly one row of `table` (its id is `id`).
    void updateOne(QSqlQuery& query, qint64 id, const QString& what,
                   const QString& table = QStringLiteral("appointment"));
    void migrate();
    void runStatements(const QStringList& statements);

    QString path_;
    QString connectionName_;
    QSqlDatabase db_;
    int transactionDepth_ = 0;
};

}  // namespace ebron::frontdesk
