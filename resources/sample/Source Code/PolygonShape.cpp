// PolygonShape.cpp : implementation of the CPolygonShape class

#include "StdAfx.h"
#include "PolygonShape.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

IMPLEMENT_SERIAL(CPolygonShape, CClosedShape, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

CPolygonShape::CPolygonShape()
	: m_nFillMode(ALTERNATE)
{
}

CPolygonShape::CPolygonShape(const POINT* pPoints, int nCount)
	: m_nFillMode(ALTERNATE)
{
	// This constructor sets the corners without marking the shape modified.
	SetCorners(pPoints, nCount);
}

CPolygonShape::~CPolygonShape()
{
}

CPoint CPolygonShape::GetCorner(int nIndex) const
{
	return m_arrCorners[nIndex];
}

void CPolygonShape::SetFillMode(int nMode)
{
	ASSERT(nMode == ALTERNATE || nMode == WINDING);
	m_nFillMode = nMode;
	Invalidate();
	MarkModified();
}

void CPolygonShape::AddCorner(CPoint point)
{
	// Adding a corner updates the bounds right away, so the box always covers every corner.
	m_arrCorners.Add(point);
	RecalcBounds();
	MarkModified();
}

void CPolygonShape::SetCorners(const POINT* pPoints, int nCount)
{
	// The existing corners are replaced, not appended to.
	m_arrCorners.SetSize(nCount);
	for (int i = 0; i < nCount; i++)
		m_arrCorners[i] = pPoints[i];
	RecalcBounds();
}

void CPolygonShape::RecalcBounds()
{
	// With no corners, the old bounds are kept.
	if (m_arrCorners.GetSize() == 0)
		return;
	CRect rc(m_arrCorners[0], m_arrCorners[0]);
	for (int i = 1; i < m_arrCorners.GetSize(); i++)
	{
		const CPoint& pt = m_arrCorners[i];
		rc.left = min(rc.left, pt.x);
		rc.top = min(rc.top, pt.y);
		rc.right = max(rc.right, pt.x);
		rc.bottom = max(rc.bottom, pt.y);
	}
	m_rcBounds = rc;
}

void CPolygonShape::Draw(CDC* pDC)
{
	// Fewer than three corners enclose no area, so nothing is drawn.
	if (m_arrCorners.GetSize() < 3)
		return;
	CPen pen;
	CBrush brush;
	CPen* pOldPen = pDC->GetCurrentPen();
	CBrush* pOldBrush = pDC->GetCurrentBrush();
	// The old fill mode, brush and pen are saved first and restored in reverse order after
	// drawing.
	int nOldMode = pDC->SetPolyFillMode(m_nFillMode);
	PrepareFill(pDC, pen, brush);
	pDC->Polygon(m_arrCorners.GetData(), m_arrCorners.GetSize());
	pDC->SetPolyFillMode(nOldMode);
	pDC->SelectObject(pOldBrush);
	pDC->SelectObject(pOldPen);
}

double CPolygonShape::GetArea() const
{
	// Shoelace formula.
	double dArea = 0;
	// The signed areas of the edge pairs are summed around the closed outline, and the sign is
	// dropped so that either winding direction gives a positive area. For the square
	// (0,0),(10,0),(10,10),(0,10) the terms are 0, 100, 100 and 0, so the sum is 200 and the area
	// is 100. An empty polygon gives 0.
	int n = m_arrCorners.GetSize();
	for (int i = 0; i < n; i++)
	{
		const CPoint& a = m_arrCorners[i];
		const CPoint& b = m_arrCorners[(i + 1) % n];
		dArea += (double)a.x * b.y - (double)b.x * a.y;
	}
	return dArea < 0 ? -dArea / 2 : dArea / 2;
}

CShape::HitCode CPolygonShape::HitTest(CPoint point, int nTolerance) const
{
	HitCode code = CShape::HitTest(point, nTolerance);
	// Handle hits and misses outside the bounds are final; only points inside the bounds get the
	// exact region test.
	if (code != hitInside)
		return code;
	CRgn rgn;
	rgn.CreatePolygonRgn((LPPOINT)m_arrCorners.GetData(), m_arrCorners.GetSize(), m_nFillMode);
	// A point inside an unfilled polygon counts as a hit on the outline rather than a hit inside.
	return rgn.PtInRegion(point) ? (m_bFilled ? hitInside : hitOutline) : hitNothing;
}

int CPolygonShape::GetHandleCount() const
{
	return m_arrCorners.GetSize();
}

CPoint CPolygonShape::GetHandle(int nHandle) const
{
	return m_arrCorners[nHandle];
}

void CPolygonShape::MoveHandleTo(int nHandle, CPoint point)
{
	// Invalidating both before and after the move repaints the old area as well as the new one.
	Invalidate();
	m_arrCorners[nHandle] = point;
	RecalcBounds();
	Invalidate();
	MarkModified();
}

void CPolygonShape::Offset(int dx, int dy)
{
	for (int i = 0; i < m_arrCorners.GetSize(); i++)
		m_arrCorners[i].Offset(dx, dy);
	// The base Offset moves the bounds after the corners have been shifted.
	CClosedShape::Offset(dx, dy);
}

CSketchObject* CPolygonShape::Clone() const
{
	CPolygonShape* pClone = (CPolygonShape*)CClosedShape::Clone();
	pClone->m_arrCorners.Copy(m_arrCorners);
	pClone->m_nFillMode = m_nFillMode;
	return pClone;
}

void CPolygonShape::Serialize(CArchive& ar)
{
	CClosedShape::Serialize(ar);
	// The fill mode follows the base data, then the corner array writes itself; loading reads in
	// the same order.
	if (ar.IsStoring())
		ar << (WORD)m_nFillMode;
	else
	{
		WORD wMode;
		ar >> wMode;
		m_nFillMode = wMode;
	}
	m_arrCorners.Serialize(ar);
}
