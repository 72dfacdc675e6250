#pragma once

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <memory>

class QLabel;
class QTimer;

namespace ebron::qt {
class SchedulerWidget;
}

namespace ebron::frontdesk {

class FrontDeskHost;
class PracticeDatabase;
class QtFrontDeskDialogs;

/// The front desk's main window: the scheduler control with the practice's menus, tool bar and
/// a status line with the day's numbers, answered by the front desk over the practice database.
class FrontDeskWindow : public QMainWindow {
    Q_OBJECT
  public:
    FrontDeskWindow(PracticeDatabase& db, QWidget* parent = nullptr);
    ~FrontDeskWindow() override;

    qt::SchedulerWidget& scheduler() const { return *scheduler_; }
    FrontDeskHost& host() const { return *host_; }
    QtFrontDeskDialogs& dialogs() const { return *dialogs_; }

    /// Configures the control and loads today's schedules at the window's present size.
    void start();
    /// Opens the appointment of a patient who has just checked in (else any) on the shown
    /// schedules, as the receptionist does for the patient at the desk; false when there is none.
    bool openPatientAtTheDesk();
    /// Counts the day's appointments into the status line.
    void updateStatus();

  private:
    void buildMenus();
    /// Runs one of the control's published handlers, as its menu item or button does.
    void run(const char* handler);

    PracticeDatabase& db_;
    qt::SchedulerWidget* scheduler_;
    std::unique_ptr<QtFrontDeskDialogs> dialogs_;
    std::unique_ptr<FrontDeskHost> host_;
    QLabel* dayStatus_;
    QLabel* databaseStatus_;
    QTimer* statusTimer_;
};

}  // namespace ebron::frontdesk
