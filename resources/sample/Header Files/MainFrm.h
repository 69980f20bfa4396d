// MainFrm.h : interface of the CMainFrame class
//
// The main window: menu, tool bar, status bar, the tool box and the
// floating colour palette.

#if !defined(SKETCHPAD_MAINFRM_H_INCLUDED_)
#define SKETCHPAD_MAINFRM_H_INCLUDED_

#include "Palette.h"

class CMainFrame : public CFrameWnd
{
protected: // create from serialization only
	CMainFrame();
	DECLARE_DYNCREATE(CMainFrame)

// Attributes
public:
	CPaletteWnd* GetPaletteWnd() { return &m_wndPalette; }

// Operations
public:
	// Shows a text in the first pane of the status bar.
	void SetStatusText(LPCTSTR lpszText);
	void ShowPalette(BOOL bShow = TRUE);

// Overrides
	// ClassWizard generated virtual function overrides
	//{{AFX_VIRTUAL(CMainFrame)
	virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
	//}}AFX_VIRTUAL

// Implementation
public:
	virtual ~CMainFrame();
#ifdef _DEBUG
	virtual void AssertValid() const;
	virtual void Dump(CDumpContext& dc) const;
#endif

protected:  // control bar embedded members
	CStatusBar  m_wndStatusBar;
	CToolBar    m_wndToolBar;
	CToolBar    m_wndToolBox;     // Drawing tools
	CPaletteWnd m_wndPalette;

// Generated message map functions
protected:
	//{{AFX_MSG(CMainFrame)
	afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
	afx_msg void OnViewPalette();
	afx_msg void OnUpdateViewPalette(CCmdUI* pCmdUI);
	afx_msg void OnToolSelect(UINT nID);
	afx_msg void OnUpdateTool(CCmdUI* pCmdUI);
	//}}AFX_MSG
	DECLARE_MESSAGE_MAP()
};

#endif // !defined(SKETCHPAD_MAINFRM_H_INCLUDED_)
