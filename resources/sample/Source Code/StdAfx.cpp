// StdAfx.cpp : source file that includes just the standard includes
//  Sketchpad.pch will be the pre-compiled header
//  StdAfx.obj will contain the pre-compiled type information

#include "StdAfx.h"
