// Shape.cpp : implementation of the CShape class

#include "StdAfx.h"
#include "Shape.h"
#include "LineShapes.h"
#include "RectShape.h"
#include "EllipseShape.h"
#include "TextShape.h"
#include "Layer.h"
#include "SketchDoc.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

IMPLEMENT_SERIAL(CShape, CSketchObject, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

int CShape::m_nDefaultLineWidth = 1;

// Shape kinds used by CreateShape and the shape tools.
enum { kindLine = 1, kindRect, kindRoundRect, kindEllipse, kindText };

/////////////////////////////////////////////////////////////////////////////
// CShape construction/destruction

CShape::CShape()
	: m_rcBounds(0, 0, 0, 0), m_clrLine(RGB(0, 0, 0)),
	  m_nLineWidth(m_nDefaultLineWidth), m_bSelected(FALSE),
	  m_bDirty(TRUE), m_nMinX(0), m_nMinY(0), m_pLayer(NULL)
{
}

CShape::CShape(const CRect& rect)
	: m_rcBounds(rect), m_clrLine(RGB(0, 0, 0)),
	  m_nLineWidth(m_nDefaultLineWidth), m_bSelected(FALSE),
	  m_bDirty(TRUE), m_nMinX(rect.left), m_nMinY(rect.top), m_pLayer(NULL)
{
	m_rcBounds.NormalizeRect();
}

CShape::~CShape()
{
}

CShape* CShape::CreateShape(UINT nKind, const CRect& rect)
{
	switch (nKind)
	{
	case kindLine:
		// The line runs from the rectangle's top-left to its bottom-right exactly as passed, so a
		// rectangle dragged backwards gives a line in that direction. The caller owns the shape
		// that is returned.
		return new CLineShape(rect.TopLeft(), rect.BottomRight());
	case kindRect:
		return new CRectShape(rect);
	case kindRoundRect:
		return new CRoundRectShape(rect, CSize(16, 16));
	case kindEllipse:
		return new CEllipseShape(rect);
	case kindText:
		return new CTextShape(rect, _T("Text"));
	}
	return NULL;
}

/////////////////////////////////////////////////////////////////////////////
// CShape attributes

void CShape::SetBounds(const CRect& rect)
{
	// Invalidating both before and after the change repaints the old area as well as the new one.
	Invalidate();
	m_rcBounds = rect;
	m_rcBounds.NormalizeRect();
	Invalidate();
	MarkModified();
}

void CShape::SetLineColor(COLORREF clr)
{
	// Setting the same colour again neither repaints nor marks the document modified.
	if (m_clrLine == clr)
		return;
	m_clrLine = clr;
	Invalidate();
	MarkModified();
}

void CShape::SetLineWidth(int nWidth)
{
	ASSERT(nWidth > 0);
	if (m_nLineWidth == nWidth)
		return;
	// A wider line covers more area, so the shape is invalidated both at the old width and at the
	// new one.
	Invalidate();
	m_nLineWidth = nWidth;
	Invalidate();
	MarkModified();
}

void CShape::Select(BOOL bSelect)
{
	// Changing the selection repaints the shape but does not mark it modified.
	if (m_bSelected != bSelect)
	{
		m_bSelected = bSelect;
		Invalidate();
	}
}

int CShape::GetHandleCount() const
{
	return 8;   // corners and middles of the sides
}

CPoint CShape::GetHandle(int nHandle) const
{
	// The handles run clockwise from the top-left corner, alternating between corners and side
	// midpoints; for bounds (0,0,10,20), handle 3 is (10,10). The default case covers handle 7.
	ASSERT(nHandle >= 0 && nHandle < 8);
	const CRect& r = m_rcBounds;
	int xCenter = r.left + r.Width() / 2;
	int yCenter = r.top + r.Height() / 2;
	switch (nHandle)
	{
	case 0: return CPoint(r.left, r.top);
	case 1: return CPoint(xCenter, r.top);
	case 2: return CPoint(r.right, r.top);
	case 3: return CPoint(r.right, yCenter);
	case 4: return CPoint(r.right, r.bottom);
	case 5: return CPoint(xCenter, r.bottom);
	case 6: return CPoint(r.left, r.bottom);
	default: return CPoint(r.left, yCenter);
	}
}

/////////////////////////////////////////////////////////////////////////////
// CShape operations

void CShape::DrawSelection(CDC* pDC, BOOL bActive)
{
	if (!m_bSelected)
		return;
	// The selection frame is a dotted box, navy when active and grey otherwise; the null brush
	// keeps the shape underneath visible.
	CPen pen(PS_DOT, 1, bActive ? RGB(0, 0, 128) : RGB(128, 128, 128));
	CPen* pOldPen = pDC->SelectObject(&pen);
	CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
	pDC->Rectangle(m_rcBounds);
	pDC->SelectObject(pOldBrush);
	pDC->SelectObject(pOldPen);
	if (bActive)
		DrawHandles(pDC, 3);
}

void CShape::DrawHandles(CDC* pDC, int nSize)
{
	int nCount = GetHandleCount();
	for (int i = 0; i < nCount; i++)
	{
		CPoint pt = GetHandle(i);
		CRect rc(pt.x - nSize, pt.y - nSize, pt.x + nSize + 1, pt.y + nSize + 1);
		// DSTINVERT flips the pixels, so drawing the handles a second time removes them; a size of
		// 3 gives a 7-pixel square.
		pDC->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), DSTINVERT);
	}
}

