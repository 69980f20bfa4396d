/*
 * Checks each text that CVersion reports. The build text is "V" plus QS_TEST_VERSION, and the
 * toolkit text is "Qt " plus the runtime qVersion(). The OS text starts with the running kernel as
 * uname reports it. FormatOSText and PrettyNameOf are pure helpers, so table rows feed them fixed
 * inputs. The common-controls version numbers are derived from the Qt runtime version.
 * RunVersionTest runs the whole class with QTest::qExec, passing the caller's arguments.
 */
#include "support/version.h"

#include <sys/utsname.h>

#include <QTest>

#include "support_tests.h"

using namespace qs::gui;

class VersionTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // One version, the build's, wherever the program shows one.
  void buildText() {
    QCOMPARE(CVersion().GetBuildText(), QStringLiteral("V" QS_TEST_VERSION));
    QCOMPARE(CVersion().GetToolkitText(), QStringLiteral("Qt ") + QString::fromLatin1(qVersion()));
  }

  // uname must succeed (return 0) before its sysname and release can be compared with the start of
  // the text.
  void osTextNamesRunningKernel() {
    utsname uts{};
    QCOMPARE(uname(&uts), 0);
    const QString text = CVersion().GetOSVersionText();
    // Only the start is compared, because whatever follows the release depends on the machine
    // running the test.
    QVERIFY(text.startsWith(QString::fromLocal8Bit(uts.sysname) + QLatin1Char(' ') +
                            QString::fromLocal8Bit(uts.release)));
    // A missing distribution must not leave a trailing separator.
    QVERIFY(!text.endsWith(QLatin1Char(' ')));
  }

  // The pieces are joined with single spaces and empty pieces are dropped, so an all-empty row
  // gives "" rather than spaces.
  void osTextPieces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("distribution");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all") << "Linux"
                         << "6.1.0-18-amd64"
                         << "Debian GNU/Linux 12 (bookworm)"
                         << "Linux 6.1.0-18-amd64 Debian GNU/Linux 12 (bookworm)";
    QTest::newRow("no distribution") << "Linux"
                                     << "6.1.0"
                                     << ""
                                     << "Linux 6.1.0";
    QTest::newRow("nothing") << ""
                             << ""
                             << ""
                             << "";
  }

  void osTextPieces() {
    QFETCH(QString, name);
    QFETCH(QString, release);
    QFETCH(QString, distribution);
    QFETCH(QString, expected);
    QCOMPARE(CVersion::FormatOSText(name, release, distribution), expected);
  }

  // PRETTY_NAME may be double-quoted, single-quoted or bare. Backslash escapes inside quotes are
  // resolved, a trailing CR is dropped, and a key that only starts with PRETTY_NAME (PRETTY_NAMES)
  // does not match, which gives "".
  void prettyName_data() {
    QTest::addColumn<QByteArray>("osRelease");
    QTest::addColumn<QString>("expected");
    QTest::newRow("double quotes") << QByteArray(
                                          "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n")
                                   << "Debian GNU/Linux 12 (bookworm)";
    QTest::newRow("single quotes") << QByteArray("PRETTY_NAME='Arch Linux'\n") << "Arch Linux";
    QTest::newRow("bare") << QByteArray("ID=x\nPRETTY_NAME=Plain\n") << "Plain";
    QTest::newRow("escapes") << QByteArray("PRETTY_NAME=\"A \\\"B\\\" \\\\C\"\n") << "A \"B\" \\C";
    QTest::newRow("missing") << QByteArray("NAME=Debian\nPRETTY_NAMES=no\n") << "";
    QTest::newRow("crlf") << QByteArray("PRETTY_NAME=\"X Y\"\r\n") << "X Y";
  }

  void prettyName() {
    QFETCH(QByteArray, osRelease);
    QFETCH(QString, expected);
    QCOMPARE(CVersion::PrettyNameOf(osRelease), expected);
  }

  // Missing version parts read as empty strings and so count as 0, and toInt drops leading zeros.
  // Under Qt 5.15.2 the text is "5.15.2" and the number is (5 << 16) | 15 = 327695, with the patch
  // level left out of the number.
  void toolkitVersion() {
    const CVersion version;
    const QStringList parts = QString::fromLatin1(qVersion()).split(QLatin1Char('.'));
    QCOMPARE(version.GetComCtlVersionText(), QStringLiteral("%1.%2.%3")
                                                 .arg(parts.value(0).toInt())
                                                 .arg(parts.value(1).toInt())
                                                 .arg(parts.value(2).toInt()));
    QCOMPARE(version.GetComCtlVersion(),
             (unsigned(parts.value(0).toInt()) << 16) | unsigned(parts.value(1).toInt()));
  }
};

int RunVersionTest(int argc, char** argv) {
  VersionTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "version_test.moc"
