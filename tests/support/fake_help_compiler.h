// Stand-in help compilers of the tests are shell scripts; a compile is run
// on a copy of the help project that names the file to write.
#pragma once

namespace qs::testsupport {

// A stand-in compiler's first lines: the file named by the "Compiled file="
// line of the project it is given ($1) goes into $out. Only the shell's own
// words, as PATH may hold the stand-ins alone.
inline constexpr char kCompiledFileOfProject[] =
    "cr=$(printf '\\r')\n"
    "while IFS= read -r line; do case \"$line\" in\n"
    "  'Compiled file='*) out=${line#Compiled file=}; out=${out%\"$cr\"}; break;;\n"
    "esac; done < \"$1\"\n";

}  // namespace qs::testsupport
