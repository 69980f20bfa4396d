// MainFrm.cpp : implementation of the CMainFrame class

#include "StdAfx.h"
#include "Sketchpad.h"
#include "MainFrm.h"
#include "SketchView.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

/////////////////////////////////////////////////////////////////////////////
// CMainFrame

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
	//{{AFX_MSG_MAP(CMainFrame)
	ON_WM_CREATE()
	ON_COMMAND(ID_VIEW_PALETTE, OnViewPalette)
	ON_UPDATE_COMMAND_UI(ID_VIEW_PALETTE, OnUpdateViewPalette)
	//}}AFX_MSG_MAP
	ON_COMMAND_RANGE(ID_TOOL_SELECT, ID_TOOL_TEXT, OnToolSelect)
	ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_SELECT, ID_TOOL_TEXT, OnUpdateTool)
END_MESSAGE_MAP()

static UINT indicators[] =
{
	ID_SEPARATOR,           // status line indicator
	ID_INDICATOR_CAPS,
	ID_INDICATOR_NUM,
};

/////////////////////////////////////////////////////////////////////////////
// CMainFrame construction/destruction

CMainFrame::CMainFrame()
{
}

CMainFrame::~CMainFrame()
{
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
	// A return of -1 from OnCreate makes the framework abandon creating the frame, and each
	// failure below does the same.
	if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
		return -1;

	// The toolbar window has to be created before LoadToolBar can fill it with buttons from the
	// IDR_MAINFRAME resource.
	if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS) ||
		!m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
	{
		TRACE0("Failed to create toolbar\n");
		return -1;
	}
	// The status bar panes come from the indicators table, and pane 0, the separator, is the one
	// that SetStatusText writes to.
	if (!m_wndStatusBar.Create(this) ||
		!m_wndStatusBar.SetIndicators(indicators, sizeof(indicators) / sizeof(UINT)))
	{
		TRACE0("Failed to create status bar\n");
		return -1;
	}
	// The palette is a child window with the ID ID_VIEW_PALETTE, the same ID as the command that
	// toggles it.
	if (!m_wndPalette.Create(this, CRect(0, 0, 200, 60), ID_VIEW_PALETTE))
	{
		TRACE0("Failed to create palette window\n");
		return -1;
	}
	// Docking has to be enabled on both the bar and the frame before DockControlBar can attach the
	// toolbar.
	m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
	EnableDocking(CBRS_ALIGN_ANY);
	DockControlBar(&m_wndToolBar);
	return 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
	if (!CFrameWnd::PreCreateWindow(cs))
		return FALSE;
	// Clearing FWS_ADDTOTITLE stops the framework from adding the document name to the frame
	// caption.
	cs.style &= ~FWS_ADDTOTITLE;
	return TRUE;
}

void CMainFrame::SetStatusText(LPCTSTR lpszText)
{
	m_wndStatusBar.SetPaneText(0, lpszText);
}

void CMainFrame::ShowPalette(BOOL bShow)
{
	m_wndPalette.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
	// RecalcLayout places the frame's bars and view again after the palette is shown or hidden.
	RecalcLayout();
}

/////////////////////////////////////////////////////////////////////////////
// CMainFrame diagnostics

#ifdef _DEBUG
void CMainFrame::AssertValid() const
{
	CFrameWnd::AssertValid();
}

void CMainFrame::Dump(CDumpContext& dc) const
{
	CFrameWnd::Dump(dc);
}
#endif //_DEBUG

/////////////////////////////////////////////////////////////////////////////
// CMainFrame message handlers

void CMainFrame::OnViewPalette()
{
	// Showing or hiding follows the palette's current visibility, so the command toggles it.
	ShowPalette(!m_wndPalette.IsWindowVisible());
}

void CMainFrame::OnUpdateViewPalette(CCmdUI* pCmdUI)
{
	pCmdUI->SetCheck(m_wndPalette.IsWindowVisible());
}

void CMainFrame::OnToolSelect(UINT nID)
{
	// One handler serves every tool command from ID_TOOL_SELECT to ID_TOOL_TEXT, and the command
	// ID is mapped to a tool through theApp. The cast assumes the active view is a CSketchView.
	CSketchView* pView = (CSketchView*)GetActiveView();
	if (pView != NULL)
		pView->SetTool(theApp.GetTool(nID));
}

void CMainFrame::OnUpdateTool(CCmdUI* pCmdUI)
{
	CSketchView* pView = (CSketchView*)GetActiveView();
	// Only the button whose tool matches the view's current tool shows as checked, and none is
	// checked when no view is active.
	pCmdUI->SetRadio(pView != NULL && pView->GetTool() == theApp.GetTool(pCmdUI->m_nID));
}
