// The colour picker button: shows its colour and drops down the colour
// palette when clicked. It tells its dialog about the drop-down, every
// selection change, the close-up and how the choice ended, each with the
// colour and the button's control id.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>

#include "support/colour_palette.h"
#include "support/colour_popup.h"

namespace qs::gui {

// Notification ids, as the dialogs that keep numbered messages know them.
enum ColourPickerMessage : int {
  CPN_SELCHANGE = 3035,
  CPN_DROPDOWN = 3036,
  CPN_CLOSEUP = 3037,
  CPN_SELENDOK = 3038,
  CPN_SELENDCANCEL = 3039,
};

class CColourPicker : public QPushButton {
  Q_OBJECT
 public:
  // id: the control id (object name "button<id>", sent with every
  // notification).
  explicit CColourPicker(int id = 0, QWidget* parent = nullptr);
  ~CColourPicker() override;

  int DlgCtrlID() const { return m_nID; }

  // The colour (CLR_DEFAULT: automatic), exchanged with the dialog's data.
  COLORREF GetColour() const { return m_crColourBk; }
  void SetColour(COLORREF colour);
  COLORREF GetTextColour() const { return m_crColourText; }
  void SetTextColour(COLORREF colour);

  // Texts of the popup's automatic and custom boxes; empty leaves the box
  // out.
  void SetDefaultText(const QString& text) { m_strDefaultText = text; }
  void SetCustomText(const QString& text) { m_strCustomText = text; }
  QString GetDefaultText() const { return m_strDefaultText; }
  QString GetCustomText() const { return m_strCustomText; }

  // With tracking, the button takes every colour the popup's selection
  // passes over; Escape brings the colour it had before back.
  void SetSelectionMode(bool track) { m_bTrackSelection = track; }
  bool GetTrackSelection() const { return m_bTrackSelection; }

  // The popup is open.
  bool IsActive() const { return m_bActive; }
  CColourPopup* Popup() const { return m_pPopup; }

  // Width of the drop-down arrow: five edge widths or a scroll bar's width,
  // whichever is larger.
  int ArrowWidth() const;

 Q_SIGNALS:
  void SelChange(COLORREF colour, int id);     // CPN_SELCHANGE
  void DropDown(COLORREF colour, int id);      // CPN_DROPDOWN
  void CloseUp(COLORREF colour, int id);       // CPN_CLOSEUP
  void SelEndOK(COLORREF colour, int id);      // CPN_SELENDOK
  void SelEndCancel(COLORREF colour, int id);  // CPN_SELENDCANCEL
  // Every notification above, by its id, in the order they are sent.
  void Notify(int message, COLORREF colour, int id);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private Q_SLOTS:
  void OnClicked();
  void OnSelChange(COLORREF colour);
  void OnSelEndOK(COLORREF colour);
  void OnSelEndCancel(COLORREF colour);

 private:
  void Send(int message, COLORREF colour);

  int m_nID;
  COLORREF m_crColourBk = CLR_DEFAULT;
  COLORREF m_crColourText;
  QString m_strDefaultText = QStringLiteral("Automatic");
  QString m_strCustomText = QStringLiteral("More Colours...");
  bool m_bActive = false;
  bool m_bTrackSelection = false;
  QPointer<CColourPopup> m_pPopup;
};

}  // namespace qs::gui
