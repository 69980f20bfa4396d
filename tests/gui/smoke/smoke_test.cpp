// The shared pieces every window uses: the message-box answerer, the
// document kinds and the project-text conversion.
#include <QtTest>

#include "base/frame_services.h"
#include "base/gui_text.h"
#include "base/message_box.h"

using namespace qs::gui;

// Each private slot is one test, run by QTEST_MAIN below.
class SmokeTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // While the answerer is set, MessageBox hands it the text and type instead of showing a box and
  // returns its answer: IDNO for yes/no boxes, IDOK otherwise. It is cleared at the end so later
  // code shows real boxes.
  void answererTakesTheBox() {
    QString seen;
    SetMessageBoxAnswerer([&](const QString& text, unsigned type) {
      seen = text;
      return (type & MB_TYPEMASK) == MB_YESNO ? int(IDNO) : int(IDOK);
    });
    QCOMPARE(MessageBox(nullptr, "q?", MB_YESNO), int(IDNO));
    QCOMPARE(seen, QString("q?"));
    SetMessageBoxAnswerer({});
  }
  // The kind with no extensions catches every path that no other kind claims, including paths
  // without an extension; the match ignores case, as ".BMP" finds ".bmp".
  void documentKindsByExtension() {
    RegisterDocumentKind({"picture", {".bmp"}, {}, {}});
    RegisterDocumentKind({"any", {}, {}, {}});
    QCOMPARE(DocumentKindFor("/a/B.BMP")->name, QString("picture"));
    QCOMPARE(DocumentKindFor("/a/b.h")->name, QString("any"));
    QCOMPARE(DocumentKindFor("/a/noext")->name, QString("any"));
  }
  void projectTextRoundTrip() {
    const QString text = QString::fromUtf8("标题 Title");
    // Compared with the recorded project bytes, then converted back to check the round trip.
    const std::string gbk = ToProject(text);
    QCOMPARE(gbk, std::string("\xb1\xea\xcc\xe2 Title"));
    QCOMPARE(FromProject(gbk), text);
  }
};

QTEST_MAIN(SmokeTest)
#include "smoke_test.moc"
