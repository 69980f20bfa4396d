/*
 * Builds the project texts that need a value put in: the overwrite question with a file name in
 * place of "%s", and the message for an empty help setting chosen by control id.
 */
#include "core/project/project_messages.h"

namespace qs {

// The name goes in place of the first "%s", and the text after the two marker characters follows
// it unchanged.
std::string OverwriteQuestion(std::string_view fileName) {
  const size_t at = kMsgOverwriteFile.find("%s");
  std::string text(kMsgOverwriteFile.substr(0, at));
  text += fileName;
  text += kMsgOverwriteFile.substr(at + 2);
  return text;
}

std::string_view HelpSettingMissingMessage(int control) {
  switch (control) {
    case 1000:
      return "您必须为您创建的HTML帮助系统工程文件指定一个缺省得HTML页面文件.";
    case 1018:
      return "您必须为您创建的HTML帮助系统工程文件指定一个帮助主题.";
    case 1019:
      return "您必须为您创建的HTML帮助系统工程文件指定一个索引文件.";
    case 1034:
      return "您必须为您创建的HTML帮助系统工程文件指定一个文件名.";
    case 1219:
      return "您必须为您创建的HTML帮助系统工程文件指定一个标题。";
    case 1020:
      return "您必须为您创建的HTML帮助系统工程文件指定一个编译后的文件名称.";
    default:
      return {};
  }
}

}  // namespace qs
