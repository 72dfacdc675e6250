// SchedulerWidget and the views of the widget models: every view stands where its model says
// and follows it; user input reaches the models through their user operations; the platform
// shows menus, message boxes and the week window.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "qt/DayViewWidget.h"
#include "qt/ModelBinding.h"
#include "qt/QtPlatform.h"
#include "qt/SchedulerWidget.h"
#include "qt/WeekWindow.h"

using namespace ebron;

namespace {

/// Runs `answer` on the next modal dialog or popup once the event loop shows it.
void whenShown(std::function<bool()> answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (answer()) timer->deleteLater();
    });
    timer->start();
}

QMessageBox* openMessageBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

}  // namespace

class tst_SchedulerWidget : public QObject {
    Q_OBJECT

    std::unique_ptr<qt::SchedulerWidget> widget_;

    control::ControlWidgets& models() { return widget_->control().widgets(); }
    qt::QtPlatform& platform() { return *widget_->platform(); }
    template <class T>
    T* viewOf(std::string_view name, int index = -1) {
        return qobject_cast<T*>(widget_->view(name, index));
    }

  private Q_SLOTS:
    void init() {
        widget_ = std::make_unique<qt::SchedulerWidget>();
        widget_->resize(widget_->sizeHint());
        widget_->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget_.get()));
    }
    void cleanup() { widget_.reset(); }

    void everyModelHasAViewAtItsPlace() {
        int shown = 0;
        for (ui::Widget* model : models().all()) {
            QWidget* view = widget_->viewOf(*model);
            if (model->name() == "IGWeekView1") {
                QVERIFY(!view);  // no operation uses it and it is never shown
                continue;
            }
            QVERIFY2(view, model->name().c_str());
            QCOMPARE(view->objectName(), QString::fromStdString(model->name()));
            QCOMPARE(view->geometry(), qt::ModelBinding::pixelRect(*model));
            QCOMPARE(view->isHidden(), !model->visible());
            shown += model->visible() ? 1 : 0;
        }
        QVERIFY(shown > 50);
        // 15 twips a pixel on the offscreen screen's 96 dpi.
        QCOMPARE(platform().twipsPerPixelX(), 15.0f);
        // txtPatName stands at 780, 60 and is 3200 by 315 twips.
        QCOMPARE(viewOf<QLineEdit>("txtPatName")->geometry(), QRect(52, 4, 213, 21));
    }

    void modelChangesShowAtOnce() {
        ui::TextBox& name = models().text("txtPatName");
        name.setText("Johnson, Emily");
        QCOMPARE(viewOf<QLineEdit>("txtPatName")->text(), QStringLiteral("Johnson, Emily"));
        name.setForeColor(0x0000FF);
        QCOMPARE(viewOf<QLineEdit>("txtPatName")->palette().color(QPalette::Text), QColor(Qt::red));
        name.setLeft(1500);
        QCOMPARE(viewOf<QLineEdit>("txtPatName")->x(), 100);

        models().label("lblPatient").setCaption("Patient:");
        QCOMPARE(viewOf<QLabel>("lblPatient")->text(), QStringLiteral("Patient:"));

        ui::Button& save = models().button("cmdSaveAdditionalAppInfo");
        auto* saveView = viewOf<QToolButton>("cmdSaveAdditionalAppInfo");
        QCOMPARE(saveView->text(), QStringLiteral("Save"));
        QCOMPARE(saveView->toolTip(), QString::fromStdString(save.toolTip()));
        save.setCaption("Store");
        save.setToolTip("Stores it");
        save.setEnabled(false);
        QCOMPARE(saveView->text(), QStringLiteral("Store"));
        QCOMPARE(saveView->toolTip(), QStringLiteral("Stores it"));
        QVERIFY(!saveView->isEnabled());

        ui::Button& tasking = models().button("cmdTasking");
        QVERIFY(viewOf<QToolButton>("cmdTasking")->isHidden());
        tasking.setVisible(true);
        QVERIFY(viewOf<QToolButton>("cmdTasking")->isVisible());
        QVERIFY(!viewOf<QToolButton>("cmdTasking")->icon().isNull());

        ui::DropDownList& group = *models().cmbResourceGroup;
        group.addItem("Main");
        group.addItem("West");
        group.setListIndex(1);
        auto* combo = viewOf<QComboBox>("cmbResourceGroup");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentText(), QStringLiteral("West"));
        group.clear();
        QCOMPARE(combo->count(), 0);

        ui::ScrollBar& bar = *models().sbSchedule;
        bar.setMax(6);
        bar.setValue(4);
        auto* barView = viewOf<QScrollBar>("sbSchedule");
        QCOMPARE(barView->maximum(), 6);
        QCOMPARE(barView->value(), 4);
    }

    void typingGoesThroughTheModel() {
        ui::TextBox& auth = models().text("txtAppPriorAuthNum");  // at most 25 characters
        auto* view = viewOf<QLineEdit>("txtAppPriorAuthNum");
        QTest::keyClicks(view, "PA-77");
        QCOMPARE(auth.text(), std::string("PA-77"));
        QCOMPARE(view->text(), QStringLiteral("PA-77"));
        QTest::keyClick(view, Qt::Key_Backspace);
        QCOMPARE(auth.text(), std::string("PA-7"));
        auth.setMaxLength(5);
        QTest::keyClicks(view, "123");
        QCOMPARE(auth.text(), std::string("PA-71"));
        QCOMPARE(view->text(), QStringLiteral("PA-71"));

        ui::TextBox& comments = models().text("txtAppComments");
        auto* multi = viewOf<QPlainTextEdit>("txtAppComments");
        QVERIFY(multi);
        QTest::keyClicks(multi, "Call first");
        QCOMPARE(comments.text(), std::string("Call first"));
        QCOMPARE(multi->toPlainText(), QStringLiteral("Call first"));

        // A display field takes no typing.
        ui::TextBox& dob = models().text("txtPatDOB");
        QTest::keyClicks(viewOf<QLineEdit>("txtPatDOB"), "1/1");
        QCOMPARE(dob.text(), std::string());
    }

    void keysReachThePreviewBeforeTheFocusedWidget() {
        QStringList seen;
        ui::Surface& surface = widget_->control().context().surface();
        surface.keyPreview = [&](int code) { seen << QStringLiteral("preview %1").arg(code); };
        ui::TextBox& auth = models().text("txtAppPriorAuthNum");
        auth.onKeyPress = [&](int code) {
            seen << QStringLiteral("box %1 after '%2'")
                        .arg(code)
                        .arg(QString::fromStdString(auth.text()));
        };
        auto* view = viewOf<QLineEdit>("txtAppPriorAuthNum");
        QTest::keyClick(view, Qt::Key_X);
        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(seen, QStringList(
                           {"preview 120", "box 120 after ''", "preview 19", "box 19 after 'x'"}));
        QCOMPARE(auth.text(), std::string("x"));

        // Other views are previewed too.
        seen.clear();
        QTest::keyClick(widget_->dayView(0), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(viewOf<QComboBox>("cmbNumOfSchedules"), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(seen, QStringList({"preview 26", "preview 17"}));
    }

    void aPickInAPickerRunsItsHandler() {
        ui::DropDownList& group = *models().cmbResourceGroup;
        for (const char* entry : {"Main", "West", "North"}) group.addItem(entry);
        QStringList picked;
        group.onChoice = [&] { picked << QString::fromStdString(group.text()); };
        auto* combo = viewOf<QComboBox>("cmbResourceGroup");
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        const QRect item = list->visualRect(list->model()->index(2, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QCOMPARE(picked, QStringList({"North"}));
        QCOMPARE(group.listIndex(), 2);
        QCOMPARE(combo->currentIndex(), 2);
    }

    void aClickRunsTheButtonsHandlerUnlessTheControlIsDisabled() {
        int clicks = 0;
        models().button("cmdSaveAdditionalAppInfo").onClick = [&] { ++clicks; };
        auto* save = viewOf<QToolButton>("cmdSaveAdditionalAppInfo");
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(clicks, 1);

        widget_->control().context().setEnabled(false);
        QVERIFY(!widget_->isEnabled());
        QVERIFY(!save->isEnabled());
        QVERIFY(!widget_->weekWindow()->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::keyClicks(viewOf<QLineEdit>("txtAppPriorAuthNum"), "abc");
        QCOMPARE(clicks, 1);
        QCOMPARE(models().text("txtAppPriorAuthNum").text(), std::string());

        widget_->control().context().setEnabled(true);
        QVERIFY(save->isEnabled());
        QVERIFY(widget_->weekWindow()->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(clicks, 2);
    }

    void aMenuItemRunsItsHandler() {
        ui::PopupMenu& menu = *models().mnuRightClickScheduler;
        int shown = 0;
        menu.find("mnoShowToday")->onClick = [&] { ++shown; };
        menu.find("mnoRecallList")->setVisible(false);
        menu.find("mnoWeekView")->setChecked(true);
        menu.find("mnoPrint")->setEnabled(false);
        QStringList captions;
        QStringList schedule;
        bool checked = false;
        bool printEnabled = true;
        whenShown([&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!popup) return false;
            for (QAction* a : popup->actions()) {
                captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
                if (a->objectName() == "mnoWeekView") checked = a->isChecked();
                if (a->objectName() == "mnoPrint") printEnabled = a->isEnabled();
                if (a->menu())
                    for (QAction* sub : a->menu()->actions()) schedule << sub->text();
            }
            QAction* today = popup->findChild<QAction*>(QStringLiteral("mnoShowToday"));
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(today).center());
            return true;
        });
        platform().setPointer(widget_->mapToGlobal(QPoint(200, 300)));
        platform().popupMenu(menu);
        QCOMPARE(shown, 1);
        QCOMPARE(captions,
                 QStringList({"Schedule Patient", "Find Next Available", "Search Appointments",
                              "Show Today", "Week View", "-", "Print Day's Facesheets",
                              "Print Day's Superbills", "Print Schedule", "-",
                              "Display All Appointments", "Refresh All Schedules (Ctrl+Z)"}));
        QCOMPARE(schedule, QStringList({"General"}));  // the fifty types are hidden
        QVERIFY(checked);
        QVERIFY(!printEnabled);
    }

    void aMessageBoxIsAnswered() {
        QString text;
        QString caption;
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::Warning;
        whenShown([&] {
            QMessageBox* box = openMessageBox();
            if (!box) return false;
            text = box->text();
            caption = box->windowTitle();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
            return true;
        });
        const auto answer =
            platform().messageBox("Are you sure you want to remove this appointment",
                                  ui::MessageButtons::YesNo, "Scheduler");
        QCOMPARE(answer, ui::MessageAnswer::No);
        QCOMPARE(text, QStringLiteral("Are you sure you want to remove this appointment"));
        QCOMPARE(caption, QStringLiteral("Scheduler"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        buttons.sort();
        QCOMPARE(buttons, QStringList({"No", "Yes"}));

        whenShown([&] {
            QMessageBox* box = openMessageBox();
            if (!box) return false;
            caption = box->windowTitle();
            buttons = {box->buttons().size() == 1 ? "one" : "more"};
            QTest::keyClick(box, Qt::Key_Return);
            return true;
        });
        QCOMPARE(platform().messageBox("Saved", ui::MessageButtons::OK, ""), ui::MessageAnswer::OK);
        QCOMPARE(caption, QStringLiteral("EbronScheduler"));
        QCOMPARE(buttons, QStringList({"one"}));
    }

    void aFailedUserOperationIsReportedAndTheControlStaysUsable() {
        int clicks = 0;
        models().button("cmdSaveAdditionalAppInfo").onClick = [&] {
            if (++clicks == 1) throw vb::VbError(vb::err::InvalidProcedureCall);
        };
        QString reported;
        whenShown([&] {
            QMessageBox* box = openMessageBox();
            if (!box) return false;
            reported = box->text();
            box->button(QMessageBox::Ok)->click();
            return true;
        });
        QTest::mouseClick(viewOf<QToolButton>("cmdSaveAdditionalAppInfo"), Qt::LeftButton);
        QCOMPARE(reported, QStringLiteral("Error 5: Invalid procedure call or argument"));
        QTest::mouseClick(viewOf<QToolButton>("cmdSaveAdditionalAppInfo"), Qt::LeftButton);
        QCOMPARE(clicks, 2);
    }

    void theWeekWindowIsModalUntilItsWindowIsHidden() {
        control::WeekWindow& week = models().week;
        week.txtResource->setText("Dr. Chen");
        if (!week.cmdClose->onClick) week.cmdClose->onClick = [&] { week.frmWeekView->hide(); };
        bool modal = false;
        QString title;
        QString resource;
        int days = 0;
        whenShown([&] {
            qt::WeekWindow* window = widget_->weekWindow();
            if (!window->isVisible()) return false;
            modal = window->isModal() && QApplication::activeModalWidget() == window;
            title = window->windowTitle();
            resource = window->findChild<QLineEdit*>("frmWeekView.txtResource")->text();
            days = static_cast<int>(window->findChildren<qt::DayViewWidget*>().size());
            QTest::mouseClick(window->findChild<QToolButton*>("frmWeekView.cmdClose"),
                              Qt::LeftButton);
            return true;
        });
        week.frmWeekView->showModal();
        QVERIFY(!week.frmWeekView->visible());
        QVERIFY(!widget_->weekWindow()->isVisible());
        QVERIFY(modal);
        QCOMPARE(title, QStringLiteral("Week View"));
        QCOMPARE(resource, QStringLiteral("Dr. Chen"));
        QCOMPARE(days, 7);
        // The week's days divide the week view's width.
        QCOMPARE(week.wvwWeekView->dayView(3).width(), week.wvwWeekView->width() / 7);
    }

    void focusGoesThroughThePlatform() {
        widget_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(widget_.get()));
        ui::TextBox& chief = models().text("txtAppChiefComplaint");
        platform().setFocus(chief);
        QVERIFY(widget_->view("txtAppChiefComplaint")->hasFocus());
        QCOMPARE(platform().focusedWidget(), &chief);
        // The user moves it on with the mouse.
        QTest::mouseClick(viewOf<QLineEdit>("txtAppPriorAuthNum"), Qt::LeftButton);
        QCOMPARE(platform().focusedWidget(), &models().text("txtAppPriorAuthNum"));
        try {
            platform().setFocus(models().text("txtPatEID"));  // hidden
            QFAIL("a hidden text box took the focus");
        } catch (const vb::VbError& e) {
            QCOMPARE(e.number(), 5);
        }
        widget_->control().context().setEnabled(false);
        QVERIFY_THROWS_EXCEPTION(vb::VbError, platform().setFocus(chief));
    }
};

QTEST_MAIN(tst_SchedulerWidget)
#include "tst_SchedulerWidget.moc"