CShape::HitCode CShape::HitTest(CPoint point, int nTolerance) const
{
	// Handles can only be hit while the shape is selected, and they are tested before the body.
	if (m_bSelected)
	{
		int nCount = GetHandleCount();
		for (int i = 0; i < nCount; i++)
		{
			CPoint pt = GetHandle(i);
			if (abs(pt.x - point.x) <= nTolerance && abs(pt.y - point.y) <= nTolerance)
				return hitHandle;
		}
	}
	CRect rc = m_rcBounds;
	// The bounds are grown by the tolerance, so with bounds (0,0,10,10) and a tolerance of 2, the
	// point (11,5) still counts as inside.
	rc.InflateRect(nTolerance, nTolerance);
	return rc.PtInRect(point) ? hitInside : hitNothing;
}

void CShape::Offset(int dx, int dy)
{
	Invalidate();
	m_rcBounds.OffsetRect(dx, dy);
	Invalidate();
	MarkModified();
}

void CShape::Offset(CPoint ptFrom, CPoint ptTo)
{
	Offset(ptTo.x - ptFrom.x, ptTo.y - ptFrom.y);
}

void CShape::Offset(const CSize& size)
{
	Offset(size.cx, size.cy);
}

void CShape::MoveHandleTo(int nHandle, CPoint point)
{
	CRect rc = m_rcBounds;
	// Corner handles move two edges and midpoint handles move one; SetBounds normalizes the box,
	// so dragging past the opposite edge flips it.
	switch (nHandle)
	{
	case 0: rc.left = point.x; rc.top = point.y; break;
	case 1: rc.top = point.y; break;
	case 2: rc.right = point.x; rc.top = point.y; break;
	case 3: rc.right = point.x; break;
	case 4: rc.right = point.x; rc.bottom = point.y; break;
	case 5: rc.bottom = point.y; break;
	case 6: rc.left = point.x; rc.bottom = point.y; break;
	case 7: rc.left = point.x; break;
	}
	SetBounds(rc);
}

void CShape::Invalidate()
{
	// The dirty flag is set even for a shape that has no document; once it has one, its observers
	// are told the shape changed.
	m_bDirty = TRUE;
	if (m_pDocument != NULL)
		m_pDocument->NotifyShapeChanged(this, CSketchObserver::hintChanged);
}

CSketchObject* CShape::Clone() const
{
	CShape* pClone = (CShape*)CSketchObject::Clone();
	// Only the bounds, line colour and width are copied; the clone starts unselected and belongs
	// to no layer.
	pClone->m_rcBounds = m_rcBounds;
	pClone->m_clrLine = m_clrLine;
	pClone->m_nLineWidth = m_nLineWidth;
	return pClone;
}

void CShape::Serialize(CArchive& ar)
{
	CSketchObject::Serialize(ar);
	if (ar.IsStoring())
	{
		// The bounds, a DWORD colour and a WORD width are written in this order, and loading reads
		// them back in the same order.
		ar << m_rcBounds;
		ar << (DWORD)m_clrLine;
		ar << (WORD)m_nLineWidth;
	}
	else
	{
		DWORD dwColor;
		WORD wWidth;
		ar >> m_rcBounds;
		ar >> dwColor;
		ar >> wWidth;
		m_clrLine = (COLORREF)dwColor;
		m_nLineWidth = (int)wWidth;
	}
}

void CShape::PrepareDC(CDC* pDC, CPen& pen) const
{
	// The shape's pen is selected into the DC; callers save the previous pen before this call and
	// restore it before the pen is destroyed.
	pen.CreatePen(PS_SOLID, m_nLineWidth, m_clrLine);
	pDC->SelectObject(&pen);
}

/////////////////////////////////////////////////////////////////////////////
// CShape diagnostics

#ifdef _DEBUG
void CShape::AssertValid() const
{
	CSketchObject::AssertValid();
	ASSERT(m_nLineWidth > 0);
}

void CShape::Dump(CDumpContext& dc) const
{
	CSketchObject::Dump(dc);
	dc << "bounds = " << m_rcBounds << "\n";
}
#endif //_DEBUG
