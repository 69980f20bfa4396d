/*
 * Turns an error number into text, checking the program's own number first.
 */
#include "core/platform/error_text.h"

#include <cstring>

namespace qs {

std::string ErrorText(int error) {
  if (error == kNotRegularFile) return "not a regular file";
  char buffer[256];
  return strerror_r(error, buffer, sizeof buffer);
}

}  // namespace qs
