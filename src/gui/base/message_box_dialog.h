// The dialog behind the program's message-box routine, built of the
// program's own layout so every box looks and answers the same way: the
// type's buttons with Chinese captions, the type's icon (exclamation for the
// plain button sets without one), the default button of the type's bits and
// Escape or the close box only where a Cancel button exists. MessageBox()
// shows it; tests build it and look at it without showing it.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qs::gui {

// The icon a box shows after the defaulting of the type bits.
enum class MessageIcon { None, Stop, Question, Exclamation, Information };
MessageIcon MessageIconFor(unsigned type);

// The button ids of a type's button set, left to right (an unknown set is OK).
QList<int> MessageButtonIds(unsigned type);
// The caption of a button id ("确定", "取消", "终止(&A)", "重试(&R)",
// "忽略(&I)", "是(&Y)", "否(&N)").
QString MessageButtonCaption(int id);

class CMessageBoxDialog : public QDialog {
  Q_OBJECT
 public:
  // Sizes of the layout: buttons 82 x 23 at a pitch of 88 pixels.
  static constexpr int kButtonWidth = 82;
  static constexpr int kButtonHeight = 23;
  static constexpr int kButtonPitch = 88;

  CMessageBoxDialog(QWidget* owner, const QString& text, const QString& caption, unsigned type);

  MessageIcon Icon() const { return m_icon; }
  // The buttons, left to right; each has the object name "button<id>".
  const QList<QPushButton*>& Buttons() const { return m_buttons; }
  QPushButton* DefaultButton() const { return m_pDefault; }
  int DefaultButtonId() const;
  bool CanCancel() const { return m_bCanCancel; }
  QLabel* TextLabel() const { return m_pText; }
  // The widest text line the box wraps at: half the screen + 100 pixels, less
  // the icon and its margin when an icon is shown.
  int WrapWidth() const { return m_nWrapWidth; }

  // Puts details behind a button left of the others (object name
  // "detailsButton") that shows and hides them in a read-only box under the
  // buttons (object name "detailsText").
  void SetDetails(const QString& details);
  QPushButton* DetailsButton() const { return m_pDetailsButton; }
  QPlainTextEdit* DetailsText() const { return m_pDetails; }

  // Shows the box modally and returns the id of the button pressed.
  int Run();

 public Q_SLOTS:
  // Escape and the close box: the Cancel answer where a Cancel button
  // exists, otherwise nothing happens.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  MessageIcon m_icon = MessageIcon::None;
  QList<QPushButton*> m_buttons;
  QPushButton* m_pDefault = nullptr;
  QLabel* m_pText = nullptr;
  QPushButton* m_pDetailsButton = nullptr;
  QPlainTextEdit* m_pDetails = nullptr;
  bool m_bCanCancel = false;
  int m_nWrapWidth = 0;
};

}  // namespace qs::gui
