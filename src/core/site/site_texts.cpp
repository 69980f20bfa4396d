/*
 * Holds one table of fixed interface texts per page language, each filled by position in the field
 * order of SiteTexts. SiteTextsFor returns the table for a language and falls back to English.
 */
#include "core/site/site_texts.h"

namespace qs {

namespace {

// clang-format off
const SiteTexts kEng = {
    "en", "Skip to content", "Contents", "Search", "Search classes and members (/)", "Nothing found",
    "Dark theme", "Welcome to the ", "Welcome to our world!", "Class hierarchy chart", "Class hierarchy",
    "Index A\u2013Z", "Classes", " Class", "Derived from", "A class with no base class", "Defined in",
    "Member Functions", "Data Members", {"public", "protected", "private"}, "static", "virtual", "Copy",
    "Copied", "See Also", "Breadcrumbs", "class", "function", "variable", "Zoom in", "Zoom out",
    "Actual size", "Home page", "E-Mail", ". Copyright 2001-2003. All rights reserved.", "Inheritance",
};

// Aggregate initialisation is by position, so a field added to or moved in SiteTexts must be added
// or moved at the same place in all three tables, or every later label shifts.
const SiteTexts kChs = {
    "zh-Hans", "跳到正文", "目录", "搜索", "搜索类和成员 (/)", "没有找到",
    "深色主题", "欢迎使用", "标题文本", "类库总体结构层次图", "类结构层次图",
    "索引 A\u2013Z", "类列表", " 类", "基类", "没有基类", "定义于",
    "成员函数", "数据成员", {"public", "protected", "private"}, "静态", "虚", "复制",
    "已复制", "参见", "位置", "类", "函数", "变量", "放大", "缩小",
    "原始大小", "公司主页", "E-Mail", ". 2001-2003, 版权所有.", "继承关系",
};

const SiteTexts kCht = {
    "zh-Hant", "跳到正文", "目錄", "搜尋", "搜尋類別和成員 (/)", "沒有找到",
    "深色主題", "歡迎使用", "Help Title", "類別庫總體結構層次圖", "類別結構層次圖",
    "索引 A\u2013Z", "類別庫基本類別列表", " 類別", "繼承自類別", "一個獨立的類別", "定義文件",
    "成員函數", "成員變數", {"public", "protected", "private"}, "靜態", "虛擬", "複製",
    "已複製", "參見", "位置", "類別", "函數", "變數", "放大", "縮小",
    "原始大小", "公司主頁", "E-Mail", ". 2001-2003, 版權所有.", "繼承關係",
};
// clang-format on

}  // namespace

const SiteTexts& SiteTextsFor(PageLanguage set) {
  switch (set) {
    case PageLanguage::Chs:
      return kChs;
    case PageLanguage::Cht:
      return kCht;
    case PageLanguage::Eng:
      break;
  }
  // Eng, and any value outside the enumeration, falls through to the English table.
  return kEng;
}

}  // namespace qs
