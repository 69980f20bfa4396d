// SketchView.cpp : implementation of the CSketchView class

#include "StdAfx.h"
#include "Sketchpad.h"
#include "SketchDoc.h"
#include "SketchView.h"
#include "Tools.h"
#include "ShapePropsDlg.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

// One grid brush is shared by every view, and OnEraseBkgnd creates it the first time it is needed.
CBrush* CSketchView::m_pGridBrush = NULL;

/////////////////////////////////////////////////////////////////////////////
// CSketchView

IMPLEMENT_DYNCREATE(CSketchView, CScrollView)

BEGIN_MESSAGE_MAP(CSketchView, CScrollView)
	//{{AFX_MSG_MAP(CSketchView)
	ON_WM_LBUTTONDOWN()
	ON_WM_LBUTTONUP()
	ON_WM_MOUSEMOVE()
	ON_WM_LBUTTONDBLCLK()
	ON_WM_SETCURSOR()
	ON_WM_ERASEBKGND()
	ON_COMMAND(ID_EDIT_PROPERTIES, OnEditProperties)
	ON_UPDATE_COMMAND_UI(ID_EDIT_PROPERTIES, OnUpdateEditProperties)
	//}}AFX_MSG_MAP
	ON_COMMAND(ID_FILE_PRINT, CScrollView::OnFilePrint)
	ON_COMMAND(ID_FILE_PRINT_PREVIEW, CScrollView::OnFilePrintPreview)
END_MESSAGE_MAP()

/////////////////////////////////////////////////////////////////////////////
// CSketchView construction/destruction

CSketchView::CSketchView()
	: m_pTool(NULL), m_nZoom(100), m_bGrid(TRUE)
{
}

CSketchView::~CSketchView()
{
}

BOOL CSketchView::PreCreateWindow(CREATESTRUCT& cs)
{
	// WS_CLIPCHILDREN keeps the view's painting off its child windows.
	cs.style |= WS_CLIPCHILDREN;
	return CScrollView::PreCreateWindow(cs);
}

/////////////////////////////////////////////////////////////////////////////
// CSketchView drawing

void CSketchView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
	CScrollView::OnPrepareDC(pDC, pInfo);
	// Logical units are 0.01 mm; the zoom scales the window extent.
	pDC->SetMapMode(MM_ANISOTROPIC);
	CSize sizeDoc = GetDocument()->GetPageSize();
	pDC->SetWindowExt(sizeDoc);
	// Page units become pixels at the current zoom. For a page 21000 units wide at 96 dots per
	// inch and 100 percent, MulDiv(21000, 9600, 254000) gives 794 pixels.
	CSize sizeView(MulDiv(sizeDoc.cx, pDC->GetDeviceCaps(LOGPIXELSX) * m_nZoom, 2540 * 100),
		MulDiv(sizeDoc.cy, pDC->GetDeviceCaps(LOGPIXELSY) * m_nZoom, 2540 * 100));
	pDC->SetViewportExt(sizeView);
}

void CSketchView::OnDraw(CDC* pDC)
{
	CSketchDoc* pDoc = GetDocument();
	ASSERT_VALID(pDoc);
	CRect rcClip;
	pDC->GetClipBox(rcClip);
	pDoc->Draw(pDC, rcClip);
	// Selection marks appear on screen only, never in print or preview output. The second argument
	// tells whether this view has the focus.
	if (!pDC->IsPrinting())
	{
		POSITION pos = m_listSelection.GetHeadPosition();
		while (pos != NULL)
			m_listSelection.GetNext(pos)->DrawSelection(pDC, GetFocus() == this);
	}
}

void CSketchView::OnInitialUpdate()
{
	CScrollView::OnInitialUpdate();
	UpdateScrollSizes();
}

