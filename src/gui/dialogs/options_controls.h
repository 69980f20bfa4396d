// Controls that the generation options, the project settings and the
// new-project wizard share: the language list (strings 168 to 170 with the
// language codes 1000 to 1002 as item data) and the groups of three access
// check boxes (protected, public, private).
#pragma once

#include <QString>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QWidget;

namespace qs::gui {

// The language list, object name "combo1000".
QComboBox* NewLanguageList(QWidget* parent);
// Shows the language by its position in the list; a code the list does not
// offer leaves it without a selection.
void SelectLanguage(QComboBox* list, int32_t code);
// From now on every selection change sets *code from the selected item's
// data (a code the list does not offer stays until the user chooses).
void TrackLanguage(QComboBox* list, int32_t* code);

// A group titled title holding the check boxes "Protected", "Public" and
// "Private" with the ids given (object names "check<id>").
QGroupBox* NewAccessGroup(const QString& title, const int (&ids)[3], QCheckBox* (&boxes)[3], QWidget* parent);
// Flags to check boxes (save false) or check boxes to flags (1 or 0).
void ExchangeAccessChecks(bool save, QCheckBox* const (&boxes)[3], int32_t* const (&flags)[3]);

}  // namespace qs::gui
