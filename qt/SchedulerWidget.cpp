/*
 * Builds a tree of Qt views over a scheduler control and keeps the way back from model to view.
 * Both constructors end in build(), which walks the control's widget models, has makeView() pick a
 * view for a model's kind, and records the pair in views_; view(), dayView() and calendar() all
 * answer from that map. Size and paint geometry come from the models' positions in twips, turned
 * into pixels by the control's platform. The views hold references into the control, so teardown
 * removes them before the control can go.
 */
#include "qt/SchedulerWidget.h"

#include <QPainter>
#include <QResizeEvent>
#include <QtDebug>

#include "qt/ButtonView.h"
#include "qt/DayViewWidget.h"
#include "qt/DropDownListView.h"
#include "qt/FrameView.h"
#include "qt/KeyPreviewFilter.h"
#include "qt/LabelView.h"
#include "qt/ModelBinding.h"
#include "qt/MonthCalendarWidget.h"
#include "qt/MultiLineTextBoxView.h"
#include "qt/QtPlatform.h"
#include "qt/ScrollBarView.h"
#include "qt/TextBoxView.h"
#include "qt/WeekWindow.h"

namespace ebron::qt {

// Members are initialised in the order the header declares them: the platform first, then the
// control that is given a reference to it, then the plain pointer the rest of the class uses.
// Destruction runs the other way, so the control never outlives its platform.
SchedulerWidget::SchedulerWidget(QWidget* parent)
    : QWidget(parent),
      ownPlatform_(std::make_unique<QtPlatform>()),
      ownControl_(std::make_unique<control::ctlScheduler>(*ownPlatform_)),
      control_(ownControl_.get()) {
    ownPlatform_->setDialogParent(this);
    build();
}

SchedulerWidget::SchedulerWidget(control::ctlScheduler& control, QWidget* parent)
    : QWidget(parent), control_(&control) {
    // The control may run on a platform that is not a QtPlatform; the cast then gives null and no
    // dialog parent is set.
    if (auto* platform = dynamic_cast<QtPlatform*>(&control.context().platform()))
        platform->setDialogParent(this);
    build();
}

SchedulerWidget::~SchedulerWidget() {
    // The subscribed callback captures this widget, so it is removed before anything else is torn
    // down.
    control_->context().surface().unsubscribe(surfaceSubscription_);
    // Views unsubscribe from their models, so they go before a control this widget owns.
    delete week_;
    // Left to QWidget's own destructor, these children would be deleted after the members, and so
    // after ownControl_. Deleting them here, newest first, keeps their models alive until they are
    // gone.
    for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) delete *it;
}

void SchedulerWidget::build() {
    setObjectName(QStringLiteral("ctlScheduler"));
    // paintEvent() paints the whole ground: the band above the slots and the window colour below.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Set before the views are made: as child widgets they inherit palette and font where they set
    // none themselves. paintEvent() reads the Window colour back from this palette.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xEE, 0xF1, 0xF5));
    setPalette(p);
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);

    ui::Surface& surface = control_->context().surface();
    keys_ = new KeyPreviewFilter(surface, this);
    for (ui::Widget* model : control_->widgets().all()) {
        QWidget* view = makeView(*model);
        if (!view) continue;
        // Later widgets lie over earlier ones, as they were created.
        view->raise();
        views_[model] = view;
        creationOrder_.push_back(view);
        // Text box views hand their key presses to the model themselves, where the control
        // previews them; watching them here too would show it the same key twice.
        if (!qobject_cast<TextBoxView*>(view) && !qobject_cast<MultiLineTextBoxView*>(view))
            keys_->watch(*view);
    }
    control::WeekWindow& week = control_->widgets().week;
    week_ = new WeekWindow(week, this);
    week_->watchKeys(*keys_);
    // WeekWindow makes its own views, so they are found by object name, which has to equal the
    // model's name. A model without such a child gets no entry, and viewOf() returns null for it.
    for (ui::Widget* model : control_->widgets().weekWidgets())
        if (QWidget* v = week_->findChild<QWidget*>(QString::fromStdString(model->name())))
            views_[model] = v;
    views_[week.frmWeekView.get()] = week_;
    for (int p = 0; p < 7; ++p) views_[&week.wvwWeekView->dayView(p)] = week_->dayView(p);

    // The callback follows later changes of the surface; the direct call after it applies the
    // state the surface has now.
    surfaceSubscription_ = surface.subscribe([this, &surface] { setEnabled(surface.enabled()); });
    setEnabled(surface.enabled());
}

