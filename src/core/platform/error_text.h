// The texts of failures: the system's reason for an error number, as the
// system words it ("Read-only file system", "No space left on device"), and
// the program's own number for a file of the wrong kind.
#pragma once

#include <string>

namespace qs {

// Error number of a path that holds something other than a regular file (a
// fifo, socket or device) where the program reads a file. Beyond the
// system's numbers; ErrorText names it.
inline constexpr int kNotRegularFile = 0x10001;

// "not a regular file" for kNotRegularFile, the system's text otherwise.
std::string ErrorText(int error);

}  // namespace qs
