// The command line's frame: help for the program and every command, exit
// statuses and one-line usage errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace qs::clitest {
namespace {

// Command names listed under "Commands:" in the program help.
std::vector<std::string> ListedCommands(const std::string& help) {
  // The list starts after a line that is exactly "Commands:". Each following line that begins with
  // two spaces adds the word from column 2 up to the next space, so "  analyze PATH" gives
  // "analyze". The first line without that indent ends the list. When no space follows the name,
  // find returns npos and substr takes the rest of the line.
  std::vector<std::string> names;
  bool inList = false;
  for (const std::string& line : Lines(help)) {
    if (line == "Commands:") {
      inList = true;
    } else if (inList) {
      if (line.rfind("  ", 0) != 0) break;
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  return names;
}

TEST(CliHelp, ProgramHelpListsTheCommands) {
  // Both spellings must behave alike.
  for (const char* option : {"--help", "-h"}) {
    CliResult r = RunCli({option});
    EXPECT_EQ(r.status, 0) << option;
    EXPECT_EQ(r.err, "");
    // rfind with position 0 checks that the output starts with the text.
    EXPECT_EQ(r.out.rfind("Usage: quillstack-cli COMMAND", 0), 0u) << r.out;
    std::vector<std::string> names = ListedCommands(r.out);
    EXPECT_NE(std::find(names.begin(), names.end(), "analyze"), names.end()) << r.out;
  }
}

TEST(CliHelp, EveryListedCommandHasHelp) {
  // The names come from the program's own help, so every listed command is checked. The assertion
  // stops an empty list from passing without checks.
  std::vector<std::string> names = ListedCommands(RunCli({"--help"}).out);
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    for (const char* option : {"--help", "-h"}) {
      // --help wins over missing or bad arguments.
      CliResult r = RunCli({name, option});
      EXPECT_EQ(r.status, 0) << name;
      EXPECT_EQ(r.err, "") << name;
      EXPECT_EQ(r.out.rfind("Usage: quillstack-cli " + name, 0), 0u) << r.out;
      EXPECT_NE(r.out.find("--help"), std::string::npos) << r.out;
    }
  }
}

TEST(CliHelp, AnalyzeHelpNamesItsOptions) {
  CliResult r = RunCli({"analyze", "--help"});
  EXPECT_NE(
      r.out.find(
          "Usage: quillstack-cli analyze PATH [--json | --encodings [--source-encoding NAME]] [--verbose]"),
      std::string::npos)
      << r.out;
  // The two leading spaces match the option lines of the help rather than the usage line.
  for (const char* option : {"  --json", "  --encodings", "  --source-encoding", "  --verbose"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(CliHelp, VersionIsOneLine) {
  CliResult r = RunCli({"--version"});
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(Lines(r.out).size(), 1u);
  EXPECT_EQ(r.out.rfind("quillstack-cli ", 0), 0u);
}

struct UsageCase {
  std::vector<std::string> args;
  std::string mention;  // the message names this
};

TEST(CliUsage, ErrorsAreOneLineWithStatusOne) {
  // Each case pairs arguments with text the one-line message must contain; {} runs the program
  // with no arguments.
  const std::vector<UsageCase> cases = {
      {{}, "no command"},
      {{"frobnicate"}, "'frobnicate'"},
      {{"--frobnicate"}, "'--frobnicate'"},
      {{"analyze"}, "missing PATH"},
      {{"analyze", "a", "b"}, "'b'"},
      {{"analyze", ".", "--bogus"}, "'--bogus'"},
      {{"analyze", ".", "--json=yes"}, "'--json'"},
      {{"analyze", "-x", "."}, "'-x'"},
  };
  for (const UsageCase& c : cases) {
    std::string joined;
    // joined only labels failures.
    for (const std::string& a : c.args) joined += a + " ";
    CliResult r = RunCli(c.args);
    EXPECT_EQ(r.status, 1) << joined;
    EXPECT_EQ(r.out, "") << joined;
    ASSERT_EQ(Lines(r.err).size(), 1u) << joined << "\n" << r.err;
    // Lines gives one line for "x" and "x\n" alike, so the trailing newline is checked separately.
    EXPECT_EQ(r.err.back(), '\n');
    EXPECT_EQ(r.err.rfind("quillstack-cli", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << joined << "\n" << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
  }
}

TEST(CliUsage, DoubleDashEndsOptions) {
  // After "--" a name starting with "-" is a path, here a missing one.
  CliResult r = RunCli({"analyze", "--", "-no-such-folder"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "quillstack-cli: -no-such-folder: no such file or folder\n");
}

// A path of any length makes a line a reader can take in: its beginning and
// its end, and the system's reason.
TEST(CliUsage, LongPathsAreCutInTheMiddle) {
  // The path holds 5 + 100000 + 8 = 100013 characters, and the message keeps its first 200 and
  // last 200 joined by " ... ".
  const std::string path = "/tmp/" + std::string(100'000, 'a') + "/end.qsp";
  CliResult r = RunCli({"analyze", path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "quillstack-cli: " + path.substr(0, 200) + " ... " + path.substr(path.size() - 200) +
                       ": cannot read: " + std::strerror(ENAMETOOLONG) + "\n");
}

}  // namespace
}  // namespace qs::clitest
