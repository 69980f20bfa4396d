// The desktop files installed with the program say what the program's own
// desktop registration writes, and the installed icon is a picture.
#include <QFile>
#include <QImage>
#include <QtTest>

#include "app/desktop_registration.h"

using namespace qs::gui;

namespace {

QString SourceFile(const char* name) {
  QFile file(QStringLiteral(QS_SOURCE_RESOURCES "/gui/") + QString::fromLatin1(name));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

}  // namespace

class InstallFilesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The installed entry starts the program from the search path and names
  // its icon; everything else is the registration's own entry.
  void desktopEntryMatchesRegistration() {
    QCOMPARE(SourceFile("quillstack.desktop"),
             DesktopEntryText(QStringLiteral("quillstack")) + QStringLiteral("Icon=quillstack\n"));
  }
  void mimePackageMatchesRegistration() { QCOMPARE(SourceFile("quillstack-qsp.xml"), MimePackageText()); }
  void iconIsAPicture() {
    const QImage icon(QStringLiteral(QS_SOURCE_RESOURCES "/gui/quillstack.svg"));
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(64, 64));
  }
};

QTEST_MAIN(InstallFilesTest)
#include "install_files_test.moc"
