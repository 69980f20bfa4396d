/*
 * A fixed-size tip-of-the-day dialog with a painted frame, a start-up check box and four buttons.
 * Tips are the lines of a text file, one per line. The file is read once to count them and
 * reopened on each ShowTip to fetch the chosen line, and the tip number wraps around at both ends.
 * The frame paints whatever GetTipText returns, so ShowTip only sets m_strTip and requests a
 * repaint.
 */
#include "support/tip_dlg.h"

#include <QCheckBox>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QStringDecoder>
#include <QStyle>
#include <string>

#include "base/gui_text.h"
#include "core/platform/textfile.h"

namespace qs::gui {

namespace {

// A tip line as text: UTF-8 when it is valid UTF-8, otherwise the project
// code page, which older tip files are written in.
QString DecodeTipLine(const std::string& bytes) {
  // Stateless, so each line is decoded on its own; hasError reports any invalid byte sequence.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // fromRawData wraps the bytes without copying them, which holds only while bytes lives, as it
  // does for this call.
  QString text = utf8(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
  if (utf8.hasError()) text = FromProject(bytes);
  // A leading byte-order mark, as a file saved with one puts on its first line, is dropped.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

}  // namespace

// The framed area that shows the heading and the tip.
class COurOwnTipDlg::TipFrame : public QFrame {
 public:
  TipFrame(COurOwnTipDlg* dlg) : QFrame(dlg), m_pDlg(dlg) {
    setObjectName(QStringLiteral("static43061"));
    setFrameStyle(QFrame::Box | QFrame::Sunken);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // For the 330x215 frame, the box spans x 5 to 324 and y 15 to 209.
    const QRect box = rect().adjusted(5, 10, -5, -10).translated(0, 5);
    painter.fillRect(box, Qt::white);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(box.adjusted(0, 0, -1, -1));

    const QIcon bulb = style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this);
    // The 32-pixel icon sits 10 pixels in from the box corner; the heading starts 50 in, just past
    // it.
    painter.drawPixmap(box.left() + 10, box.top() + 10, bulb.pixmap(32, 32));

    painter.setPen(Qt::black);
    QFont heading(QStringLiteral("Arial"));
    heading.setPixelSize(19);
    heading.setBold(true);
    painter.setFont(heading);
    // The baseline is the top plus 26 plus the ascent, so the heading's top lands 26 pixels below
    // the box top.
    painter.drawText(QPoint(box.left() + 50, box.top() + 26 + QFontMetrics(heading).ascent()),
                     QStringLiteral("你知道吗..."));

    QFont body(QStringLiteral("Arial"));
    body.setPixelSize(17);
    painter.setFont(body);
    const QRect textRect(QPoint(box.left() + 10, box.top() + 56),
                         QPoint(box.right() - 10, box.bottom() - 10));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_pDlg->GetTipText());
  }

 private:
  // The frame is a child of the dialog, so this pointer stays valid for as long as the frame
  // exists.
  COurOwnTipDlg* m_pDlg;
};

COurOwnTipDlg::COurOwnTipDlg(const QString& tipFile, int tipNumber, bool showAtStartup, QWidget* parent)
    : QDialog(parent), m_strTipFile(tipFile) {
  setObjectName(QStringLiteral("dialog170"));
  setWindowTitle(QStringLiteral("每日一帖"));
  setFixedSize(460, 270);

  m_pFrame = new TipFrame(this);
  m_pFrame->setGeometry(10, 10, 330, 215);

  m_pStartup = new QCheckBox(QStringLiteral("在开始运行的时候显示每日一帖窗口。"), this);
  m_pStartup->setObjectName(QStringLiteral("check43060"));
  m_pStartup->setGeometry(12, 236, 330, 24);
  m_pStartup->setChecked(showAtStartup);

  struct ButtonDef {
    int id;
    const char* text;
    void (COurOwnTipDlg::*slot)();
  };
  // A null slot marks OK, which becomes the default button and accepts the dialog; the buttons are
  // stacked 36 pixels apart starting at y 20.
  const ButtonDef buttons[] = {
      {43056, "确定(&O)", nullptr},
      {43057, "下一帖(&N)", &COurOwnTipDlg::OnNextTip},
      {43058, "上一帖(&P)", &COurOwnTipDlg::OnPrevTip},
      {43059, "帮助(&H)", &COurOwnTipDlg::OnHelp},
  };
  int top = 20;
  for (const ButtonDef& def : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(def.text), this);
    button->setObjectName(QStringLiteral("button%1").arg(def.id));
    button->setGeometry(352, top, 96, 28);
    top += 36;
    if (def.slot) {
      connect(button, &QPushButton::clicked, this, def.slot);
    } else {
      button->setDefault(true);
      connect(button, &QPushButton::clicked, this, &QDialog::accept);
    }
  }

  // The tips are counted first because ShowTip wraps against m_nTipCount.
  CountTips();
  ShowTip(tipNumber);
}

bool COurOwnTipDlg::GetShowAtStartup() const { return m_pStartup->isChecked(); }

void COurOwnTipDlg::CountTips() {
  TextFileReader reader;
  m_bFileFound = reader.Open(ToPath(m_strTipFile));
  m_nTipCount = 0;
  // A missing file leaves the count at 0 and makes the warning the tip text.
  if (!m_bFileFound) {
    m_strTip = QStringLiteral("WARNING: Could not find: \"%1\"...").arg(m_strTipFile);
    return;
  }
  std::string line;
  while (reader.ReadString(line)) ++m_nTipCount;
}

void COurOwnTipDlg::ShowTip(int n) {
  // With 5 tips, 0 becomes 5 and 6 becomes 1; with 0 tips, n always ends at 1 and the tip stays
  // empty.
  if (n < 1) n = m_nTipCount;
  if (n > m_nTipCount) n = 1;
  m_nCurrentTip = n;
  // A missing file keeps showing its warning.
  if (m_bFileFound) {
    m_strTip.clear();
    TextFileReader reader;
    if (reader.Open(ToPath(m_strTipFile))) {
      std::string line;
      // Lines are read up to n and only the last is kept; a file that shrank since counting leaves
      // the tip empty.
      for (int i = 1; i <= n && reader.ReadString(line); ++i) {
        // A long line is cut to kMaxTipLength characters.
        if (i == n) m_strTip = DecodeTipLine(line).left(kMaxTipLength);
      }
    }
  }
  m_pFrame->update();
}

// Next and previous rely on the wrap-around in ShowTip.
void COurOwnTipDlg::OnNextTip() { ShowTip(m_nCurrentTip + 1); }

void COurOwnTipDlg::OnPrevTip() { ShowTip(m_nCurrentTip - 1); }

// Help is only signalled; the receiver decides what to show.
void COurOwnTipDlg::OnHelp() { Q_EMIT helpRequested(); }

}  // namespace qs::gui
