/*
 * Picks the practice database's path, from the command line or the default in the application data
 * folder, and creates the folder for it.
 */
#include "frontdesk/DatabaseLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

#include "frontdesk/PracticeDatabase.h"

namespace ebron::frontdesk {

QString DatabaseLocation::defaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QString::fromLatin1(fileName));
}

QString DatabaseLocation::fromArguments(const QStringList& arguments) {
    const QString option = QStringLiteral("--db");
    const QString prefix = option + QLatin1Char('=');
    QString path;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // The last option wins: with "--db a --db=b" the path is "b".
        const QString& argument = arguments[i];
        if (argument == option) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty() ||
                arguments[i + 1].startsWith(QStringLiteral("--"))) {
                throw std::invalid_argument("--db needs a file name");
            }
            // Taking the value moves i past it, so a file name is not read as another option.
            path = arguments[++i];
        } else if (argument.startsWith(prefix)) {
            path = argument.mid(prefix.size());
            if (path.isEmpty()) throw std::invalid_argument("--db needs a file name");
        }
    }
    return path.isEmpty() ? defaultPath() : path;
}

bool DatabaseLocation::prepareFolder(const QString& path) {
    // The in-memory name is no file path, so no folder is made for it.
    if (path == QLatin1String(PracticeDatabase::inMemory)) return true;
    return QDir().mkpath(QFileInfo(path).absolutePath());
}

}  // namespace ebron::frontdesk
