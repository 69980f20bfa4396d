// Entry points of the picture view's test classes; main.cpp runs them all.
#pragma once

int RunPictureTest(int argc, char** argv);
int RunClassHirViewTest(int argc, char** argv);
