// Sketchpad.h : main header file for the Sketchpad application
//
// CSketchApp registers the document template, keeps the user's drawing
// defaults in the registry and owns the tools.

#if !defined(SKETCHPAD_SKETCHPAD_H_INCLUDED_)
#define SKETCHPAD_SKETCHPAD_H_INCLUDED_

#ifndef __AFXWIN_H__
	#error include 'stdafx.h' before including this file for PCH
#endif

#include "resource.h"       // main symbols

class CSketchTool;

class CSketchApp : public CWinApp
{
public:
	CSketchApp();

// Attributes
public:
	// Drawing defaults, read from and written to the registry.
	COLORREF m_clrDefaultLine;
	COLORREF m_clrDefaultFill;
	int m_nDefaultLineWidth;
	CSketchTool* GetTool(UINT nID) const;

// Overrides
	// ClassWizard generated virtual function overrides
	//{{AFX_VIRTUAL(CSketchApp)
	public:
	virtual BOOL InitInstance();
	virtual int ExitInstance();
	//}}AFX_VIRTUAL

// Implementation
	//{{AFX_MSG(CSketchApp)
	afx_msg void OnAppAbout();
	//}}AFX_MSG
	DECLARE_MESSAGE_MAP()

protected:
	void LoadDefaults();
	void SaveDefaults();
	CTypedPtrMap<CMapWordToPtr, WORD, CSketchTool*> m_mapTools;
};

extern CSketchApp theApp;

#endif // !defined(SKETCHPAD_SKETCHPAD_H_INCLUDED_)
