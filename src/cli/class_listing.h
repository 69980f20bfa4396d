// Listings of an analysed class model: a readable tree and a JSON document.
#pragma once

#include <memory>
#include <vector>

#include "cli/cli_output.h"
#include "core/model/records.h"

namespace qs::cli {

using ClassList = std::vector<std::unique_ptr<CFileObj>>;

// One block per class: the head with its bases, the header and source file,
// then each member function and variable marked by access (+ public,
// # protected, - private), with any comment after "//"; closed by a summary
// line counting classes, functions, variables and header files.
void WriteClassTree(OutputBuffer& out, const ClassList& classes, int headerFiles);

// {"classes":[...]} in list order, one class object per line, with every
// field of the class, function and variable records.
void WriteClassJson(OutputBuffer& out, const ClassList& classes);

}  // namespace qs::cli
