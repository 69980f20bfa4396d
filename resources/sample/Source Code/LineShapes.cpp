// LineShapes.cpp : implementation of CLineShape, CArrowShape and CPolylineShape

#include "StdAfx.h"
#include <math.h>
#include "LineShapes.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

// Distance from a point to the segment from a to b.
static double DistanceToSegment(CPoint pt, CPoint a, CPoint b)
{
	// Projects pt onto the line through a and b as the fraction t along the segment, clamps t to
	// 0..1 so the nearest point stays on the segment, then measures to that nearest point. For
	// example, with a=(0,0), b=(10,0) and pt=(15,4), t is 1.5 and is clamped to 1, giving the
	// point (10,0) and a distance of sqrt(25+16), about 6.4.
	double dx = b.x - a.x, dy = b.y - a.y;
	double len2 = dx * dx + dy * dy;
	// A zero-length segment has len2 of 0, so t is forced to 0 instead of dividing by zero, and
	// the result is the plain distance from pt to a.
	double t = len2 == 0 ? 0 : ((pt.x - a.x) * dx + (pt.y - a.y) * dy) / len2;
	if (t < 0) t = 0;
	if (t > 1) t = 1;
	double x = a.x + t * dx - pt.x, y = a.y + t * dy - pt.y;
	return sqrt(x * x + y * y);
}

/////////////////////////////////////////////////////////////////////////////
// CLineShape

