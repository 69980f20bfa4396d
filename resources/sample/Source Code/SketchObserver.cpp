// SketchObserver.cpp : implementation of the CSketchObserver class
//
// The interface is almost entirely inline; this file only anchors it so
// that the extension DLL exports its virtual table once.

#include "StdAfx.h"
#include "SketchObserver.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

// Nothing else: see SketchDoc.cpp for the notification loop.
