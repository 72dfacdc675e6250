// QtFrontDeskDialogs: each screen answered as a receptionist fills it in, under the offscreen
// platform.

#include "frontdesk/QtFrontDeskDialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "PracticeFixture.h"
#include "frontdesk/PhotoPanel.h"
#include "frontdesk/SearchDialog.h"
#include "qt/SchedulerWidget.h"

namespace ebron::frontdesk::test {
namespace {

// Runs the real dialogs without a user. A test first queues its answer with answerNext(), then
// calls the dialog method, which returns once the answer has closed the screen.
class QtDialogsTest : public PracticeFixture {
  protected:
    void SetUp() override {
        PracticeFixture::SetUp();
        window = std::make_unique<QWidget>();
        // The window is the Qt parent and deletes the scheduler, so this pointer is not owned
        // here.
        scheduler = new qt::SchedulerWidget(window.get());
        dialogs = std::make_unique<QtFrontDeskDialogs>(*window, *scheduler, *db);
    }
    void TearDown() override {
        // The dialogs go first because they were built on references to the window and the
        // scheduler. Resetting the window then deletes the scheduler, and `scheduler` must not be
        // used after that.
        dialogs.reset();
        window.reset();
    }
    /// Fills the next screen in with `fill` once it shows, then accepts it (or cancels).
    void answerNext(std::function<void(QDialog&)> fill, bool accept = true) {
        // The hook runs when a screen is about to open, long after answerNext() has returned, so
        // `fill` and `accept` are captured by value.
        dialogs->setBeforeDialog([fill, accept](QWidget& w) {
            auto* dialog = qobject_cast<QDialog*>(&w);
            ASSERT_TRUE(dialog);
            // A zero timer fires once the dialog's own event loop is running. Filling in and
            // accepting straight from the hook would come before that loop, and the dialog would
            // then open and wait. With the dialog as context, the call is dropped if the dialog is
            // gone.
            QTimer::singleShot(0, dialog, [dialog, fill, accept] {
                fill(*dialog);
                if (accept) {
                    dialog->accept();
                } else {
                    dialog->reject();
                }
            });
        });
    }
    // Finds an input by its object name, which here is the label the user reads, such as "Check #
    // / receipt". Renaming a label therefore means changing these tests. A miss is reported by
    // name and gives null.
    template <class T>
    static T* field(QDialog& dialog, const char* name) {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << "no field " << name;
        return found;
    }

