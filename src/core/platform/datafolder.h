// The program's data folder (component registry, catalogues, tips, help):
// $QUILLSTACK_DATA when set, else share/quillstack/ of the install prefix
// beside the running program, else resources/ of the source tree. Ends in "/".
#pragma once

#include <string>

namespace qs {

std::string DataFolder();

}  // namespace qs