void CSketchView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
	if (pHint != NULL && pHint->IsKindOf(RUNTIME_CLASS(CShape)))
	{
		CShape* pShape = (CShape*)pHint;
		// A removed shape leaves the selection before its area is repainted; other shape hints
		// only repaint the shape.
		if (lHint == CSketchObserver::hintRemoved)
			Deselect(pShape);
		InvalidateShape(pShape);
		return;
	}
	// Hints without a shape fall through to the base class, which invalidates the whole view.
	CScrollView::OnUpdate(pSender, lHint, pHint);
}

void CSketchView::UpdateScrollSizes()
{
	// Uses a screen DC and the same formula as OnPrepareDC, so the scroll range in pixels matches
	// the drawn page size.
	CClientDC dc(NULL);
	CSize sizeDoc = GetDocument()->GetPageSize();
	CSize sizeTotal(MulDiv(sizeDoc.cx, dc.GetDeviceCaps(LOGPIXELSX) * m_nZoom, 2540 * 100),
		MulDiv(sizeDoc.cy, dc.GetDeviceCaps(LOGPIXELSY) * m_nZoom, 2540 * 100));
	SetScrollSizes(MM_TEXT, sizeTotal);
}

BOOL CSketchView::OnPreparePrinting(CPrintInfo* pInfo)
{
	return DoPreparePrinting(pInfo);
}

/////////////////////////////////////////////////////////////////////////////
// CSketchView attributes and selection

#ifdef _DEBUG
CSketchDoc* CSketchView::GetDocument() // non-debug version is inline
{
	ASSERT(m_pDocument->IsKindOf(RUNTIME_CLASS(CSketchDoc)));
	return (CSketchDoc*)m_pDocument;
}
#endif //_DEBUG

void CSketchView::SetTool(CSketchTool* pTool)
{
	// The old tool's OnCancel ends any drag it had in progress before the new tool takes over.
	if (m_pTool != NULL)
		m_pTool->OnCancel();
	m_pTool = pTool;
}

void CSketchView::SetZoom(int nPercent)
{
	// Zoom is clamped to 10 through 800 percent: 900 becomes 800, and 5 becomes 10.
	m_nZoom = max(10, min(nPercent, 800));
	UpdateScrollSizes();
	Invalidate();
}

void CSketchView::Select(CShape* pShape, BOOL bAdd)
{
	// Without bAdd the old selection is cleared first, so Select(NULL) just empties it. A shape
	// that is already selected is not added twice.
	if (!bAdd)
		SelectNone();
	if (pShape == NULL || IsSelected(pShape))
		return;
	m_listSelection.AddTail(pShape);
	pShape->Select(TRUE);
	InvalidateShape(pShape);
}

void CSketchView::Deselect(CShape* pShape)
{
	POSITION pos = m_listSelection.Find(pShape);
	if (pos != NULL)
	{
		m_listSelection.RemoveAt(pos);
		pShape->Select(FALSE);
		InvalidateShape(pShape);
	}
}

void CSketchView::SelectNone()
{
	// Each shape is unflagged and repainted as it leaves the list.
	while (!m_listSelection.IsEmpty())
	{
		CShape* pShape = m_listSelection.RemoveHead();
		pShape->Select(FALSE);
		InvalidateShape(pShape);
	}
}

BOOL CSketchView::IsSelected(const CShape* pShape) const
{
	return m_listSelection.Find((CShape*)pShape) != NULL;
}

void CSketchView::ClientToDoc(CPoint& point)
{
	CClientDC dc(this);
	// OnPrepareDC applies the scroll offset and the zoom mapping, so the conversion matches the
	// one OnDraw uses.
	OnPrepareDC(&dc, NULL);
	dc.DPtoLP(&point);
}

void CSketchView::ClientToDoc(CRect& rect)
{
	CClientDC dc(this);
	OnPrepareDC(&dc, NULL);
	dc.DPtoLP(rect);
}

void CSketchView::DocToClient(CPoint& point)
{
	CClientDC dc(this);
	OnPrepareDC(&dc, NULL);
	dc.LPtoDP(&point);
}

void CSketchView::DocToClient(CRect& rect)
{
	CClientDC dc(this);
	OnPrepareDC(&dc, NULL);
	dc.LPtoDP(rect);
	// The rectangle is normalized so that left is at most right and top is at most bottom before
	// InvalidateRect uses it.
	rect.NormalizeRect();
}

