// Class page body and the stock member descriptions of the class page.
#pragma once

#include <string>

#include "core/generator/page_writer.h"
#include "core/model/records.h"

namespace qs {

// Parameters joined by "," with no blank.
std::string BuildParamText(const RecStrList& params);

// What a declaration shows after its parameter list: " = 0" (as the header
// writes the pure specifier) for a pure virtual function, else nothing.
std::string PureSuffix(const CMemberFunctionObj& fn);

// Page head and body of a class page (the caller writes see-also list,
// closing navigation line and page end).
void WriteClassPage(PageStream& out, GenContext& ctx, const CFileObj& cls);

// One stock description paragraph (Simplified Chinese and English sets).
void WriteFunctionSummary(PageStream& out, GenContext& ctx, const CFileObj& cls,
                          const CMemberFunctionObj& fn);
void WriteVariableSummary(PageStream& out, GenContext& ctx, const CVariableObj& var);

}  // namespace qs
