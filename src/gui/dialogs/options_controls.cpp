/*
 * Builds the shared language list and access check-box groups. It keeps the language list and the
 * codes in step: an item's index equals PageLanguageIndex, and its data holds the language code.
 */
#include "dialogs/options_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <optional>

#include "core/model/page_language.h"

namespace qs::gui {

namespace {

// In the order of their codes: item index = PageLanguageIndex.
constexpr struct {
  const char* text;
  PageLanguage language;
} kLanguages[] = {
    {"简体中文(中国大陆)", PageLanguage::Chs},
    {"GB5(台湾)", PageLanguage::Cht},
    {"英文(美国)", PageLanguage::Eng},
};

}  // namespace

QComboBox* NewLanguageList(QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QStringLiteral("combo1000"));
  // The code is stored as item data so that TrackLanguage can read it back without a table lookup.
  for (const auto& item : kLanguages)
    list->addItem(QString::fromUtf8(item.text), LanguageCode(item.language));
  return list;
}

void SelectLanguage(QComboBox* list, int32_t code) {
  const std::optional<PageLanguage> language = ExactPageLanguage(code);
  // An unknown code, or an index beyond the list, sets index -1, which clears the selection rather
  // than showing a wrong language.
  list->setCurrentIndex(
      language && PageLanguageIndex(*language) < list->count() ? PageLanguageIndex(*language) : -1);
}

void TrackLanguage(QComboBox* list, int32_t* code) {
  QObject::connect(list, &QComboBox::currentIndexChanged, list, [list, code](int index) {
    // Index -1 (a cleared selection) is skipped, so a preset code the list lacks survives until
    // the user picks an item.
    if (index >= 0) *code = list->itemData(index).toInt();
  });
}

QGroupBox* NewAccessGroup(const QString& title, const int (&ids)[3], QCheckBox* (&boxes)[3],
                          QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  auto* row = new QHBoxLayout(group);
  const char* const texts[3] = {"Protected", "Public", "Private"};
  for (int i = 0; i < 3; ++i) {
    boxes[i] = new QCheckBox(QString::fromLatin1(texts[i]), group);
    boxes[i]->setObjectName(QStringLiteral("check%1").arg(ids[i]));
    row->addWidget(boxes[i]);
  }
  return group;
}

void ExchangeAccessChecks(bool save, QCheckBox* const (&boxes)[3], int32_t* const (&flags)[3]) {
  for (int i = 0; i < 3; ++i) {
    // Saving stores 1 or 0; loading treats any nonzero flag as checked.
    if (save)
      *flags[i] = boxes[i]->isChecked() ? 1 : 0;
    else
      boxes[i]->setChecked(*flags[i] != 0);
  }
}

}  // namespace qs::gui
