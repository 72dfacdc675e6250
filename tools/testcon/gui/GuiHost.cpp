#include "testcon/GuiHost.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <iostream>
#include <memory>

#include "control/ctlScheduler.h"
#include "qt/SchedulerWidget.h"

namespace ebron::testcon {

namespace {

/// Lets the window draw itself and take input for a while.
void pause(int ms) {
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int runInWindow(ScriptRunner& runner, std::istream& script, const GuiOptions& options, int argc,
                char** argv) {
    QApplication app(argc, argv);
    std::unique_ptr<qt::SchedulerWidget> window;
    const auto follow = [&] {
        // The script sizes the control with ResizeControl; the window follows.
        if (window->size() != window->sizeHint()) window->resize(window->sizeHint());
    };
    const auto open = [&](control::ctlScheduler& control) {
        window = std::make_unique<qt::SchedulerWidget>(control);
        window->setWindowTitle(QStringLiteral("ebron-testcon"));
        follow();
        window->show();
        pause(0);
    };
    runner.onControlCreated = open;
    runner.afterLine = [&](int) {
        if (!window) return;
        follow();
        pause(options.paceMs);
    };

    const int status = runner.run(script);
    if (!window) open(runner.control());
    follow();
    pause(0);
    int result = status;
    if (!options.screenshot.empty()) {
        const QImage shot = window->grab().toImage();
        if (!shot.save(QString::fromStdString(options.screenshot), "PNG")) {
            std::cerr << "ebron-testcon: cannot write " << options.screenshot << '\n';
            if (result == 0) result = 1;
        }
    }
    // The window goes before the control it shows, which the runner owns.
    window.reset();
    return result;
}

}  // namespace ebron::testcon