IMPLEMENT_SERIAL(CLineShape, CShape, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

CLineShape::CLineShape()
{
}

// The base bounds are built from the two endpoints in any order, while the endpoints themselves
// are kept as given, so m_ptFrom may lie below or to the right of m_ptTo.
CLineShape::CLineShape(CPoint ptFrom, CPoint ptTo)
	: CShape(CRect(ptFrom, ptTo)), m_ptFrom(ptFrom), m_ptTo(ptTo)
{
}

double CLineShape::GetLength() const
{
	double dx = m_ptTo.x - m_ptFrom.x, dy = m_ptTo.y - m_ptFrom.y;
	return sqrt(dx * dx + dy * dy);
}

void CLineShape::Draw(CDC* pDC)
{
	CPen pen;
	// The current pen is saved before PrepareDC selects the shape's own pen, and it is put back
	// before the local pen is destroyed at the end of the method.
	CPen* pOldPen = pDC->GetCurrentPen();
	PrepareDC(pDC, pen);
	pDC->MoveTo(m_ptFrom);
	pDC->LineTo(m_ptTo);
	pDC->SelectObject(pOldPen);
}

CShape::HitCode CLineShape::HitTest(CPoint point, int nTolerance) const
{
	// The base test returns a handle hit, or misses when the point is outside the bounds grown by
	// the tolerance; only points inside that box go on to the exact segment test.
	HitCode code = CShape::HitTest(point, nTolerance);
	if (code == hitHandle || code == hitNothing)
		return code;
	// Half the line width is added to the tolerance using integer division, so a 3-pixel line with
	// a tolerance of 2 accepts points up to 3 units from the segment.
	return DistanceToSegment(point, m_ptFrom, m_ptTo) <= nTolerance + m_nLineWidth / 2
		? hitOutline : hitNothing;
}

CPoint CLineShape::GetHandle(int nHandle) const
{
	// Handle 0 is the start point and any other index returns the end point.
	return nHandle == 0 ? m_ptFrom : m_ptTo;
}

void CLineShape::MoveHandleTo(int nHandle, CPoint point)
{
	if (nHandle == 0)
		m_ptFrom = point;
	else
		m_ptTo = point;
	// SetBounds normalizes the box built from the two endpoints, then invalidates and marks the
	// shape modified.
	SetBounds(CRect(m_ptFrom, m_ptTo));
}

void CLineShape::Offset(int dx, int dy)
{
	m_ptFrom.Offset(dx, dy);
	m_ptTo.Offset(dx, dy);
	// The base Offset moves the bounds and does the invalidation, so the endpoints are shifted
	// first and the box stays in step with them.
	CShape::Offset(dx, dy);
}

CSketchObject* CLineShape::Clone() const
{
	// The base Clone copies the bounds, line colour and width; the cast assumes it returns an
	// object of this class.
	CLineShape* pClone = (CLineShape*)CShape::Clone();
	pClone->m_ptFrom = m_ptFrom;
	pClone->m_ptTo = m_ptTo;
	return pClone;
}

void CLineShape::Serialize(CArchive& ar)
{
	// The endpoints follow the base fields in the archive, so loading has to read them in this
	// same order.
	CShape::Serialize(ar);
	if (ar.IsStoring())
		ar << m_ptFrom << m_ptTo;
	else
		ar >> m_ptFrom >> m_ptTo;
}

/////////////////////////////////////////////////////////////////////////////
// CArrowShape

IMPLEMENT_SERIAL(CArrowShape, CLineShape, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

CArrowShape::CArrowShape()
	: m_nHeads(headEnd), m_nHeadLength(12), m_nHeadWidth(8)
{
}

CArrowShape::CArrowShape(CPoint ptFrom, CPoint ptTo, UINT nHeads)
	: CLineShape(ptFrom, ptTo), m_nHeads(nHeads), m_nHeadLength(12), m_nHeadWidth(8)
{
}

void CArrowShape::SetHeads(UINT nHeads)
{
	// m_nHeads is a set of bit flags, checked one bit at a time in Draw; the assert limits the
	// value to the range from headStart to headBoth.
	ASSERT(nHeads >= headStart && nHeads <= headBoth);
	m_nHeads = nHeads;
	Invalidate();
	MarkModified();
}

void CArrowShape::SetHeadSize(int nLength, int nWidth)
{
	m_nHeadLength = nLength;
	m_nHeadWidth = nWidth;
	Invalidate();
	MarkModified();
}

void CArrowShape::Draw(CDC* pDC)
{
	CLineShape::Draw(pDC);
	// A start head has its tip on m_ptFrom and points back from m_ptTo; an end head is the mirror
	// case.
	if (m_nHeads & headStart)
		DrawHead(pDC, m_ptFrom, m_ptTo);
	if (m_nHeads & headEnd)
		DrawHead(pDC, m_ptTo, m_ptFrom);
}

void CArrowShape::DrawHead(CDC* pDC, CPoint ptTip, CPoint ptBase) const
{
	// The tip-to-base direction is reduced to a unit vector, so the head keeps its size whatever
	// the length of the line.
	double dx = ptBase.x - ptTip.x, dy = ptBase.y - ptTip.y;
	double len = sqrt(dx * dx + dy * dy);
	// A zero-length line has no direction, so no head is drawn.
	if (len == 0)
		return;
	dx /= len;
	dy /= len;
	POINT pts[3];
	pts[0] = ptTip;
	// The two back corners lie m_nHeadLength along the line from the tip and half the width to
	// each side. With the tip at (0,0), the base at (100,0), a length of 12 and a width of 8, they
	// come out at (12,4) and (12,-4).
	pts[1].x = (int)(ptTip.x + dx * m_nHeadLength - dy * m_nHeadWidth / 2);
	pts[1].y = (int)(ptTip.y + dy * m_nHeadLength + dx * m_nHeadWidth / 2);
	pts[2].x = (int)(ptTip.x + dx * m_nHeadLength + dy * m_nHeadWidth / 2);
	pts[2].y = (int)(ptTip.y + dy * m_nHeadLength - dx * m_nHeadWidth / 2);
	// The head is filled with the line colour; its outline uses whatever pen the DC holds, which
	// is the pen CLineShape::Draw restored.
	CBrush brush(m_clrLine);
	CBrush* pOldBrush = pDC->SelectObject(&brush);
	pDC->Polygon(pts, 3);
	pDC->SelectObject(pOldBrush);
}

CSketchObject* CArrowShape::Clone() const
{
	CArrowShape* pClone = (CArrowShape*)CLineShape::Clone();
	pClone->m_nHeads = m_nHeads;
	pClone->m_nHeadLength = m_nHeadLength;
	pClone->m_nHeadWidth = m_nHeadWidth;
	return pClone;
}

void CArrowShape::Serialize(CArchive& ar)
{
	CLineShape::Serialize(ar);
	// The head settings are written as 16-bit WORDs and widened back to UINT and int on load.
	if (ar.IsStoring())
		ar << (WORD)m_nHeads << (WORD)m_nHeadLength << (WORD)m_nHeadWidth;
	else
	{
		WORD wHeads, wLength, wWidth;
		ar >> wHeads >> wLength >> wWidth;
		m_nHeads = wHeads;
		m_nHeadLength = wLength;
		m_nHeadWidth = wWidth;
	}
}

/////////////////////////////////////////////////////////////////////////////
// CPolylineShape

IMPLEMENT_SERIAL(CPolylineShape, CShape, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

CPolylineShape::CPolylineShape()
	: m_pPoints(NULL), m_nPoints(0), m_nAllocated(0)
{
}

// GrowTo runs before the copy so that the buffer holds at least nCount points.
CPolylineShape::CPolylineShape(const POINT* pPoints, int nCount)
	: m_pPoints(NULL), m_nPoints(0), m_nAllocated(0)
{
	GrowTo(nCount);
	memcpy(m_pPoints, pPoints, nCount * sizeof(POINT));
	m_nPoints = nCount;
	RecalcBounds();
}

CPolylineShape::~CPolylineShape()
{
	delete[] m_pPoints;
}

// m_nAllocated is the capacity of m_pPoints, and m_nPoints never exceeds it; a request that
// already fits changes nothing.
void CPolylineShape::GrowTo(int nCount)
{
	if (nCount <= m_nAllocated)
		return;
	// The capacity at least doubles plus 4, so growing one point at a time from empty gives 4,
	// then 12, then 28.
	int nNew = max(nCount, m_nAllocated * 2 + 4);
	POINT* pNew = new POINT[nNew];
	// Only the m_nPoints points in use are carried over into the new buffer.
	if (m_nPoints > 0)
		memcpy(pNew, m_pPoints, m_nPoints * sizeof(POINT));
	delete[] m_pPoints;
	m_pPoints = pNew;
	m_nAllocated = nNew;
}

void CPolylineShape::AddPoint(CPoint point)
{
	AddPoint(point, m_nPoints);
}

void CPolylineShape::AddPoint(CPoint point, int nIndex)
{
	ASSERT(nIndex >= 0 && nIndex <= m_nPoints);
	GrowTo(m_nPoints + 1);
	// memmove is used because the source and destination overlap; inserting X at index 1 of
	// [A,B,C] moves B and C up one slot to give [A,X,B,C].
	memmove(m_pPoints + nIndex + 1, m_pPoints + nIndex, (m_nPoints - nIndex) * sizeof(POINT));
	m_pPoints[nIndex] = point;
	m_nPoints++;
	RecalcBounds();
	MarkModified();
}

void CPolylineShape::RemovePoint(int nIndex)
{
	ASSERT(nIndex >= 0 && nIndex < m_nPoints);
	// The tail moves down one slot over the removed point, and the capacity stays as it is.
	memmove(m_pPoints + nIndex, m_pPoints + nIndex + 1, (m_nPoints - nIndex - 1) * sizeof(POINT));
	m_nPoints--;
	RecalcBounds();
	MarkModified();
}

// Bounds are the smallest box around all the points; with no points, m_rcBounds is left unchanged.
// The box is written directly, without Invalidate or MarkModified.
void CPolylineShape::RecalcBounds()
{
	if (m_nPoints == 0)
		return;
	CRect rc(m_pPoints[0], m_pPoints[0]);
	for (int i = 1; i < m_nPoints; i++)
	{
		rc.left = min(rc.left, m_pPoints[i].x);
		rc.top = min(rc.top, m_pPoints[i].y);
		rc.right = max(rc.right, m_pPoints[i].x);
		rc.bottom = max(rc.bottom, m_pPoints[i].y);
	}
	m_rcBounds = rc;
}

void CPolylineShape::Draw(CDC* pDC)
{
	// Fewer than two points make no segment, so nothing is drawn.
	if (m_nPoints < 2)
		return;
	CPen pen;
	CPen* pOldPen = pDC->GetCurrentPen();
	PrepareDC(pDC, pen);
	pDC->Polyline(m_pPoints, m_nPoints);
	pDC->SelectObject(pOldPen);
}

CShape::HitCode CPolylineShape::HitTest(CPoint point, int nTolerance) const
{
	HitCode code = CShape::HitTest(point, nTolerance);
	if (code == hitHandle || code == hitNothing)
		return code;
	// Each pair of neighbouring points is tested as one segment, and the first one within the
	// tolerance counts as a hit on the outline.
	for (int i = 1; i < m_nPoints; i++)
		if (DistanceToSegment(point, m_pPoints[i - 1], m_pPoints[i]) <= nTolerance)
			return hitOutline;
	return hitNothing;
}

int CPolylineShape::GetHandleCount() const
{
	// Each vertex is its own handle.
	return m_nPoints;
}

CPoint CPolylineShape::GetHandle(int nHandle) const
{
	ASSERT(nHandle >= 0 && nHandle < m_nPoints);
	return m_pPoints[nHandle];
}

void CPolylineShape::MoveHandleTo(int nHandle, CPoint point)
{
	// Invalidating both before and after the move repaints the old area as well as the new one.
	Invalidate();
	m_pPoints[nHandle] = point;
	RecalcBounds();
	Invalidate();
	MarkModified();
}

void CPolylineShape::Offset(int dx, int dy)
{
	for (int i = 0; i < m_nPoints; i++)
	{
		m_pPoints[i].x += dx;
		m_pPoints[i].y += dy;
	}
	CShape::Offset(dx, dy);
}

CSketchObject* CPolylineShape::Clone() const
{
	CPolylineShape* pClone = (CPolylineShape*)CShape::Clone();
	// GrowTo gives the clone room for all the points before they are copied into it.
	pClone->GrowTo(m_nPoints);
	memcpy(pClone->m_pPoints, m_pPoints, m_nPoints * sizeof(POINT));
	pClone->m_nPoints = m_nPoints;
	return pClone;
}

void CPolylineShape::Serialize(CArchive& ar)
{
	CShape::Serialize(ar);
	if (ar.IsStoring())
	{
		// The count is written first as a DWORD so that loading knows how many points follow.
		ar << (DWORD)m_nPoints;
		for (int i = 0; i < m_nPoints; i++)
			ar << m_pPoints[i];
	}
	else
	{
		DWORD dwCount;
		ar >> dwCount;
		// The bounds come back through CShape::Serialize, so the loaded points do not pass through
		// RecalcBounds.
		GrowTo((int)dwCount);
		for (int i = 0; i < (int)dwCount; i++)
			ar >> m_pPoints[i];
		m_nPoints = (int)dwCount;
	}
}