QWidget* SchedulerWidget::makeView(ui::Widget& model) {
    // The static casts rely on kind() telling the model's true class. Component covers several
    // classes, so there a dynamic_cast decides. A null result makes build() skip the model.
    switch (model.kind()) {
        case ui::WidgetKind::List:
            return new DropDownListView(static_cast<ui::DropDownList&>(model), this);
        case ui::WidgetKind::Text: {
            auto& box = static_cast<ui::TextBox&>(model);
            if (box.multiLine()) return new MultiLineTextBoxView(box, this);
            return new TextBoxView(box, this);
        }
        case ui::WidgetKind::Button:
            return new ButtonView(static_cast<ui::Button&>(model), this);
        case ui::WidgetKind::Label:
            return new LabelView(static_cast<ui::Label&>(model), this);
        case ui::WidgetKind::Frame:
            return new FrameView(static_cast<ui::Frame&>(model), this);
        case ui::WidgetKind::ScrollBar:
            return new ScrollBarView(static_cast<ui::ScrollBar&>(model), this);
        case ui::WidgetKind::Component:
            if (auto* day = dynamic_cast<components::DayView*>(&model))
                return new DayViewWidget(*day, this);
            if (auto* month = dynamic_cast<components::MonthCalendar*>(&model))
                return new MonthCalendarWidget(*month, this);
            return nullptr;  // the week view on the control itself, which nothing uses
        case ui::WidgetKind::Window:
            return nullptr;
    }
    return nullptr;
}

QWidget* SchedulerWidget::view(std::string_view name, int index) const {
    const ui::Widget* model = control_->widgets().find(name, index);
    return model ? viewOf(*model) : nullptr;
}

// Models are matched by address, not by name, so this works for array elements that share a name.
// An unknown model gives null.
QWidget* SchedulerWidget::viewOf(const ui::Widget& model) const {
    const auto it = views_.find(&model);
    return it == views_.end() ? nullptr : it->second;
}

DayViewWidget* SchedulerWidget::dayView(int slotIndex) const {
    return qobject_cast<DayViewWidget*>(
        viewOf(*control_->widgets().dvwResource.at(static_cast<std::size_t>(slotIndex))));
}

MonthCalendarWidget* SchedulerWidget::calendar() const {
    return qobject_cast<MonthCalendarWidget*>(viewOf(*control_->widgets().calCalendar));
}

// For example, with 15 twips per pixel, a bar at left 0 that is 11900 wide gives (0 + 11900 + 100)
// / 15 = 800 pixels.
QSize SchedulerWidget::sizeHint() const {
    const ui::ScrollBar& bar = *control_->widgets().sbSchedule;
    const ui::Platform& platform = control_->context().platform();
    // ResizeControl makes the scroll bar 100 twips narrower than the control, at its bottom.
    return {static_cast<int>((bar.left() + bar.width() + 100) / platform.twipsPerPixelX()),
            static_cast<int>((bar.top() + bar.height()) / platform.twipsPerPixelY())};
}

void SchedulerWidget::paintEvent(QPaintEvent*) {
    // The band above the slots (patient, appointment details, commands) on a lighter ground.
    const ui::Platform& platform = control_->context().platform();
    // The highest picker decides where the band ends. With its top at 1500 twips and 15 twips per
    // pixel, bandBottom is 100 - 4 = 96: the light ground fills rows 0 to 95, the line is row 96
    // and the window colour starts at row 97.
    float top = control_->widgets().cmbResourceCatType[0]->top();
    for (const ui::DropDownList* picker : control_->widgets().cmbResourceCatType)
        top = std::min(top, picker->top());
    const int bandBottom = static_cast<int>(top / platform.twipsPerPixelY()) - 4;
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), bandBottom), QColor(0xF8, 0xF9, 0xFB));
    // The pixels of a one-pixel line from x = 0 to width(), filled rather than stroked.
    p.fillRect(QRect(0, bandBottom, width() + 1, 1), QColor(0xC9, 0xD1, 0xDB));
    // A widget no taller than the band and its line has no rows left, and the rectangle's height
    // would be zero or negative.
    if (height() > bandBottom + 1)
        p.fillRect(QRect(0, bandBottom + 1, width(), height() - bandBottom - 1),
                   palette().brush(QPalette::Window));
}

void SchedulerWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!resizesControl_) return;
    try {
        // ResizeControl takes the height first, then the width, both as VB Integers. A VbError is
        // logged here because Qt does not support exceptions that leave an event handler.
        control_->call("ResizeControl", {vb::Variant(static_cast<std::int16_t>(height())),
                                         vb::Variant(static_cast<std::int16_t>(width()))});
    } catch (const vb::VbError& e) {
        qWarning("ResizeControl failed: Error %d: %s", e.number(), e.description().c_str());
    }
}

}  // namespace ebron::qt
