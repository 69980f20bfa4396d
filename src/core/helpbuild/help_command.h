// The help build command without its dialog: default help settings, the
// default page candidates, writing the three help files beside a language's
// page folder and handing the project file on (to the program associated
// with it, or else to an installed CHM compiler). The desktop program and the
// command line both run it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace qs {

class CWorkSpaceObj;

// Fills every empty help setting of the project: projectName + ".hhc",
// ".hhk", ".chm" and ".hhp", the project's title, and "index.htm" as default
// topic. Settings already set are kept. The modified flag is left alone.
void FillHelpDefaults(CWorkSpaceObj& ws, const std::string& projectName);

// Names (without folder) of the "*.htm" files of the language's page folder
// (names matched without regard to ASCII case), sorted in listing order.
std::vector<std::string> ListDefaultTopicCandidates(const std::string& projectDir, int language);

// Position of the first candidate that begins with preset, ignoring ASCII
// case; -1 when none does.
int MatchDefaultTopic(const std::vector<std::string>& candidates, const std::string& preset);

// What the dialog does on start-up without the user: replaces the project's
// default topic by the first candidate page it matches ("index.htm" becomes
// "Index.htm"). False, with the setting unchanged, when no page matches.
bool ResolveDefaultTopic(CWorkSpaceObj& ws, const std::string& projectDir);

// The six help settings in the order the dialog checks them; the id of the
// control that holds the first empty one, or 0 when all are filled (1000 the
// default page list, 1018 contents, 1019 index, 1034 project file, 1219
// title, 1020 compiled file).
int FirstMissingHelpSetting(const CWorkSpaceObj& ws);

struct HelpBuildResult {
  std::string languageFolder;  // L: project folder + language folder
  std::string projectFile;     // L + the project file name
  struct FailedFile {
    std::string path;
    int error = 0;  // the system's error number
  };
  std::vector<FailedFile> failedFiles;  // help files that could not be written
  // Pages and folders (ending in "/") the help files leave out: the help
  // compiler cannot read their names (see kHelpNameLeftOut).
  std::vector<std::string> leftOut;
  bool ok = false;  // all three written
};

// Why a page or folder is left out of the help files, for the user.
extern const char* const kHelpNameLeftOut;

// Writes the project, contents and index files of the project's current
// language into L (projectDir + "Output_Chs/", "Output_GB5/" or
// "Output_Eng/"). Empty settings are first filled with the defaults of
// projectName. A file that cannot be written is skipped and the others are
// still written.
HelpBuildResult BuildHelpProject(CWorkSpaceObj& ws, const std::string& projectDir,
                                 const std::string& projectName);

enum class HelpOpenAction {
  Opened,         // handed to the program associated with help projects
  Compiled,       // compiled into the .chm by the installed compiler
  CompileFailed,  // the compiler ran and did not build the file (see failure)
  NoHelpTool,     // neither an associated program nor a compiler
};

// Why a compile did not give a compiled file.
enum class HelpCompileFailure {
  None,
  CompilerMissing,  // chmcmd is not installed
  NotStarted,       // it is installed but could not be started
  ExitCode,         // it ended with an error
  NothingWritten,   // it ended well but wrote no compiled file
  TimedOut,         // it ran past the time-out and was ended
  Cancelled,        // the user stopped it
};

struct HelpOpenResult {
  HelpOpenAction action = HelpOpenAction::NoHelpTool;
  HelpCompileFailure failure = HelpCompileFailure::None;
  int exitCode = -1;                // the compiler's, when it ended by itself
  int signal = 0;                   // the signal that ended it, when not this program's
  std::chrono::seconds timeout{0};  // the time-out the compile ran under
  std::string projectPath;          // the help project file handed on
  std::string chmPath;              // the compiled file, when compiled
  std::string message;              // text for the user when not ok
  std::string output;               // the last lines the compiler wrote
  // The first page the compiler could not find, relative to the project's
  // folder ("" when it named none).
  std::string missingPage;
  bool ok = false;
};

// The compiler of help projects and the Debian package that brings it.
extern const char* const kHelpCompiler;
extern const char* const kHelpCompilerPackage;

// The user setting (seconds) that fixes the compile time-out; where it is
// not set, the time-out grows with the files the help project lists.
extern const char* const kHelpCompileTimeoutKey;
std::chrono::seconds DefaultHelpCompileTimeout(std::size_t fileCount);
// The setting's text as a time-out: whole seconds from 1 on; none otherwise.
std::chrono::seconds ParseHelpCompileTimeout(const std::string& text);

// How long the compiler may run and what stops it early.
struct HelpCompileLimits {
  std::chrono::seconds timeout{0};            // 0: DefaultHelpCompileTimeout of the project
  const std::atomic<bool>* cancel = nullptr;  // set to stop the compiler
};

// Lines of the compiler's output kept for the user (the rest is dropped as
// it arrives, so a talkative compiler costs no memory).
constexpr std::size_t kHelpCompilerOutputLines = 40;

// Hands the help project file to the program associated with its type; where
// none is (or it cannot be started) and the CHM compiler is installed,
// compiles the project with it. The help files stay in every case.
HelpOpenResult OpenHelpProject(const std::string& projectPath, const HelpCompileLimits& limits = {});

// Compiles projectFile (relative to folder, or a full path) with the CHM
// compiler, run in folder. The compiled file is the one the project names in
// its "Compiled file=" line; it is compiled under a hidden name beside it and
// replaces the file there only when the compile succeeded.
HelpOpenResult CompileHelpProject(const std::string& folder, const std::string& projectFile,
                                  const HelpCompileLimits& limits = {});

}  // namespace qs
