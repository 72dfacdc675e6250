/*
 * Checks how the path of the practice database is chosen and how its folder is made ready. The
 * default path is a fixed file name in Qt's application data folder; fromArguments replaces it
 * with the file given by --db, in either spelling, and throws when --db has no value.
 * prepareFolder has to run before PracticeDatabase opens the file, since SQLite creates a missing
 * file but not missing folders.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <stdexcept>

#include "frontdesk/DatabaseLocation.h"
#include "frontdesk/PracticeDatabase.h"

namespace ebron::frontdesk::test {
namespace {

TEST(DatabaseLocation, TheDefaultLivesInTheApplicationDataFolder) {
    const QString path = DatabaseLocation::defaultPath();
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("practice.sqlite"));
    EXPECT_EQ(
        QFileInfo(path).absolutePath(),
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath());
    // Qt builds this folder from the application's name, so the check depends on the name in
    // force.
    EXPECT_TRUE(path.contains(QStringLiteral("ebron-frontdesk"))) << path.toStdString();
}

TEST(DatabaseLocation, WithoutDbTheDefaultIsUsed) {
    EXPECT_EQ(DatabaseLocation::fromArguments({"ebron-frontdesk"}),
              DatabaseLocation::defaultPath());
    EXPECT_EQ(DatabaseLocation::fromArguments({"ebron-frontdesk", "--offscreen"}),
              DatabaseLocation::defaultPath());
    // An empty list lacks even the program's name, so the search must not assume a first element.
    EXPECT_EQ(DatabaseLocation::fromArguments({}), DatabaseLocation::defaultPath());
}

TEST(DatabaseLocation, DbNamesAnotherFile) {
    EXPECT_EQ(DatabaseLocation::fromArguments({"ebron-frontdesk", "--db", "/tmp/other.sqlite"}),
              QStringLiteral("/tmp/other.sqlite"));
    EXPECT_EQ(DatabaseLocation::fromArguments(
                  {"ebron-frontdesk", "--offscreen", "--db=demo.sqlite", "--screenshot", "a.png"}),
              QStringLiteral("demo.sqlite"));
    EXPECT_EQ(DatabaseLocation::fromArguments({"ebron-frontdesk", "--db", ":memory:"}),
              QStringLiteral(":memory:"));
    // The first argument is the program's name, never an option.
    EXPECT_EQ(DatabaseLocation::fromArguments({"--db", "x"}), DatabaseLocation::defaultPath());
}

TEST(DatabaseLocation, DbWithoutAFileIsRefused) {
    EXPECT_THROW(DatabaseLocation::fromArguments({"ebron-frontdesk", "--db"}),
                 std::invalid_argument);
    EXPECT_THROW(DatabaseLocation::fromArguments({"ebron-frontdesk", "--db="}),
                 std::invalid_argument);
    // A following option is not taken as the value; otherwise a file called "--offscreen" would be
    // opened.
    EXPECT_THROW(DatabaseLocation::fromArguments({"ebron-frontdesk", "--db", "--offscreen"}),
                 std::invalid_argument);
}

TEST(DatabaseLocation, PrepareFolderCreatesTheParentFolders) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a/b/practice.sqlite"));
    ASSERT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a/b"))));
    EXPECT_TRUE(DatabaseLocation::prepareFolder(path));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("a/b"))).isDir());
    // Declared after dir, db is destroyed first, which closes the file before the temporary folder
    // is removed.
    PracticeDatabase db(path);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(DatabaseLocation::prepareFolder(QString::fromLatin1(PracticeDatabase::inMemory)));
    // The in-memory name is no path, so nothing may appear on disk for it.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral(":memory:")));
}

}  // namespace
}  // namespace ebron::frontdesk::test
