// CurveShapes.cpp : implementation of CArcShape and CBezierShape

#include "StdAfx.h"
#include <math.h>
#include "CurveShapes.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

static const double kPi = 3.14159265358979;

/////////////////////////////////////////////////////////////////////////////
// CArcShape

IMPLEMENT_SERIAL(CArcShape, CShape, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

CArcShape::CArcShape()
	: m_dStart(0), m_dSweep(90)
{
}

// Angles are in degrees, counted from the positive x axis. A positive sweep runs counter-clockwise
// on screen and a negative one clockwise.
CArcShape::CArcShape(const CRect& rect, double dStartAngle, double dSweepAngle)
	: CShape(rect), m_dStart(dStartAngle), m_dSweep(dSweepAngle)
{
}

void CArcShape::SetAngles(double dStart, double dSweep)
{
	m_dStart = dStart;
	m_dSweep = dSweep;
	// The bounds do not change here, so one invalidate covers both the old and the new arc.
	Invalidate();
	MarkModified();
}

// Returns the point at dAngle on the ellipse inscribed in the bounds. The sine is subtracted
// because device y grows downward. Bounds (0,0,100,60) at 90 degrees: centre (50,30), cos is near
// 0 and sin is 1, giving (50,0), the top.
CPoint CArcShape::PointAt(double dAngle) const
{
	double rad = dAngle * kPi / 180;
	CPoint c = m_rcBounds.CenterPoint();
	return CPoint(c.x + (int)(m_rcBounds.Width() / 2.0 * cos(rad)),
		c.y - (int)(m_rcBounds.Height() / 2.0 * sin(rad)));
}

void CArcShape::Draw(CDC* pDC)
{
	CPen pen;
	CPen* pOldPen = pDC->GetCurrentPen();
	PrepareDC(pDC, pen);
	// Arc always draws from the start point to the end point in the current direction, so a
	// negative sweep needs clockwise. The old direction is put back afterwards.
	int nOldDir = pDC->SetArcDirection(m_dSweep >= 0 ? AD_COUNTERCLOCKWISE : AD_CLOCKWISE);
	// GDI uses the start and end points only as rays from the centre. When they coincide, for
	// example with a sweep of 360, it draws the full ellipse.
	pDC->Arc(m_rcBounds, PointAt(m_dStart), PointAt(m_dStart + m_dSweep));
	pDC->SetArcDirection(nOldDir);
	pDC->SelectObject(pOldPen);
}

CShape::HitCode CArcShape::HitTest(CPoint point, int nTolerance) const
{
	HitCode code = CShape::HitTest(point, nTolerance);
	if (code != hitInside)
		return code;
	// Samples nSteps + 1 = 33 points from the start to the end of the arc; a sweep of 90 gives one
	// sample every 2.8125 degrees. The point hits when it lies within the tolerance square of any
	// sample.
	int nSteps = 32;
	for (int i = 0; i <= nSteps; i++)
	{
		CPoint pt = PointAt(m_dStart + m_dSweep * i / nSteps);
		if (abs(pt.x - point.x) <= nTolerance && abs(pt.y - point.y) <= nTolerance)
			return hitOutline;
	}
	return hitNothing;
}

CSketchObject* CArcShape::Clone() const
{
	CArcShape* pClone = (CArcShape*)CShape::Clone();
	pClone->m_dStart = m_dStart;
	pClone->m_dSweep = m_dSweep;
	return pClone;
}

void CArcShape::Serialize(CArchive& ar)
{
	CShape::Serialize(ar);
	if (ar.IsStoring())
		ar << m_dStart << m_dSweep;
	else
		ar >> m_dStart >> m_dSweep;
}

/////////////////////////////////////////////////////////////////////////////
// CBezierShape

IMPLEMENT_SERIAL(CBezierShape, CShape, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

const int CBezierShape::m_nSegments = 24;

CBezierShape::CBezierShape()
{
}

// The bounds come from the four control points. The curve lies inside their convex hull, so their
// bounding box encloses it.
CBezierShape::CBezierShape(CPoint ptStart, CPoint ptControl1,
	CPoint ptControl2, CPoint ptEnd)
{
	m_pts[0] = ptStart;
	m_pts[1] = ptControl1;
	m_pts[2] = ptControl2;
	m_pts[3] = ptEnd;
	RecalcBounds();
}

void CBezierShape::RecalcBounds()
{
	CRect rc(m_pts[0], m_pts[0]);
	for (int i = 1; i < 4; i++)
	{
		rc.left = min(rc.left, m_pts[i].x);
		rc.top = min(rc.top, m_pts[i].y);
		rc.right = max(rc.right, m_pts[i].x);
		rc.bottom = max(rc.bottom, m_pts[i].y);
	}
	m_rcBounds = rc;
}

void CBezierShape::SetPoint(int nIndex, CPoint point)
{
	ASSERT(nIndex >= 0 && nIndex < 4);
	// Invalidates both before and after the change, so the old area is repainted even when moving
	// a point shrinks the bounds.
	Invalidate();
	m_pts[nIndex] = point;
	RecalcBounds();
	Invalidate();
	MarkModified();
}

// De Casteljau: the curve is split at t into two curves of the same shape.
CBezierShape* CBezierShape::Split(double t)
{
	// Each step interpolates linearly at t and truncates to int. For t = 0.5 and points
	// (0,0),(0,100),(100,100),(100,0): p01=(0,50), p12=(50,100), p23=(100,50), p012=(25,75),
	// p123=(75,75), pMid=(50,75).
	CPoint p01((int)(m_pts[0].x + (m_pts[1].x - m_pts[0].x) * t), (int)(m_pts[0].y + (m_pts[1].y - m_pts[0].y) * t));
	CPoint p12((int)(m_pts[1].x + (m_pts[2].x - m_pts[1].x) * t), (int)(m_pts[1].y + (m_pts[2].y - m_pts[1].y) * t));
	CPoint p23((int)(m_pts[2].x + (m_pts[3].x - m_pts[2].x) * t), (int)(m_pts[2].y + (m_pts[3].y - m_pts[2].y) * t));
	CPoint p012((int)(p01.x + (p12.x - p01.x) * t), (int)(p01.y + (p12.y - p01.y) * t));
	CPoint p123((int)(p12.x + (p23.x - p12.x) * t), (int)(p12.y + (p23.y - p12.y) * t));
	CPoint pMid((int)(p012.x + (p123.x - p012.x) * t), (int)(p012.y + (p123.y - p012.y) * t));
	// The second half is built before m_pts is overwritten, because it needs the old end point.
	// The caller gets the returned shape.
	CBezierShape* pSecond = new CBezierShape(pMid, p123, p23, m_pts[3]);
	m_pts[1] = p01;
	m_pts[2] = p012;
	m_pts[3] = pMid;
	// This shape keeps the first half, from the old start to pMid, so its bounds are recomputed.
	RecalcBounds();
	MarkModified();
	return pSecond;
}

void CBezierShape::Draw(CDC* pDC)
{
	CPen pen;
	CPen* pOldPen = pDC->GetCurrentPen();
	PrepareDC(pDC, pen);
	// Four points make one cubic segment: start, two control points and end.
	pDC->PolyBezier(m_pts, 4);
	pDC->SelectObject(pOldPen);
}

CShape::HitCode CBezierShape::HitTest(CPoint point, int nTolerance) const
{
	HitCode code = CShape::HitTest(point, nTolerance);
	if (code != hitInside)
		return code;
	// Evaluates the curve in Bernstein form at m_nSegments + 1 values of t, from 0 to 1. At t =
	// 0.5 the point is (p0 + 3p1 + 3p2 + p3) / 8.
	for (int i = 0; i <= m_nSegments; i++)
	{
		double t = (double)i / m_nSegments, u = 1 - t;
		double x = u * u * u * m_pts[0].x + 3 * u * u * t * m_pts[1].x + 3 * u * t * t * m_pts[2].x + t * t * t * m_pts[3].x;
		double y = u * u * u * m_pts[0].y + 3 * u * u * t * m_pts[1].y + 3 * u * t * t * m_pts[2].y + t * t * t * m_pts[3].y;
		if (fabs(x - point.x) <= nTolerance && fabs(y - point.y) <= nTolerance)
			return hitOutline;
	}
	return hitNothing;
}

void CBezierShape::MoveHandleTo(int nHandle, CPoint point)
{
	// A handle number is an index into the four points, so it must be 0 to 3; SetPoint asserts
	// this.
	SetPoint(nHandle, point);
}

void CBezierShape::Offset(int dx, int dy)
{
	// The control points move first, and then the base class is offset as well.
	for (int i = 0; i < 4; i++)
		m_pts[i].Offset(dx, dy);
	CShape::Offset(dx, dy);
}

CSketchObject* CBezierShape::Clone() const
{
	CBezierShape* pClone = (CBezierShape*)CShape::Clone();
	for (int i = 0; i < 4; i++)
		pClone->m_pts[i] = m_pts[i];
	return pClone;
}

void CBezierShape::Serialize(CArchive& ar)
{
	CShape::Serialize(ar);
	for (int i = 0; i < 4; i++)
	{
		if (ar.IsStoring())
			ar << m_pts[i];
		else
			ar >> m_pts[i];
	}
}
