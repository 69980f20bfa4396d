// RectShape.cpp : implementation of CRectShape and CRoundRectShape

#include "StdAfx.h"
#include "RectShape.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

/////////////////////////////////////////////////////////////////////////////
// CRectShape

IMPLEMENT_SERIAL(CRectShape, CPolygonShape, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

CRectShape::CRectShape()
	: m_bSquare(FALSE)
{
}

CRectShape::CRectShape(const CRect& rect)
	: m_bSquare(FALSE)
{
	// In this constructor the call resolves to CRectShape::SetBounds, so the four corners are set
	// as well.
	SetBounds(rect);
}

void CRectShape::SetBounds(const CRect& rect)
{
	CRect rc = rect;
	// Normalizing first keeps the corners in clockwise order from the top left, which is the order
	// MoveHandleTo relies on.
	rc.NormalizeRect();
	POINT pts[4] = {
		{ rc.left, rc.top }, { rc.right, rc.top },
		{ rc.right, rc.bottom }, { rc.left, rc.bottom }
	};
	SetCorners(pts, 4);
	// The base SetBounds records the box, invalidates the shape and marks it modified.
	CPolygonShape::SetBounds(rc);
}

void CRectShape::Draw(CDC* pDC)
{
	CPen pen;
	CBrush brush;
	CPen* pOldPen = pDC->GetCurrentPen();
	CBrush* pOldBrush = pDC->GetCurrentBrush();
	PrepareFill(pDC, pen, brush);
	// The rectangle is drawn straight from the bounds instead of through the corner polygon.
	pDC->Rectangle(m_rcBounds);
	pDC->SelectObject(pOldBrush);
	pDC->SelectObject(pOldPen);
}

void CRectShape::MoveHandleTo(int nHandle, CPoint point)
{
	// The four corners are handles 0 to 3, clockwise from the top left.
	CRect rc = m_rcBounds;
	// Any other handle number leaves the box unchanged.
	switch (nHandle)
	{
	case 0: rc.left = point.x; rc.top = point.y; break;
	case 1: rc.right = point.x; rc.top = point.y; break;
	case 2: rc.right = point.x; rc.bottom = point.y; break;
	case 3: rc.left = point.x; rc.bottom = point.y; break;
	}
	// In square mode both sides shrink to the shorter one, keeping the direction of the drag and
	// anchoring the left and top edges. Dragging handle 2 of a box at (0,0) to (30,-10) gives a
	// width of 30 and a height of -10, so the side is 10; the box (0,0,10,-10) is then normalized
	// to (0,-10,10,0).
	if (m_bSquare)
	{
		int nSide = min(abs(rc.Width()), abs(rc.Height()));
		rc.right = rc.left + (rc.Width() < 0 ? -nSide : nSide);
		rc.bottom = rc.top + (rc.Height() < 0 ? -nSide : nSide);
	}
	SetBounds(rc);
}

CSketchObject* CRectShape::Clone() const
{
	CRectShape* pClone = (CRectShape*)CPolygonShape::Clone();
	// m_bSquare is not written by Serialize in this file.
	pClone->m_bSquare = m_bSquare;
	return pClone;
}

/////////////////////////////////////////////////////////////////////////////
// CRoundRectShape

IMPLEMENT_SERIAL(CRoundRectShape, CRectShape, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

CRoundRectShape::CRoundRectShape()
	: m_sizeCorner(16, 16)
{
}

CRoundRectShape::CRoundRectShape(const CRect& rect, CSize sizeCorner)
	: CRectShape(rect), m_sizeCorner(sizeCorner)
{
}

void CRoundRectShape::SetCornerSize(CSize size)
{
	m_sizeCorner = size;
	Invalidate();
	MarkModified();
}

void CRoundRectShape::Draw(CDC* pDC)
{
	CPen pen;
	CBrush brush;
	CPen* pOldPen = pDC->GetCurrentPen();
	CBrush* pOldBrush = pDC->GetCurrentBrush();
	PrepareFill(pDC, pen, brush);
	// The corner size gives the width and height of the ellipse used to round each corner.
	pDC->RoundRect(m_rcBounds, CPoint(m_sizeCorner.cx, m_sizeCorner.cy));
	pDC->SelectObject(pOldBrush);
	pDC->SelectObject(pOldPen);
}

double CRoundRectShape::GetArea() const
{
	// The rectangle less the four corners outside the quarter ellipses.
	const double pi = 3.14159265358979;
	// Each corner removes a quarter of a cx-by-cy box less a quarter ellipse, so the four corners
	// together remove cx*cy*(1 - pi/4). A 16x16 corner size removes about 54.9.
	double dCorners = m_sizeCorner.cx * m_sizeCorner.cy * (1 - pi / 4);
	return CRectShape::GetArea() - dCorners;
}

CShape::HitCode CRoundRectShape::HitTest(CPoint point, int nTolerance) const
{
	HitCode code = CRectShape::HitTest(point, nTolerance);
	if (code == hitNothing || code == hitHandle)
		return code;
	CRgn rgn;
	// The region's right and bottom edges are exclusive, so they are extended by one to cover the
	// edges that are drawn.
	rgn.CreateRoundRectRgn(m_rcBounds.left, m_rcBounds.top, m_rcBounds.right + 1,
		m_rcBounds.bottom + 1, m_sizeCorner.cx, m_sizeCorner.cy);
	// A point in the cut-off corners outside the rounded region is a miss.
	return rgn.PtInRegion(point) ? code : hitNothing;
}

CSketchObject* CRoundRectShape::Clone() const
{
	CRoundRectShape* pClone = (CRoundRectShape*)CRectShape::Clone();
	pClone->m_sizeCorner = m_sizeCorner;
	return pClone;
}

void CRoundRectShape::Serialize(CArchive& ar)
{
	CRectShape::Serialize(ar);
	if (ar.IsStoring())
		ar << m_sizeCorner;
	else
		ar >> m_sizeCorner;
}
