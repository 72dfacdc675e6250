#pragma once

#include <QString>
#include <QStringList>

namespace ebron::frontdesk {

/// Where the front desk keeps its practice database: a file in the user's application data
/// folder unless the command line names another with "--db FILE" or "--db=FILE".
class DatabaseLocation {
  public:
    /// The application name that places the data folder; set it before defaultPath().
    static constexpr const char* applicationName = "ebron-frontdesk";
    static constexpr const char* fileName = "practice.sqlite";

    /// fileName in QStandardPaths::AppDataLocation.
    static QString defaultPath();
    /// The file named by --db in arguments (the program name first, as from
    /// QCoreApplication::arguments()), or defaultPath(). Throws std::invalid_argument when --db
    /// names no file.
    static QString fromArguments(const QStringList& arguments);
    /// Creates the folder that will hold path; true when it exists afterwards or path is the
    /// in-memory database.
    static bool prepareFolder(const QString& path);
};

}  // namespace ebron::frontdesk
