// Member function pages and member variable pages of one class.
#pragma once

#include <string>

#include "core/generator/page_writer.h"
#include "core/model/records.h"

namespace qs {

// outputFolder is the language's "Htmls/" folder (ends in "/"). A page that
// cannot be created stops the pages of that kind for this class.
void WriteFunctionPages(GenContext& ctx, const CFileObj& cls, const std::string& outputFolder);
void WriteVariablePages(GenContext& ctx, const CFileObj& cls, const std::string& outputFolder);

}  // namespace qs