    std::unique_ptr<QWidget> window;
    qt::SchedulerWidget* scheduler = nullptr;
    std::unique_ptr<QtFrontDeskDialogs> dialogs;
};

TEST_F(QtDialogsTest, ThePatientSearchFindsAsTheUserTypes) {
    int rows = -1;
    answerNext([&](QDialog& d) {
        auto& search = static_cast<SearchDialog&>(d);
        search.field()->setText(QStringLiteral("ort"));
        // Counted right after setText() with no event processing between, so the search has to run
        // as part of the text change itself.
        rows = search.results()->rowCount();
    });
    // No row is selected by the test; accepting with a single match is enough to choose it.
    EXPECT_EQ(dialogs->searchPatient(), std::optional<qint64>(luis));
    EXPECT_EQ(rows, 1);
    // A chart number finds the patient as well as a part of the name does.
    answerNext([](QDialog& d) { static_cast<SearchDialog&>(d).field()->setText("CH1"); });
    EXPECT_EQ(dialogs->searchPatient(), std::optional<qint64>(rosa));
    // A cancelled search gives no patient, even though nothing went wrong.
    answerNext([](QDialog&) {}, false);
    EXPECT_FALSE(dialogs->searchPatient());
}

TEST_F(QtDialogsTest, QuickPayGivesTheAmountMethodAndReferenceTyped) {
    answerNext([&](QDialog& d) {
        // 12.5 in the box becomes 1250 cents in the payment, and index 1 of the method list is
        // Check.
        field<QDoubleSpinBox>(d, "Amount")->setValue(12.5);
        field<QComboBox>(d, "Paid by")->setCurrentIndex(1);
        field<QLineEdit>(d, "Check # / receipt")->setText(QStringLiteral("1042"));
    });
    const std::optional<Payment> paid = dialogs->quickPay(*db->patient(rosa), std::nullopt);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->patientId, rosa);
    EXPECT_EQ(paid->amountCents, 1250);
    EXPECT_EQ(paid->method, PaymentMethod::Check);
    EXPECT_EQ(paid->reference, QStringLiteral("1042"));
    // An amount of zero gives no payment although the screen was accepted.
    answerNext([&](QDialog& d) { field<QDoubleSpinBox>(d, "Amount")->setValue(0); });
    EXPECT_FALSE(dialogs->quickPay(*db->patient(rosa), std::nullopt));
}

TEST_F(QtDialogsTest, TheRecallSetupGivesTheResourceDateAndReason) {
    answerNext([&](QDialog& d) {
        // Index 2 is expected to give `resources[1]`, so the list holds one entry ahead of the
        // resources.
        field<QComboBox>(d, "With")->setCurrentIndex(2);
        field<QDateEdit>(d, "Due by")->setDate(QDate(2025, 1, 15));
        field<QComboBox>(d, "Reason")->setCurrentText(QStringLiteral("Lab results review"));
    });
    const std::vector<Resource> resources = db->resources();
    const std::optional<Recall> recall = dialogs->recallSetup(*db->patient(luis), resources);
    ASSERT_TRUE(recall);
    EXPECT_EQ(recall->resourceId, std::optional<qint64>(resources[1].id));
    EXPECT_EQ(recall->dueDate, QDate(2025, 1, 15));
    EXPECT_EQ(recall->reason, QStringLiteral("Lab results review"));
}

TEST_F(QtDialogsTest, OfficeCommunicationGivesTheTasksDoneAndTheNewOne) {
    // The ids 7 and 9 differ from the row numbers 0 and 1, so an answer that returned rows instead
    // of ids would fail.
    const std::vector<OfficeTask> open{
        {7, std::nullopt, QStringLiteral("Order gloves"), QString(), on(monday(), 8), false, {}},
        {9, rosa, QStringLiteral("Call back"), QString(), on(monday(), 9), false, {}}};
    answerNext([&](QDialog& d) {
        auto* table = d.findChild<QTableWidget*>();
        ASSERT_TRUE(table);
        ASSERT_EQ(table->rowCount(), 2);
        // Ticks the second row, the task with id 9; the first stays open and must not be in the
        // answer.
        table->item(1, 0)->setCheckState(Qt::Checked);
        field<QLineEdit>(d, "New task")->setText(QStringLiteral("Fax the referral"));
    });
    const TaskingAnswer answer = dialogs->officeTasks(std::nullopt, open);
    EXPECT_EQ(answer.completed, std::vector<qint64>{9});
    ASSERT_TRUE(answer.newTask);
    EXPECT_EQ(answer.newTask->subject, QStringLiteral("Fax the referral"));
}

TEST_F(QtDialogsTest, DocumentsGoToThePrintFolderAsPdfFiles) {
    QTemporaryDir dir;
    // The test does not create "out", so printing has to make the folder itself.
    dialogs->setPrintDirectory(dir.filePath(QStringLiteral("out")));
    PrintJob job;
    job.kind = PrintJob::Kind::Superbills;
    job.title = QStringLiteral("Superbill");
    job.fileName = QStringLiteral("superbill-patient-%1.pdf").arg(rosa);
    job.patient = *db->patient(rosa);
    dialogs->print(job);
    ASSERT_EQ(dialogs->printedFiles().size(), 1);
    EXPECT_TRUE(dialogs->printedFiles()[0].endsWith(job.fileName));
    QFile pdf(dialogs->printedFiles()[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, which shows that a document was written and not an
    // empty file.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
}

TEST_F(QtDialogsTest, ThePhotoCoversTheCalendarUntilHidden) {
    // The window is not shown, so sizes are set by hand to give the calendar a real area to
    // compare with.
    window->resize(1400, 800);
    scheduler->resize(1400, 800);
    Patient p = *db->patient(rosa);
    dialogs->showPhoto(p, {QStringLiteral("Local"), QStringLiteral("photos"),
                           QStringLiteral("PH01001"), QString()});
    ASSERT_TRUE(dialogs->photo());
    // isHidden() tells whether the panel itself was hidden. isVisible() would be false throughout,
    // because the parent window is not on screen.
    EXPECT_FALSE(dialogs->photo()->isHidden());
    EXPECT_EQ(dialogs->photo()->imageId(), QStringLiteral("PH01001"));
    EXPECT_EQ(dialogs->photo()->geometry().size(), scheduler->view("calCalendar")->size());
    dialogs->hidePhoto();
    EXPECT_TRUE(dialogs->photo()->isHidden());
}

}  // namespace
}  // namespace ebron::frontdesk::test
