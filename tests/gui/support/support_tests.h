// Entry points of the test classes of the small interface pieces; main.cpp
// runs them all.
#pragma once

int RunTipDlgTest(int argc, char** argv);
int RunResizableDialogTest(int argc, char** argv);
int RunHyperLinkTest(int argc, char** argv);
int RunVersionTest(int argc, char** argv);
int RunAboutDlgTest(int argc, char** argv);
int RunSplashWndTest(int argc, char** argv);
int RunSeparatorTest(int argc, char** argv);
int RunFileDialogTest(int argc, char** argv);
