// Sketchpad.cpp : defines the class behaviors for the application.

#include "StdAfx.h"
#include "Sketchpad.h"
#include "MainFrm.h"
#include "SketchDoc.h"
#include "SketchView.h"
#include "Tools.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

/////////////////////////////////////////////////////////////////////////////
// CSketchApp

BEGIN_MESSAGE_MAP(CSketchApp, CWinApp)
	//{{AFX_MSG_MAP(CSketchApp)
	ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
	//}}AFX_MSG_MAP
	ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
	ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
	ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

/////////////////////////////////////////////////////////////////////////////
// CSketchApp construction

CSketchApp::CSketchApp()
	: m_clrDefaultLine(RGB(0, 0, 0)), m_clrDefaultFill(RGB(255, 255, 255)), m_nDefaultLineWidth(1)
{
}

// The one and only CSketchApp object
CSketchApp theApp;

/////////////////////////////////////////////////////////////////////////////
// CSketchApp initialization

BOOL CSketchApp::InitInstance()
{
	// The profile calls below read and write the registry under this key instead of an INI file.
	SetRegistryKey(_T("Sketchpad"));
	// Loads the recent-file list.
	LoadStdProfileSettings();
	LoadDefaults();

	// Tools are created once and owned by the map, keyed by command id; ExitInstance deletes them.
	m_mapTools.SetAt(ID_TOOL_SELECT, new CSelectTool);
	// The second argument is the kind code that CShapeTool passes to CShape::CreateShape.
	m_mapTools.SetAt(ID_TOOL_LINE, new CShapeTool(ID_TOOL_LINE, 1));
	m_mapTools.SetAt(ID_TOOL_RECT, new CShapeTool(ID_TOOL_RECT, 2));
	m_mapTools.SetAt(ID_TOOL_ELLIPSE, new CShapeTool(ID_TOOL_ELLIPSE, 4));
	m_mapTools.SetAt(ID_TOOL_TEXT, new CShapeTool(ID_TOOL_TEXT, 5));

	CSingleDocTemplate* pDocTemplate = new CSingleDocTemplate(
		IDR_MAINFRAME,
		RUNTIME_CLASS(CSketchDoc),
		RUNTIME_CLASS(CMainFrame),
		RUNTIME_CLASS(CSketchView));
	AddDocTemplate(pDocTemplate);

	EnableShellOpen();
	// Registers the document type so its files can be opened from the shell.
	RegisterShellFileTypes(TRUE);

	CCommandLineInfo cmdInfo;
	ParseCommandLine(cmdInfo);
	// Handles new or open from the command line. A failure ends the application before the main
	// window is shown.
	if (!ProcessShellCommand(cmdInfo))
		return FALSE;

	// ProcessShellCommand created the frame through the document template, so m_pMainWnd is set by
	// this point.
	m_pMainWnd->ShowWindow(SW_SHOW);
	m_pMainWnd->UpdateWindow();
	m_pMainWnd->DragAcceptFiles();
	return TRUE;
}

int CSketchApp::ExitInstance()
{
	// Defaults are written back before the tools are freed and the base class finishes shutdown.
	SaveDefaults();
	POSITION pos = m_mapTools.GetStartPosition();
	while (pos != NULL)
	{
		WORD wID;
		CSketchTool* pTool;
		m_mapTools.GetNextAssoc(pos, wID, pTool);
		delete pTool;
	}
	m_mapTools.RemoveAll();
	return CWinApp::ExitInstance();
}

CSketchTool* CSketchApp::GetTool(UINT nID) const
{
	CSketchTool* pTool = NULL;
	// Lookup leaves pTool NULL when no tool has that id.
	m_mapTools.Lookup((WORD)nID, pTool);
	return pTool;
}

void CSketchApp::LoadDefaults()
{
	// Missing registry values fall back to a black line, a white fill and a width of 1. Colors are
	// stored as plain integers.
	m_clrDefaultLine = GetProfileInt(_T("Defaults"), _T("LineColor"), RGB(0, 0, 0));
	m_clrDefaultFill = GetProfileInt(_T("Defaults"), _T("FillColor"), RGB(255, 255, 255));
	m_nDefaultLineWidth = GetProfileInt(_T("Defaults"), _T("LineWidth"), 1);
}

void CSketchApp::SaveDefaults()
{
	WriteProfileInt(_T("Defaults"), _T("LineColor"), m_clrDefaultLine);
	WriteProfileInt(_T("Defaults"), _T("FillColor"), m_clrDefaultFill);
	WriteProfileInt(_T("Defaults"), _T("LineWidth"), m_nDefaultLineWidth);
}

/////////////////////////////////////////////////////////////////////////////
// CAboutDlg dialog used for App About

class CAboutDlg : public CDialog
{
public:
	CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};

void CSketchApp::OnAppAbout()
{
	CAboutDlg aboutDlg;
	aboutDlg.DoModal();
}
