// The core's settings file against the desktop program's settings class:
// for each recorded case the class writes the bytes the core writes, reads
// the value the core wrote, and both agree on the per-user file's place.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/project/ini_settings.h"
#include "core/project/recent_projects.h"

namespace qs {
namespace {

// The recent-projects key as a QString, built from the key's bytes with data() and size() and read
// as UTF-8, so the QSettings calls and the core's calls name the same entry.
const QString kKey = QString::fromUtf8(kRecentProjectsKey.data(), kRecentProjectsKey.size());

// Reads the whole file in binary mode so line ends and bytes arrive unchanged; a file that cannot
// be opened gives an empty string, which RecordedCases relies on when a case has no starting file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary and truncating, so the file afterwards holds exactly the given bytes and nothing left
// over from an earlier case.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// One recorded case: name is the fixture's stem, value the text to store under the key, before the
// starting file's bytes (empty when there is none), and hasBefore tells an empty starting file
// from a missing one.
struct Case {
  std::string name, before, value;
  bool hasBefore = false;
};

// Makes one case for each ".value" file in the fixture folder and pairs it with
// "<name>.before.ini" when that exists; any other file in the folder is skipped, and the cases
// come in directory order.
std::vector<Case> RecordedCases() {
  const std::string folder = std::string(QS_FIXTURES) + "/project/qsettings/";
  std::vector<Case> cases;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".value") continue;
    Case c;
    c.name = entry.path().stem().string();
    c.value = ReadFile(entry.path().string());
    c.hasBefore = std::filesystem::exists(folder + c.name + ".before.ini");
    c.before = ReadFile(folder + c.name + ".before.ini");
    cases.push_back(c);
  }
  return cases;
}

// For each case, QSettings stores the value into the starting file, and the resulting bytes must
// equal both what SetIniValue makes from the same starting text and the recorded
// "<name>.after.ini".
TEST(SettingsCompat, SettingsClassWritesWhatTheCoreWrites) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string file = dir.filePath("s.ini").toStdString();
  const std::vector<Case> cases = RecordedCases();
  ASSERT_FALSE(cases.empty());
  for (const Case& c : cases) {
    // Removes the previous case's file, so a case without a starting file really starts with no
    // file.
    QFile::remove(QString::fromStdString(file));
    if (c.hasBefore) WriteFile(file, c.before);
    {
      // Scoped so the QSettings object is gone before the file is read back.
      QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
      settings.setValue(kKey, QString::fromUtf8(c.value.data(), static_cast<qsizetype>(c.value.size())));
      settings.sync();
      ASSERT_EQ(settings.status(), QSettings::NoError) << c.name;
    }
    const std::string written = ReadFile(file);
    // SetIniValue gets the starting text (empty when there was no file) and returns the whole new
    // file text, compared byte for byte.
    EXPECT_EQ(SetIniValue(c.before, kRecentProjectsKey, c.value), written) << c.name;
    const std::string recorded =
        ReadFile(std::string(QS_FIXTURES) + "/project/qsettings/" + c.name + ".after.ini");
    // Checked apart from the core comparison, so a change in how QSettings writes shows up as
    // stale fixtures rather than as a core fault.
    EXPECT_EQ(recorded, written) << c.name << ": the recorded file is out of date";
  }
}

// The reverse direction: the core store writes the value, then QSettings must read it back
// unchanged and still find every other key the starting file had.
TEST(SettingsCompat, SettingsClassReadsWhatTheCoreWrites) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string file = dir.filePath("s.ini").toStdString();
  for (const Case& c : RecordedCases()) {
    QFile::remove(QString::fromStdString(file));
    if (c.hasBefore) WriteFile(file, c.before);
    // Keys of the starting file other than the recent-projects key, collected before the store
    // writes, so the test can check that the write drops none of them.
    QStringList otherKeys;
    {
      QSettings before(QString::fromStdString(file), QSettings::IniFormat);
      otherKeys = before.allKeys();
      otherKeys.removeAll(kKey);
    }
    IniSettingsStore store(file);
    ASSERT_TRUE(store.WriteString(std::string(kRecentProjectsKey), c.value)) << c.name;
    QSettings after(QString::fromStdString(file), QSettings::IniFormat);
    EXPECT_EQ(after.status(), QSettings::NoError) << c.name;
    // Converted back to UTF-8 bytes so it compares directly with the fixture's raw value bytes.
    const QByteArray read = after.value(kKey).toString().toUtf8();
    EXPECT_EQ(read.toStdString(), c.value) << c.name;
    for (const QString& key : otherKeys)
      EXPECT_TRUE(after.contains(key)) << c.name << " " << key.toStdString();
    // The store must also read its own write back as the same bytes.
    EXPECT_EQ(store.ReadString(std::string(kRecentProjectsKey)), c.value) << c.name;
  }
}

// Both sides must pick the same per-user file for the organization and application names, and a
// list written by QSettings must load through the core.
TEST(SettingsCompat, SameFileForTheUser) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Set before the settings class looks up its folders for the first time.
  qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
  const std::string org(kSettingsOrganization), app(kSettingsApplication);
  QSettings settings(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(org),
                     QString::fromStdString(app));
  // The path QSettings chose under the overridden config folder must equal the path UserFile
  // builds from the same two names.
  EXPECT_EQ(settings.fileName().toStdString(), IniSettingsStore::UserFile(org, app));
  // Entries are separated by ';' with a trailing one; the expected list below holds two entries,
  // so the empty piece after the last ';' yields no entry.
  settings.setValue(kKey, QString("/a/A.qsp;/b/B.qsp;"));
  settings.sync();
  IniSettingsStore store(IniSettingsStore::UserFile(org, app));
  RecentProjectList list;
  LoadRecentProjects(store, list);
  EXPECT_EQ(list, (RecentProjectList{"/a/A.qsp", "/b/B.qsp"}));
}

}  // namespace
}  // namespace qs
