// Texts the project commands show: string-table messages (UTF-8 here; the
// desktop program shows them, the command line prints them), the window
// title and the recent-projects menu texts.
#pragma once

#include <string>
#include <string_view>

namespace qs {

// 156: a project file that does not load.
inline constexpr std::string_view kMsgInvalidProjectFile = "此工程文件不是一个有效的工程文件，系统打不开.";
// 157 (header) and 158 (source, diagram): a file of the project tree is missing.
inline constexpr std::string_view kMsgProjectFileMissing = "您选择的文件不存在，请确认。";
// 159: the overwrite question; "%s" stands for the file name.
inline constexpr std::string_view kMsgOverwriteFile = "文件%s 已经在您的工程中存在，您要覆盖吗？";
// 174: the single disabled entry of an empty recent-projects menu.
inline constexpr std::string_view kMsgNoRecentProjects = "当前文件(&F)";

// New-project wizard.
inline constexpr std::string_view kMsgNewProjectType = "新工程";                             // 179
inline constexpr std::string_view kMsgNewProjectHint = "提示:系统将为您创建一个新工程文件";  // 180
inline constexpr std::string_view kMsgChooseProjectType =
    "在您按下\"下一步\"按钮之前，您必须选择一个工程类型。";  // 181
inline constexpr std::string_view kMsgEnterProjectName =
    "在您按下\"下一步\"按钮之前，您必须输入一个工程名称。";  // 182
inline constexpr std::string_view kMsgBadProjectName =
    "在您按下\"下一步\"按钮之前，请检查您的工程名称是否包含如下字符 \\ / ; * ? \" < > "
    "|如果是，请去掉。";  // 183
inline constexpr std::string_view kMsgProjectExists =
    "此工程名称在指定的文件夹下面已经存在，请重新输入一个.";  // 184
inline constexpr std::string_view kMsgDefaultTitle = "标题";  // 185
inline constexpr std::string_view kMsgChooseComponent =
    "在您按下\"下一步\"按钮之前，请选择一个第三方类库。";  // 197

// Main window title of an open project: name + this suffix.
inline constexpr std::string_view kMainTitleSuffix = " - Visual Pagelorn";
inline constexpr std::string_view kMainTitleNoProject = "Visual Pagelorn";

// File filters of the project commands' dialogs ("text|patterns|...||").
inline constexpr std::string_view kAddFilesFilter =
    "Source Files "
    "(.h;.cpp;.hxx;.inl;.hm;.c;.cc;.cxx;.hpp;.def;.rc;.rc2)|*.c;*.cc;*.cxx;*.hpp;*.def;*.rc;*.rc2;*.h;*.cpp;*"
    ".hxx;*.inl;*.hm|Header Files (.h;.hpp;.hxx;.inl;.hm)|*.h;*.hpp;*.hxx;*.inl;*.hm|Resource Files "
    "(.ico;.bmp;.cur;.gif;.jpg)|*.ico;*.bmp;*.cur;*.gif;*.jpg|Supported Documents "
    "(...)|*.lsp;*.bas;*.vb;*.vbs;*.frm;*.dsm;*.bat;*.btm;*.cmd;*.c;*.cc;*.cpp;*.cxx;*.h;*.hpp;*.hxx;*.hm;*."
    "inl;*.rh;*.tlh;*.tli;*.xs;*.dcl;*.dcc;*.f;*.f90;*.f9p;*.fpp;*.html;*.htm;*.shtml;*.ihtml;*.ssi;*.rul;*."
    "java;*.jav;*.pas;*.pl;*.txt;*.doc;*.diz;*.py;*.rc;*.dlg;*.rex|All Files (*.*)|*.*||";
inline constexpr std::string_view kOpenFilesFilter =
    "All Format (.cpp;.h;.txt;.htm;.java)|*.cpp;*.h;*.txt;*.htm;*.java|C++ Files "
    "(.c;.cpp;.tli)|*.c;*.cpp;*.tli|C++ Include Files (.h;.hpp;.hxx;.inl)|*.h;*.hpp;*.hxx;*.inl|RC "
    "Files(.rc;.rct;.res)|*.rc;*.rct;*.res|Definition Files (.def)|*.def|SQL Scripts "
    "(.sql;.tsq;.ssq)|*.sql;*.tsq;*.ssq|Other files (.htm;.java;.txt)|*.htm;*.java;*.txt|Source "
    "code(*.cpp;*.h;*.c;*.hpp)|*.cpp;*.h;*.c;*.hpp|All Files(*.*)|*.*||";
inline constexpr std::string_view kOpenProjectFilter = "Pagelorn Project(.qsp)|*.qsp||";

// Message 159 for one file name (bytes as held).
std::string OverwriteQuestion(std::string_view fileName);

// What the help dialog's OK says when a help setting is empty, by the id of
// the control FirstMissingHelpSetting names; "" for 0 or an unknown id.
std::string_view HelpSettingMissingMessage(int control);

}  // namespace qs
