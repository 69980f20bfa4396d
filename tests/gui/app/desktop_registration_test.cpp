// The desktop entry and the project file type: written in the user's data
// folder, left alone when already right, removed by unregistering, and the
// long-path rule.
#include "app/desktop_registration.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/test_classes.h"

using namespace qs::gui;

namespace {
// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// unequal to any written content.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

class DesktopRegistrationTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // UserDataHome takes XDG_DATA_HOME only when it is an absolute path, and otherwise falls back to
  // ~/.local/share under the home folder.
  void dataHomeFromEnvironment() {
    // The variable is saved and put back so that the later checks and tests see the run's own data
    // folder again.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/x/data");
    QCOMPARE(UserDataHome(), QString("/x/data"));
    qputenv("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
    QCOMPARE(UserDataHome(), QDir::homePath() + "/.local/share");
    qputenv("XDG_DATA_HOME", saved);
    // A default-constructed registration derives its paths from the same data home.
    QCOMPARE(CDesktopRegistration().DesktopEntryPath(), QString(saved) + "/applications/quillstack.desktop");
  }

  void writesOnceAndRemoves() {
    // Each test gives the registration its own temporary data folder, so nothing is written to the
    // user's.
    QTemporaryDir data;
    CDesktopRegistration reg(data.path());
    QStringList tools;
    // The runner only records each program and its arguments as one string, so no desktop tool
    // actually runs.
    reg.SetToolRunner(
        [&](const QString& program, const QStringList& args) { tools << program + " " + args.join(' '); });
    const QString exe = "/opt/quill stack/bin/quillstack";

    QCOMPARE(reg.Register(exe), RegisterResult::Written);
    const QByteArray entry = ReadAll(data.filePath("applications/quillstack.desktop"));
    const QByteArray mime = ReadAll(data.filePath("mime/packages/quillstack-qsp.xml"));
    // The executable path holds a blank, so it is written quoted, followed by the %f field code
    // for the file to open.
    QVERIFY(entry.contains("Exec=\"/opt/quill stack/bin/quillstack\" %f\n"));
    QVERIFY(entry.contains("MimeType=application/x-quillstack-project;\n"));
    QVERIFY(mime.contains("<mime-type type=\"application/x-quillstack-project\">"));
    QVERIFY(mime.contains("<glob pattern=\"*.qsp\"/>"));
    // A first registration writes both files and runs both update tools, the MIME database first.
    QCOMPARE(tools, QStringList({"update-mime-database " + data.filePath("mime"),
                                 "update-desktop-database " + data.filePath("applications")}));

    // Every start registers again; nothing changes and no tool runs.
    tools.clear();
    // Both files already hold what would be written, so Register writes nothing and returns
    // Unchanged.
    QCOMPARE(reg.Register(exe), RegisterResult::Unchanged);
    QVERIFY(tools.isEmpty());
    QCOMPARE(ReadAll(data.filePath("applications/quillstack.desktop")), entry);

    // A moved program rewrites the entry only.
    QCOMPARE(reg.Register("/usr/bin/quillstack"), RegisterResult::Written);
    QCOMPARE(tools, QStringList({"update-desktop-database " + data.filePath("applications")}));

    tools.clear();
    QVERIFY(reg.Unregister());
    QVERIFY(!QFile::exists(reg.DesktopEntryPath()));
    QVERIFY(!QFile::exists(reg.MimePackagePath()));
    // Removing both files runs the two update tools again.
    QCOMPARE(tools.size(), 2);
    tools.clear();
    QVERIFY(reg.Unregister());  // nothing left to remove is success too
    QVERIFY(tools.isEmpty());
  }

  void longPathIsNotAssociated() {
    QTemporaryDir data;
    CDesktopRegistration reg(data.path());
    reg.SetToolRunner({});
    // An entry is written first, so that the too-long case below can show that it removes it.
    QCOMPARE(reg.Register("/usr/bin/quillstack"), RegisterResult::Written);
    // exe + " %1" of 251 characters is still associated, 252 is not.
    const QString fits = "/" + QString(247, 'a');
    QCOMPARE((fits + " %1").size(), 251);
    QCOMPARE(reg.Register(fits), RegisterResult::Written);
    QCOMPARE(reg.Register(fits + "b"), RegisterResult::PathTooLong);
    QVERIFY(!QFile::exists(reg.DesktopEntryPath()));  // the old association is gone
    const RegistrationMessage message = MessageFor(RegisterResult::PathTooLong);
    QCOMPARE(message.caption, QString("Error - Path is too long"));
    QCOMPARE(message.text,
             QString("Can not associate path longer than 255 characters\t\nTo associate - Put this file "
                     "in a shorter path on your hard drive and try again\t"));
    // Results that need no message give an empty text.
    QVERIFY(MessageFor(RegisterResult::Unchanged).text.isEmpty());
  }

  void unwritableFolderFails() {
    // A data folder that cannot be made (a file is in the way) stands for
    // any folder the program may not write, the superuser's included.
    QTemporaryDir dir;
    // A plain file named data sits where the data folder should be created, so the folders under
    // it cannot be made.
    QFile blocker(dir.filePath("data"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CDesktopRegistration reg(dir.filePath("data"));
    reg.SetToolRunner({});
    QCOMPARE(reg.Register("/usr/bin/quillstack"), RegisterResult::CannotWrite);
    const RegistrationMessage message = MessageFor(RegisterResult::CannotWrite);
    QCOMPARE(message.caption, QString("Access Violation"));
    QVERIFY(message.text.startsWith("Can not gain WRITE accesss to the registry"));
  }

  // Rows follow the desktop-entry Exec rules: an argument with a blank, quote, dollar or backslash
  // is wrapped in double quotes with those characters backslash-escaped, then every backslash is
  // doubled again for the file's string escaping; % becomes %% without quoting. The C++ literals
  // add one more level of backslashes.
  void execArgumentsQuoted_data() {
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "/usr/bin/quillstack"
                           << "/usr/bin/quillstack";
    QTest::newRow("blank") << "/a b/q"
                           << "\"/a b/q\"";
    QTest::newRow("dollar and quote") << "/a$\"b/q"
                                      << "\"/a\\\\$\\\\\"b/q\"";
    QTest::newRow("backslash") << "/a\\b"
                               << "\"/a\\\\\\\\b\"";
    QTest::newRow("percent") << "/100%/q"
                             << "/100%%/q";
  }
  void execArgumentsQuoted() {
    QFETCH(QString, arg);
    QFETCH(QString, written);
    QCOMPARE(DesktopExecArgument(arg), written);
  }
};

static RegisterTest<DesktopRegistrationTest> registerDesktopRegistrationTest;
#include "desktop_registration_test.moc"
