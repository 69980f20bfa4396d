// quillstack-cli: the headless front end. Everything happens in the commands
// (commands.h); main only hands them the arguments.
#include <string>
#include <vector>

#include "cli/commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return qs::cli::Dispatch(args);
}
