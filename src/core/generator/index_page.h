// The index page of a language's output folder.
#pragma once

#include <string>

#include "core/generator/page_writer.h"

namespace qs {

// Writes outputFolder + "Index.htm"; false, with errno telling why, when the
// file cannot be written.
bool WriteIndexPage(GenContext& ctx, const std::string& outputFolder);

}  // namespace qs