void CSketchView::InvalidateShape(CShape* pShape)
{
	CRect rc = pShape->GetBounds();
	DocToClient(rc);
	// The area grows by the line width plus 4 pixels on each side to cover the stroke and
	// selection marks; a width of 3 adds 7. Passing FALSE leaves the background unerased.
	rc.InflateRect(pShape->GetLineWidth() + 4, pShape->GetLineWidth() + 4);
	InvalidateRect(rc, FALSE);
}

/////////////////////////////////////////////////////////////////////////////
// CSketchView diagnostics

#ifdef _DEBUG
void CSketchView::AssertValid() const
{
	CScrollView::AssertValid();
}

void CSketchView::Dump(CDumpContext& dc) const
{
	CScrollView::Dump(dc);
}
#endif //_DEBUG

/////////////////////////////////////////////////////////////////////////////
// CSketchView message handlers

void CSketchView::OnLButtonDown(UINT nFlags, CPoint point)
{
	if (m_pTool == NULL)
		return;
	// Capture keeps mouse moves and the button release coming to the view when the pointer leaves
	// it during a drag.
	SetCapture();
	ClientToDoc(point);
	m_pTool->OnLButtonDown(this, nFlags, point);
}

void CSketchView::OnLButtonUp(UINT nFlags, CPoint point)
{
	// Capture is released even when there is no tool, so it is never left held.
	if (GetCapture() == this)
		ReleaseCapture();
	if (m_pTool == NULL)
		return;
	// Tools receive document coordinates, not client pixels.
	ClientToDoc(point);
	m_pTool->OnLButtonUp(this, nFlags, point);
}

void CSketchView::OnMouseMove(UINT nFlags, CPoint point)
{
	if (m_pTool == NULL)
		return;
	ClientToDoc(point);
	m_pTool->OnMouseMove(this, nFlags, point);
}

void CSketchView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
	if (m_pTool == NULL)
		return;
	ClientToDoc(point);
	m_pTool->OnLButtonDblClk(this, nFlags, point);
}

BOOL CSketchView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
	// Inside the client area the active tool picks the cursor, and returning TRUE stops the
	// default cursor from being set.
	if (nHitTest == HTCLIENT && m_pTool != NULL)
	{
		::SetCursor(m_pTool->GetCursor());
		return TRUE;
	}
	return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CSketchView::OnEraseBkgnd(CDC* pDC)
{
	if (m_pGridBrush == NULL)
	{
		static const WORD bits[8] = { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F };
		CBitmap bmp;
		// An 8 by 8 one-bit bitmap becomes the repeating pattern of the grid brush.
		bmp.CreateBitmap(8, 8, 1, 1, bits);
		m_pGridBrush = new CBrush(&bmp);
	}
	CRect rc;
	GetClientRect(rc);
	pDC->FillRect(rc, m_bGrid ? m_pGridBrush : CBrush::FromHandle((HBRUSH)GetStockObject(WHITE_BRUSH)));
	// Returning TRUE tells Windows the background has been erased.
	return TRUE;
}

void CSketchView::OnEditProperties()
{
	if (m_listSelection.IsEmpty())
		return;
	CShapePropsDlg dlg(this);
	// The dialog is filled from the first selected shape. On OK every selected shape receives all
	// of its values, the name included; Cancel changes nothing.
	dlg.LoadFrom(m_listSelection.GetHead());
	if (dlg.DoModal() != IDOK)
		return;
	POSITION pos = m_listSelection.GetHeadPosition();
	while (pos != NULL)
		dlg.SaveTo(m_listSelection.GetNext(pos));
}

void CSketchView::OnUpdateEditProperties(CCmdUI* pCmdUI)
{
	pCmdUI->Enable(!m_listSelection.IsEmpty());
}

void CSketchView::OnViewGrid()
{
	m_bGrid = !m_bGrid;
	Invalidate();
}
