// The front desk of a medical practice on the EbronScheduler control: the practice database
// (the sample practice on first run), today's schedules, and every request answered.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <exception>
#include <initializer_list>

#include "frontdesk/DatabaseLocation.h"
#include "frontdesk/FrontDeskWindow.h"
#include "frontdesk/PracticeDatabase.h"
#include "frontdesk/QtFrontDeskDialogs.h"
#include "frontdesk/SamplePractice.h"
#include "qt/SchedulerWidget.h"

using namespace ebron::frontdesk;

namespace {

// The platform plug-in is chosen when the application object is made, so the options that
// need no display are looked for before.
bool hasOption(int argc, char* argv[], std::initializer_list<const char*> names) {
    // Starts at 1 to skip the program name. An argument has to equal a name in full to count.
    for (int i = 1; i < argc; ++i) {
        for (const char* name : names) {
            if (QByteArray(argv[i]) == name) return true;
        }
    }
    return false;
}

void settle() {
    // Handling one event can post others, such as layout and paint requests, so several passes are
    // made. The fixed number keeps this from running on when events never stop coming.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[]) {
    // Help is included because the parser prints it only after the application object exists, and
    // creating that object needs a working platform plug-in.
    if (hasOption(argc, argv, {"--offscreen", "--help", "-h", "--help-all"})) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (qEnvironmentVariableIsEmpty("DISPLAY") &&
               qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
               qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Reached only when all three variables are empty, so a platform set by hand in
        // QT_QPA_PLATFORM still gets through. Stopping here gives a readable message and exit
        // code, where Qt would abort on failing to load a display plug-in.
        QTextStream(stderr) << "ebron-frontdesk: there is no display; --offscreen --screenshot "
                               "FILE saves a picture of today's schedule instead\n";
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(DatabaseLocation::applicationName));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The front desk of a medical practice."));
    parser.addHelpOption();
    const QCommandLineOption db(
        QStringLiteral("db"),
        QStringLiteral("The practice database (default: %1).").arg(DatabaseLocation::defaultPath()),
        QStringLiteral("file"));
    const QCommandLineOption offscreen(QStringLiteral("offscreen"),
                                       QStringLiteral("Run without a display."));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Show today's schedule, save a picture of the window and exit."),
        QStringLiteral("file"));
    const QCommandLineOption printTo(
        QStringLiteral("print-to"),
        QStringLiteral("Write printed documents as PDF files into a folder instead of previewing."),
        QStringLiteral("folder"));
    parser.addOptions({db, offscreen, screenshot, printTo});
    // Prints the help or an error for an unknown option and ends the process itself in those
    // cases, so nothing below runs and no database is touched.
    parser.process(app);

    try {
        // The path comes from DatabaseLocation and not from the parser's db value. The option is
        // still declared above so that the parser accepts it and the help lists it.
        const QString path = DatabaseLocation::fromArguments(QApplication::arguments());
        if (!DatabaseLocation::prepareFolder(path)) {
            err << "Cannot create the folder of " << path << "\n";
            return 1;
        }
        // Declared before the window that is built on it, so it is destroyed after the window,
        // including when an exception leaves this block.
        PracticeDatabase practice(path);
        // A database that already holds a practice is left as it is, so this can run at every
        // start.
        if (SamplePractice(QDate::currentDate()).seedIfEmpty(practice)) {
            out << "Created the sample practice in " << path << "\n";
        }
        FrontDeskWindow window(practice);
        if (parser.isSet(printTo)) window.dialogs().setPrintDirectory(parser.value(printTo));
        window.resize(1600, 960);
        window.show();
        // The first settle lets the shown window get its size and layout before start runs, and
        // the second handles the events that start gives rise to.
        settle();
        window.start();
        settle();
        // A normal run stays in the event loop here and returns its exit code. Only a screenshot
        // run goes on below, without entering that loop, which is why it calls settle before the
        // picture is taken.
        if (!parser.isSet(screenshot)) return QApplication::exec();

        window.openPatientAtTheDesk();
        settle();
        const QString file = QFileInfo(parser.value(screenshot)).absoluteFilePath();
        // Saving does not create folders, so a missing one is made first. A failure here shows up
        // as a failed save below.
        QDir().mkpath(QFileInfo(file).absolutePath());
        // The image format follows from the file's suffix, so a suffix that Qt cannot write also
        // ends in this error.
        if (!window.grab().toImage().save(file)) {
            err << "Could not save the picture to " << file << "\n";
            return 1;
        }
        out << "Saved a picture of the front desk to " << file << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "ebron-frontdesk: " << e.what() << "\n";
        return 1;
    }
}
