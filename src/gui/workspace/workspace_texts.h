// Texts of the workspace window and its trees (string-table texts by id).
#pragma once

namespace qs::gui::wstext {

// Window title (172) and the tab labels (188 to 191).
inline constexpr const char* kTitle = "工程管理器";
inline constexpr const char* kTabHierarchy = "图表";
inline constexpr const char* kTabClasses = "类";
inline constexpr const char* kTabFiles = "文件";
inline constexpr const char* kTabOutput = "输出";

// 203: the question before a file or folder is deleted.
inline constexpr const char* kMsgConfirmDelete = "您真的要从您的工程中删除此文件吗?";

// Progress texts of the fills.
inline constexpr const char* kProgressClasses = "正在提取类信息...";
inline constexpr const char* kProgressHierarchy = "正在装载类结构层次信息...";
inline constexpr const char* kProgressOutput = "正在装载输出文件...";

// Context-menu entries.
inline constexpr const char* kMenuOpen = "打开(&O)";
inline constexpr const char* kMenuDelete = "删除(&R)";
inline constexpr const char* kMenuAddProjectFiles = "添加文件到当前工程(&A)\tF4";
inline constexpr const char* kMenuAddFolderFiles = "从指定文件夹增加文件到工程中(&F)\tCtrl+F4";
inline constexpr const char* kMenuImport = "从指定的MSVC工程中添加文件(&P)...";
inline constexpr const char* kMenuNewFolder = "新文件夹(&N)..";
inline constexpr const char* kMenuAddHtmlFiles = "添加文件到工程(&A)...";
inline constexpr const char* kMenuRename = "重命名(&R)...";

}  // namespace qs::gui::wstext
