// The commands of quillstack-cli. Each command lives in its own cmd_*.cpp,
// defines one Command and is listed once in AllCommands() (commands.cpp);
// option parsing, --help and usage errors are handled here for all of them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qs::cli {

inline constexpr std::string_view kProgramName = "quillstack-cli";

// One option a command accepts, written "--name" or "--name VALUE".
struct OptionSpec {
  std::string_view name;       // with its dashes: "--json"
  std::string_view valueName;  // "" for a switch, else the value's name in the help ("DIR")
  std::string_view help;       // one line
};

// A command's arguments after option parsing.
struct CommandArgs {
  std::vector<std::string> positional;
  std::vector<std::pair<std::string, std::string>> options;  // name, value ("" for a switch)

  bool Has(std::string_view name) const;
  // Value of the last occurrence of the option, "" when not given.
  std::string Value(std::string_view name) const;
};

struct Command {
  std::string_view name;
  std::string_view synopsis;     // after the command name: "PATH [--json]"
  std::string_view summary;      // one line in the command list
  std::string_view description;  // the help text between usage and options
  std::span<const OptionSpec> options;
  int minPositional = 0;
  int maxPositional = 0;
  std::string_view positionalName;  // named in the "missing ..." usage error
  int (*run)(const CommandArgs& args) = nullptr;
};

// One definition per command file.
extern const Command kAnalyzeCommand;
extern const Command kGenerateCommand;
extern const Command kWatchCommand;
extern const Command kDemoCommand;
extern const Command kNewCommand;
extern const Command kAddCommand;
extern const Command kAddFolderCommand;
extern const Command kImportCommand;
extern const Command kHelpProjectCommand;
extern const Command kShowCommand;
extern const Command kSetCommand;
extern const Command kRecentCommand;

// Every command, in the order the help lists them.
std::span<const Command* const> AllCommands();
const Command* FindCommand(std::string_view name);

// Runs the command line (arguments after the program name); the exit status.
int Dispatch(const std::vector<std::string>& args);

}  // namespace qs::cli
