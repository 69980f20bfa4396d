/*
 * Turns the command line into a call of one command's run function. Dispatch handles the
 * program-wide --help and --version, finds the command named by the first argument, and lets
 * ParseArgs split the rest into options and positional arguments against that command's OptionSpec
 * list. When -h or --help appears anywhere after the command name, the command's help is printed
 * instead of running it. Both help texts are built from the same command table. Usage errors go
 * through UsageError, and its return value becomes the exit status.
 */
#include "cli/commands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "cli/cli_output.h"

namespace qs::cli {

namespace {

// This order is the order of the program help and of AllCommands. FindCommand returns the first
// match, so a second entry with the same name would never be found.
const Command* const kCommands[] = {
    &kAnalyzeCommand,   &kGenerateCommand, &kWatchCommand,       &kDemoCommand, &kNewCommand, &kAddCommand,
    &kAddFolderCommand, &kImportCommand,   &kHelpProjectCommand, &kShowCommand, &kSetCommand, &kRecentCommand,
};

constexpr std::string_view kHelpOption = "--help";

std::string ProgramHelp() {
  std::string text =
      std::string("Usage: ") + std::string(kProgramName) + " COMMAND [ARGUMENTS] [OPTIONS]\n\n";
  text += "Quillstack builds reference documentation for C++ class libraries written\n";
  text += "against the Microsoft Foundation Classes. This is its command line.\n\nCommands:\n";
  size_t width = 0;
  for (const Command* c : kCommands) width = std::max(width, c->name.size());
  for (const Command* c : kCommands) {
    // Pads each name to two columns past the longest one: with a longest name of 10 characters, a
    // 3-character name gets 10 - 3 + 2 = 9 spaces.
    text += "  " + std::string(c->name) + std::string(width - c->name.size() + 2, ' ');
    text += std::string(c->summary) + "\n";
  }
  text += "\nOptions:\n  -h, --help   show this help\n  --version    show the version\n\n";
  text += "Run '" + std::string(kProgramName) + " COMMAND --help' for the arguments of a command.\n";
  return text;
}

std::string OptionLabel(const OptionSpec& o) {
  std::string label(o.name);
  if (!o.valueName.empty()) label += " " + std::string(o.valueName);
  return label;
}

std::string CommandHelp(const Command& c) {
  std::string text = "Usage: " + std::string(kProgramName) + " " + std::string(c.name);
  if (!c.synopsis.empty()) text += " " + std::string(c.synopsis);
  text += "\n\n" + std::string(c.summary) + "\n";
  if (!c.description.empty()) text += "\n" + std::string(c.description);
  if (!text.ends_with('\n')) text += '\n';
  // The width starts at the length of the built-in help label, so that line always fits and lines
  // up with the options.
  size_t width = std::string("-h, --help").size();
  for (const OptionSpec& o : c.options) width = std::max(width, OptionLabel(o).size());
  text += "\nOptions:\n";
  for (const OptionSpec& o : c.options) {
    std::string label = OptionLabel(o);
    text += "  " + label + std::string(width - label.size() + 3, ' ') + std::string(o.help) + "\n";
  }
  // 10 is the length of "-h, --help", the floor of width, so this count never goes below 3.
  text += "  -h, --help" + std::string(width - 10 + 3, ' ') + "show this help\n";
  return text;
}

const OptionSpec* FindOption(const Command& c, std::string_view name) {
  for (const OptionSpec& o : c.options)
    if (o.name == name) return &o;
  return nullptr;
}

// Splits the arguments of a command into options and positional arguments.
// "--name=value" and "--name value" both give a value; after "--" every
// argument is positional. Returns 0 on success, else the exit status of the
// usage error already reported; help is true when --help was asked for.
int ParseArgs(const Command& c, const std::vector<std::string>& args, size_t first, CommandArgs& out,
              bool& help) {
  help = false;
  bool optionsEnded = false;
  for (size_t i = first; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-", any argument not starting with a dash, and every argument after "--" count as
    // positional.
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      out.positional.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    // Parsing goes on after help, so an unknown option later on the line is still reported as an
    // error.
    if (a == "-h" || a == kHelpOption) {
      help = true;
      continue;
    }
    size_t eq = a.find('=');
    std::string name = a.substr(0, eq);
    // Only long options are looked up, so a short form such as "-x" is always unknown. Without
    // '=', substr(0, npos) keeps the whole argument as the name.
    const OptionSpec* spec = a.starts_with("--") ? FindOption(c, name) : nullptr;
    if (!spec) return UsageError(c.name, "unknown option '" + name + "'");
    std::string value;
    if (spec->valueName.empty()) {
      if (eq != std::string::npos) return UsageError(c.name, "option '" + name + "' takes no value");
    } else if (eq != std::string::npos) {
      value = a.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken even when it starts with a dash: "--out --json" gives --out the
      // value "--json".
      value = args[++i];
    } else {
      return UsageError(c.name, "option '" + name + "' needs a value " + std::string(spec->valueName));
    }
    out.options.emplace_back(name, value);
  }
  // With help asked for, the positional count is not checked, so "COMMAND --help" works without
  // the required arguments.
  if (help) return 0;
  auto count = static_cast<int>(out.positional.size());
  if (count < c.minPositional) return UsageError(c.name, "missing " + std::string(c.positionalName));
  // Names the first surplus argument: with maxPositional 1 and positionals "a b c", the error
  // quotes 'b'.
  if (count > c.maxPositional)
    return UsageError(c.name,
                      "unexpected argument '" + out.positional[static_cast<size_t>(c.maxPositional)] + "'");
  return 0;
}

int PrintHelp(const std::string& text) {
  if (WriteStdout(text)) return 0;
  // The reason is read from errno as the failed write left it.
  return Fail("standard output", std::strerror(errno));
}

}  // namespace

bool CommandArgs::Has(std::string_view name) const {
  // A switch is stored with an empty value, so Has, not Value, tells whether it was given.
  return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == name; });
}

std::string CommandArgs::Value(std::string_view name) const {
  // Searches from the back so the last occurrence wins: "--out a --out b" gives "b".
  for (auto it = options.rbegin(); it != options.rend(); ++it)
    if (it->first == name) return it->second;
  return {};
}

std::span<const Command* const> AllCommands() { return kCommands; }

const Command* FindCommand(std::string_view name) {
  for (const Command* c : kCommands)
    if (c->name == name) return c;
  return nullptr;
}

int Dispatch(const std::vector<std::string>& args) {
  if (args.empty()) return UsageError("", "no command given");
  const std::string& first = args[0];
  // These are program-wide only as the first argument; after a command name, -h is handled by
  // ParseArgs.
  if (first == "-h" || first == kHelpOption) return PrintHelp(ProgramHelp());
  if (first == "--version") return PrintHelp(std::string(kProgramName) + " " + QS_VERSION + "\n");
  const Command* c = FindCommand(first);
  if (!c) {
    if (first.starts_with("-")) return UsageError("", "unknown option '" + first + "'");
    return UsageError("", "unknown command '" + first + "'");
  }
  CommandArgs parsed;
  bool help = false;
  // A nonzero status means the error was already reported, and it is passed on unchanged.
  if (int status = ParseArgs(*c, args, 1, parsed, help)) return status;
  if (help) return PrintHelp(CommandHelp(*c));
  try {
    // Only std::bad_alloc is caught; any other exception leaves Dispatch.
    return c->run(parsed);
  } catch (const std::bad_alloc&) {
    // What the command held is given back on the way here, so the message
    // itself finds memory.
    return Fail(c->name, "not enough memory to finish (the input needs more than this process may use)");
  }
}

}  // namespace qs::cli
