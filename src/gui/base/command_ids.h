// Command ids of the menus, the toolbar and the accelerators. Menu actions
// carry their id (QAction::data) and object name "cmd<id>", so commands are
// found and routed by id as the menus list them.
#pragma once

namespace qs::gui::cmd {

// File
inline constexpr int NewProject = 32771;
inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileClose = 57602;
inline constexpr int OpenProject = 32772;
inline constexpr int SaveProject = 32773;
inline constexpr int CloseProject = 32774;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int SaveAll = 32775;
inline constexpr int FilePrint = 57607;
inline constexpr int FilePrintDirect = 57608;
inline constexpr int FilePrintPreview = 57609;
inline constexpr int FilePrintSetup = 57606;
inline constexpr int FileProperties = 32776;
inline constexpr int RecentFile1 = 57616;  // the recent-file list, four entries
inline constexpr int RecentProjectFirst = 33040;
inline constexpr int RecentProjectLast = 33055;
inline constexpr int AppExit = 57665;

// Edit (handled by the editor)
inline constexpr int EditUndo = 57643;
inline constexpr int EditRedo = 57644;
inline constexpr int EditCut = 57635;
inline constexpr int EditCopy = 57634;
inline constexpr int EditPaste = 57637;
inline constexpr int EditClear = 57632;
inline constexpr int EditSelectAll = 45034;
inline constexpr int EditDeleteAll = 32794;
inline constexpr int EditFind = 57636;
inline constexpr int EditReplace = 57641;
inline constexpr int EditFindNext = 57638;
inline constexpr int EditGotoLine = 32796;
inline constexpr int EditUpperCase = 45048;
inline constexpr int EditLowerCase = 45047;
inline constexpr int EditShowWhitespace = 45039;
inline constexpr int EditCommentOut = 32797;
inline constexpr int EditRemoveComment = 32798;
inline constexpr int BookmarkSet = 45250;
inline constexpr int BookmarkNext = 45283;
inline constexpr int BookmarkPrev = 45316;
inline constexpr int BookmarkClearAll = 45349;

// View
inline constexpr int ViewToolbar = 59392;
inline constexpr int ViewStatusBar = 59393;
inline constexpr int ViewWorkbook = 32791;
inline constexpr int ViewFullScreen = 32784;
inline constexpr int ViewWorkspace = 32793;
inline constexpr int ZoomIn = 32832;
inline constexpr int ZoomOut = 32833;

// Project
inline constexpr int AddFiles = 32799;
inline constexpr int AddFolderFiles = 32809;
inline constexpr int ImportVcProject = 32825;
inline constexpr int OrganiseFiles = 32803;
inline constexpr int OutputHtml = 32800;
inline constexpr int GenerateHelp = 32802;
inline constexpr int ProjectSettings = 32804;

// Window
inline constexpr int WindowNew = 57648;
inline constexpr int WindowNext = 32779;
inline constexpr int WindowPrev = 32780;
inline constexpr int WindowClose = 32781;
inline constexpr int WindowCloseAll = 32782;
inline constexpr int WindowTileHorz = 57651;
inline constexpr int WindowTileVert = 57652;
inline constexpr int WindowCascade = 57650;
inline constexpr int WindowArrange = 57649;
inline constexpr int WindowList = 32783;

// Help
inline constexpr int HelpFinder = 57670;
inline constexpr int HelpContents = 57667;
inline constexpr int HelpIndex = 57666;
inline constexpr int HelpContext = 57669;
inline constexpr int HelpUsing = 57671;
inline constexpr int TipOfTheDay = 32785;
inline constexpr int ProblemReport = 32786;
inline constexpr int WebAuthor = 32787;
inline constexpr int WebHome = 32788;
inline constexpr int WebSupport = 32789;
inline constexpr int WebFaq = 32790;
inline constexpr int AppAbout = 57664;

// Sent to the active document window (ExecuteCommand) right after the class
// view has opened a file and set the frame's pending find: the editor
// searches for the pending text and clears it.
inline constexpr int EditFindPending = 2412;

// Panes
inline constexpr int NextPane = 57680;
inline constexpr int PrevPane = 57681;

}  // namespace qs::gui::cmd
