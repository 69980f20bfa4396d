// A static text that opens an address when clicked: link, visited and hover
// colours, an underlined font, a hand cursor and a tooltip with the address.
// Opening goes to the desktop's handler first; when that fails the address
// is handed to the desktop's opener program; when that fails too the reason
// is shown in a message box.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <functional>

namespace qs::gui {

class CHyperLink : public QLabel {
  Q_OBJECT
 public:
  explicit CHyperLink(QWidget* parent = nullptr);
  CHyperLink(const QString& text, const QString& url, QWidget* parent = nullptr);

  // The target address; an empty address takes the text and an empty text
  // takes the address when the control is first shown.
  void SetURL(const QString& url);
  QString GetURL() const { return m_strURL; }

  // An invalid hover colour keeps the current one.
  void SetColours(const QColor& link, const QColor& visited, const QColor& hover = QColor());
  QColor GetLinkColour() const { return m_crLinkColour; }
  QColor GetVisitedColour() const { return m_crVisitedColour; }
  QColor GetHoverColour() const { return m_crHoverColour; }
  // The colour the text is drawn in now (hover, visited or link).
  QColor GetCurrentColour() const;

  void SetVisited(bool visited = true);
  bool GetVisited() const { return m_bVisited; }
  bool IsHovering() const { return m_bOverControl; }

  void SetUnderline(bool underline = true);
  bool GetUnderline() const { return m_bUnderline; }
  // With auto-size on (the default) the control takes the size of its text,
  // keeping its left, centre or right edge as its alignment says.
  void SetAutoSize(bool autoSize = true);
  bool GetAutoSize() const { return m_bAdjustToFit; }
  void SetLinkCursor(const QCursor& cursor);

  // Takes the text/address from each other, fixes the font and the size.
  void PositionWindow();

  // Opens url; true when it was opened (the link is then visited). On
  // failure beeps and shows "Unable to open hyperlink:\n\n" + the reason.
  bool GotoURL(const QString& url);

  // The reason text for an error code of the opening (the table of the
  // shell's error codes; other codes give "Unknown Error (%d) occurred.").
  static QString ReportErrorText(int error);
  // The error code explaining why url could not be opened: 2 a missing
  // file, 3 a missing folder, 5 an unreadable file, 31 nothing to open it.
  static int ErrorCodeFor(const QString& url);

  // The ways of opening, replaceable by tests: the desktop's handler, and
  // starting a program detached with its arguments (pid receives the
  // process id). Empty functions restore the real ones.
  using DesktopOpener = std::function<bool(const QString& url)>;
  using ProgramStarter = std::function<bool(const QString& program, const QStringList& args, qint64* pid)>;
  static void SetOpeners(DesktopOpener desktop, ProgramStarter starter);

 Q_SIGNALS:
  void clicked();

 protected:
  // The fallback when the desktop's handler failed: starts the desktop's
  // opener program with the address as its own argument.
  virtual bool OpenWithProgram(const QString& url);
  // Starts the desktop's opener program (xdg-open) detached with the
  // address as its one argument; pid receives the process id.
  static bool StartOpener(const QString& url, qint64* pid);

  void showEvent(QShowEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Init();
  void UpdateAppearance();

  QColor m_crLinkColour;
  QColor m_crVisitedColour;
  QColor m_crHoverColour;
  bool m_bOverControl = false;
  bool m_bVisited = false;
  bool m_bUnderline = true;
  bool m_bAdjustToFit = true;
  bool m_bPressed = false;
  QString m_strURL;
};

}  // namespace qs::gui
