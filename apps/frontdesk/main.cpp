// Opens the practice database (seeding the sample practice on first run) and prints what it
// holds. The scheduler window takes this program's place once the control is complete.

#include <QCoreApplication>
#include <QTextStream>
#include <exception>

#include "frontdesk/DatabaseLocation.h"
#include "frontdesk/HostStrings.h"
#include "frontdesk/PracticeDatabase.h"
#include "frontdesk/SamplePractice.h"

using namespace ebron::frontdesk;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(DatabaseLocation::applicationName));
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        const QString path = DatabaseLocation::fromArguments(QCoreApplication::arguments());
        if (!DatabaseLocation::prepareFolder(path)) {
            err << "Cannot create the folder of " << path << "\n";
            return 1;
        }
        PracticeDatabase db(path);
        const QDate today = QDate::currentDate();
        const SamplePractice sample(today);
        const bool seeded = sample.seedIfEmpty(db);
        const PracticeSummary s = db.summary();
        out << "Practice database: " << path << (seeded ? " (sample practice created)" : "") << "\n"
            << "  groups " << s.groups << ", resources " << s.resources << ", patients "
            << s.patients << ", referring providers " << s.referringProviders << "\n"
            << "  templates " << s.templates << ", appointment types " << s.appointmentTypes
            << ", quick comments " << s.quickComments << ", appointments " << s.appointments << "\n"
            << "Today, " << today.toString(Qt::ISODate) << ":\n";
        for (const Resource& r : db.resources()) {
            out << "  " << r.name << ": " << db.appointments(r.id, today).size()
                << " appointments\n";
        }
        out << "ResourceGroups: " << HostStrings(db).resourceGroups() << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "ebron-frontdesk: " << e.what() << "\n";
        return 1;
    }
}
