// EllipseShape.cpp : implementation of the CEllipseShape class

#include "StdAfx.h"
#include "EllipseShape.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

IMPLEMENT_SERIAL(CEllipseShape, CClosedShape, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

CEllipseShape::CEllipseShape()
{
}

CEllipseShape::CEllipseShape(const CRect& rect)
	: CClosedShape(rect)
{
}

void CEllipseShape::Draw(CDC* pDC)
{
	CPen pen;
	CBrush brush;
	CPen* pOldPen = pDC->GetCurrentPen();
	CBrush* pOldBrush = pDC->GetCurrentBrush();
	PrepareFill(pDC, pen, brush);
	pDC->Ellipse(m_rcBounds);
	pDC->SelectObject(pOldBrush);
	pDC->SelectObject(pOldPen);
}

double CEllipseShape::GetArea() const
{
	const double pi = 3.14159265358979;
	// Ellipse area is pi times the semi-axes, W/2 times H/2, which is pi·W·H/4. A 100 by 60 box
	// gives about 4712.4.
	return pi * m_rcBounds.Width() * m_rcBounds.Height() / 4;
}

CShape::HitCode CEllipseShape::HitTest(CPoint point, int nTolerance) const
{
	HitCode code = CShape::HitTest(point, nTolerance);
	if (code != hitInside)
		return code;
	// Normalised distance from the centre: 1 on the outline.
	double a = m_rcBounds.Width() / 2.0, b = m_rcBounds.Height() / 2.0;
	// A zero width or height would divide by zero below. Such a shape is all outline, so any point
	// already inside the bounds counts as a hit.
	if (a <= 0 || b <= 0)
		return hitOutline;
	CPoint c = GetCenter();
	// For bounds 100 by 60 with centre (50,30), the point (90,30) gives x = 0.8, y = 0 and d =
	// 0.64.
	double x = (point.x - c.x) / a, y = (point.y - c.y) / b;
	double d = x * x + y * y;
	// The pixel tolerance is scaled by the smaller semi-axis. Tolerance 3 with a = 50 and b = 30
	// gives tol = 0.1, so d between 0.81 and 1.21 counts as the outline.
	double tol = (double)nTolerance / min(a, b);
	if (d > (1 + tol) * (1 + tol))
		return hitNothing;
	// Inside the band the result is hitOutline. Further in it is hitInside only when filled;
	// (90,30) above, with d = 0.64, is hitNothing for an unfilled ellipse.
	if (m_bFilled || d >= (1 - tol) * (1 - tol))
		return d >= (1 - tol) * (1 - tol) ? hitOutline : hitInside;
	return hitNothing;
}

CSketchObject* CEllipseShape::Clone() const
{
	// No fields beyond CClosedShape, so its clone is enough.
	return CClosedShape::Clone();
}
