// The control in a real X window: the test runs itself again under xvfb-run on the xcb
// platform, where the control is shown, exposed by the X server and captured from the screen.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include "qt/SchedulerWidget.h"
#include "support/DemoSchedule.h"

using namespace ebron;

namespace {
const char* const underX = "EBRON_UNDER_XVFB";
}

class tst_XWindowSmoke : public QObject {
    Q_OBJECT

    static QString shotPath() {
        return QDir(QDir::tempPath()).filePath(QStringLiteral("ebron-x11-smoke.png"));
    }

  private Q_SLOTS:
    void showsTheControlInAnXWindow() {
        if (qEnvironmentVariableIsSet(underX)) {
            QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
            qt::SchedulerWidget widget;
            qt::test::DemoSchedule::fill(widget.control(), 1024, 700, 3);
            widget.resize(1024, 700);
            widget.show();
            QVERIFY(QTest::qWaitForWindowExposed(&widget));
            // What the X server shows, not a rendering of the widget tree.
            const QImage shot = widget.screen()->grabWindow(widget.winId()).toImage();
            QCOMPARE(shot.size(), QSize(1024, 700));
            QVERIFY(shot.save(shotPath()));
            return;
        }
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (xvfb.isEmpty()) QSKIP("xvfb-run is not installed");
        QFile::remove(shotPath());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(underX), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"),
                           QStringLiteral("-screen 0 1280x1024x24"),
                           QCoreApplication::applicationFilePath(),
                           QStringLiteral("showsTheControlInAnXWindow")});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        QImage shot(shotPath());
        QCOMPARE(shot.size(), QSize(1024, 700));
        // The band's ground at the top left, and the many colours of a day of appointments.
        QCOMPARE(shot.pixelColor(2, 150), QColor(0xF8, 0xF9, 0xFB));
        QSet<QRgb> colours;
        for (int y = 230; y < 680; y += 2) colours.insert(shot.pixel(160, y));
        QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
    }
};

QTEST_MAIN(tst_XWindowSmoke)
#include "tst_XWindowSmoke.moc"
