/*
 * Answers the front desk's screens at once from public fields, without opening a window. A test
 * sets the answers, runs the action it is about, and then reads which screens were asked for and
 * with what. An answer isn't used up: it is given again on each call until the test changes it.
 * `opened`, the message lists and `printed` grow with every call, while the other records keep
 * what the latest call passed in.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "frontdesk/FrontDeskDialogs.h"

namespace ebron::frontdesk::test {

/// The front desk's screens answered from a script: each screen gives the answer the test set
/// for it (nothing, a cancel, unless set) and notes that it opened, with what it was shown.
class ScriptedDialogs : public FrontDeskDialogs {
  public:
    // Answers.
    std::optional<qint64> patient;
    std::optional<qint64> referringProvider;
    /// Picks the quick comment with this text, if offered.
    std::optional<QString> quickComment;
    // Answer of the appointment search.
    std::optional<qint64> appointment;
    std::optional<RecurrenceChange> recurrence;
    std::optional<QString> scan;
    // Not optional like the others: left alone, it has no completed tasks and no new one, which
    // amounts to a cancel.
    TaskingAnswer tasking;
    std::optional<Recall> recall;
    // The recall picked from the list, whereas `recall` above is the one entered in the setup
    // screen.
    std::optional<qint64> recallChosen;
    std::optional<PatientContact> contact;
    std::optional<Payment> payment;
    std::optional<QString> authorizationNumber;

    // What the screens were shown.
    QStringList opened;
    // Messages are kept apart from `opened`, so a test can compare the run of screens without
    // them.
    QStringList errors;
    QStringList informations;
    std::vector<PrintJob> printed;
    std::vector<QuickComment> offeredComments;
    // Empty both when the search had no patient and when it did not open; `opened` tells the two
    // apart.
    std::optional<Patient> searchedFor;
    std::vector<Appointment> seriesMembers;
    std::optional<Patient> photoOf;
    PhotoSettings photo;
    // Follows showPhoto() and hidePhoto(), while `photoOf` and `photo` keep their values after
    // hiding.
    bool photoShown = false;
    std::vector<OfficeTask> openTasks;
    std::vector<Recall> due;
    std::vector<LegendEntry> legendEntries;
    std::vector<Visit> history;
    std::vector<ScannedDocument> chart;
    // Shared by the recurrence, quick pay and authorization screens, so it tells about whichever
    // came last.
    std::optional<Visit> shownVisit;
    // Shared in the same way by quick scan, recall setup, patient setup, history, quick pay and
    // eligibility. The photo and the appointment search have fields of their own.
    std::optional<Patient> shownPatient;

    void showError(const QString& text) override { errors << text; }
    void showInformation(const QString& text) override { informations << text; }
    std::optional<qint64> searchPatient() override {
        opened << QStringLiteral("patient search");
        return patient;
    }
    std::optional<qint64> searchReferringProvider() override {
        opened << QStringLiteral("referring provider search");
        return referringProvider;
    }
    std::optional<QString> pickQuickComment(QuickCommentType type,
                                            const std::vector<QuickComment>& comments,
                                            const QString&) override {
        // The type is recorded only through this text, so a test that cares which list was asked
        // for checks `opened`.
        opened << (type == QuickCommentType::Chief ? QStringLiteral("quick comments: Chief")
                                                   : QStringLiteral("quick comments: Comment"));
        offeredComments = comments;
        for (const QuickComment& c : comments) {
            // The wanted text must be among the comments offered. If it isn't, the result is the
            // same as a cancel, so a test can't pick something the user would not have seen.
            if (quickComment && c.text == *quickComment) return c.text;
        }
        return std::nullopt;
    }
    std::optional<qint64> searchAppointments(const std::optional<Patient>& p) override {
        opened << QStringLiteral("appointment search");
        searchedFor = p;
        return appointment;
    }
    // The existing recurrence is not recorded; the visit and the members of its series are.
    std::optional<RecurrenceChange> editRecurrence(
        const Visit& visit, const std::optional<Recurrence>&,
        const std::vector<Appointment>& members) override {
        opened << QStringLiteral("recurrence");
        shownVisit = visit;
        seriesMembers = members;
        return recurrence;
    }
    void showPhoto(const Patient& p, const PhotoSettings& settings) override {
        opened << QStringLiteral("photo");
        photoOf = p;
        photo = settings;
        photoShown = true;
    }
    // Leaves no note in `opened`, since hiding is not a screen.
    void hidePhoto() override { photoShown = false; }
    std::optional<QString> quickScan(const Patient& p, int scanNumber,
                                     const std::vector<ScannedDocument>& documents) override {
        // The number becomes part of the note, so scan 2 reads "quick scan 2".
        opened << QStringLiteral("quick scan %1").arg(scanNumber);
        shownPatient = p;
        chart = documents;
        return scan;
    }
    TaskingAnswer officeTasks(const std::optional<Patient>& about,
                              const std::vector<OfficeTask>& open) override {
        // With a patient whose id is 12 the note is "tasks of 12"; without one it is plain
        // "tasks".
        opened << (about ? QStringLiteral("tasks of %1").arg(about->id) : QStringLiteral("tasks"));
        openTasks = open;
        return tasking;
    }
    // The resources offered are not kept, so a test can't check them here.
    std::optional<Recall> recallSetup(const Patient& p, const std::vector<Resource>&) override {
        opened << QStringLiteral("recall setup");
        shownPatient = p;
        return recall;
    }
    std::optional<qint64> recallList(const std::vector<Recall>& list) override {
        opened << QStringLiteral("recall list");
        due = list;
        return recallChosen;
    }
    void legend(const std::vector<LegendEntry>& entries) override {
        opened << QStringLiteral("legend");
        legendEntries = entries;
    }
    std::optional<PatientContact> patientSetup(const Patient& p) override {
        opened << QStringLiteral("patient setup");
        shownPatient = p;
        return contact;
    }
    void patientHistory(const Patient& p, const std::vector<Visit>& visits) override {
        opened << QStringLiteral("history");
        shownPatient = p;
        history = visits;
    }
    std::optional<Payment> quickPay(const Patient& p, const std::optional<Visit>& visit) override {
        opened << QStringLiteral("quick pay");
        shownPatient = p;
        // Overwritten even when there is no visit, so a visit from an earlier screen doesn't
        // linger.
        shownVisit = visit;
        return payment;
    }
    std::optional<QString> authorization(const Visit& visit) override {
        opened << QStringLiteral("authorization");
        shownVisit = visit;
        return authorizationNumber;
    }
    // Gives nothing back, so the patient shown is all there is to check.
    void eligibility(const Patient& p) override {
        opened << QStringLiteral("eligibility");
        shownPatient = p;
    }
    void print(const PrintJob& job) override {
        opened << QStringLiteral("print");
        // Keeps a copy of every job in order, so tests can look at the contents after the caller's
        // job is gone.
        printed.push_back(job);
    }
};

}  // namespace ebron::frontdesk::test
