// StdAfx.h : include file for standard system include files,
//  or project specific include files that are used frequently,
//  but are changed infrequently.
//
// Sketchpad - a small drawing library: shapes on layers in a document,
// shown by views and edited with tools, dialogs and a colour palette.

#if !defined(SKETCHPAD_STDAFX_H_INCLUDED_)
#define SKETCHPAD_STDAFX_H_INCLUDED_

#if _MSC_VER > 1000
#pragma once
#endif // _MSC_VER > 1000

#define VC_EXTRALEAN        // Exclude rarely-used stuff from Windows headers

#include <afxwin.h>         // MFC core and standard components
#include <afxext.h>         // MFC extensions
#include <afxtempl.h>       // MFC collection templates
#include <afxcmn.h>         // MFC support for Windows Common Controls

// Sketchpad is built as an extension DLL; its classes are exported with
// AFX_EXT_CLASS, which the library defines for itself when it is not
// built by the MFC project wizard.
#ifndef SKETCH_EXPORT
#define SKETCH_EXPORT AFX_EXT_CLASS
#endif

// Current version of the archive format written by CSketchSerializer.
#define SKETCH_SCHEMA       3

#endif // !defined(SKETCHPAD_STDAFX_H_INCLUDED_)
