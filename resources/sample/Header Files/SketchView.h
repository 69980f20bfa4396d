// SketchView.h : interface of the CSketchView class
//
// The editing view: shows the document zoomed and scrolled, hands the mouse
// to the current tool and keeps the selection.

#if !defined(SKETCHPAD_SKETCHVIEW_H_INCLUDED_)
#define SKETCHPAD_SKETCHVIEW_H_INCLUDED_

class CSketchDoc;
class CSketchTool;
class CShape;

class CSketchView : public CScrollView
{
protected: // create from serialization only
	CSketchView();
	DECLARE_DYNCREATE(CSketchView)

// Attributes
public:
	CSketchDoc* GetDocument();
	CSketchTool* GetTool() const { return m_pTool; }
	void SetTool(CSketchTool* pTool);
	int GetZoom() const { return m_nZoom; }       // Percent
	void SetZoom(int nPercent);

	// The shapes selected in this view, in selection order.
	CShapeList m_listSelection;

// Operations
public:
	void Select(CShape* pShape, BOOL bAdd = FALSE);
	void Deselect(CShape* pShape);
	void SelectNone();
	BOOL IsSelected(const CShape* pShape) const;

	// Conversions between client (device) and document (logical) points.
	void ClientToDoc(CPoint& point);
	void ClientToDoc(CRect& rect);
	void DocToClient(CPoint& point);
	void DocToClient(CRect& rect);
	void InvalidateShape(CShape* pShape);

// Overrides
	// ClassWizard generated virtual function overrides
	//{{AFX_VIRTUAL(CSketchView)
	public:
	virtual void OnDraw(CDC* pDC);  // overridden to draw this view
	virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
	virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);
	protected:
	virtual void OnInitialUpdate(); // called first time after construct
	virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
	virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
	//}}AFX_VIRTUAL

// Implementation
public:
	virtual ~CSketchView();
#ifdef _DEBUG
	virtual void AssertValid() const;
	virtual void Dump(CDumpContext& dc) const;
#endif

protected:
	void UpdateScrollSizes();
	CSketchTool* m_pTool;           // Current tool, owned by the main frame
	int m_nZoom;
	BOOL m_bGrid;                   // Show the grid
	static CBrush* m_pGridBrush;

// Generated message map functions
protected:
	//{{AFX_MSG(CSketchView)
	afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
	afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
	afx_msg void OnMouseMove(UINT nFlags, CPoint point);
	afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
	afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
	afx_msg BOOL OnEraseBkgnd(CDC* pDC);
	afx_msg void OnEditProperties();
	afx_msg void OnUpdateEditProperties(CCmdUI* pCmdUI);
	afx_msg void OnViewGrid();
	//}}AFX_MSG
	DECLARE_MESSAGE_MAP()
};

#ifndef _DEBUG  // debug version in SketchView.cpp
inline CSketchDoc* CSketchView::GetDocument()
	{ return (CSketchDoc*)m_pDocument; }
#endif

#endif // !defined(SKETCHPAD_SKETCHVIEW_H_INCLUDED_)
