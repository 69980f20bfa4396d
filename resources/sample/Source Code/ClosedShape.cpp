// ClosedShape.cpp : implementation of the CClosedShape class

#include "StdAfx.h"
#include "ClosedShape.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

IMPLEMENT_SERIAL(CClosedShape, CShape, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

CClosedShape::CClosedShape()
	: m_bFilled(FALSE), m_clrFill(RGB(255, 255, 255))
{
}

CClosedShape::CClosedShape(const CRect& rect)
	: CShape(rect), m_bFilled(FALSE), m_clrFill(RGB(255, 255, 255))
{
}

void CClosedShape::SetFilled(BOOL bFilled)
{
	// Setting the value it already has returns early, so it neither repaints nor marks the
	// document modified.
	if (m_bFilled == bFilled)
		return;
	m_bFilled = bFilled;
	Invalidate();
	MarkModified();
}

void CClosedShape::SetFillColor(COLORREF clr)
{
	if (m_clrFill == clr)
		return;
	m_clrFill = clr;
	// The fill colour only shows when the shape is filled, so only then is a repaint needed. The
	// colour is still saved, so the document counts as modified either way.
	if (m_bFilled)
		Invalidate();
	MarkModified();
}

double CClosedShape::GetArea() const
{
	return (double)m_rcBounds.Width() * m_rcBounds.Height();
}

CShape::HitCode CClosedShape::HitTest(CPoint point, int nTolerance) const
{
	// The base class decides hits outside the bounds and on handles; only a plain hitInside is
	// refined here.
	HitCode code = CShape::HitTest(point, nTolerance);
	if (code != hitInside)
		return code;
	// An unfilled shape is only hit on its outline.
	if (m_bFilled)
		return hitInside;
	CRect rcInner = m_rcBounds;
	// The inner rectangle shrinks by tolerance plus line width on each side. With bounds
	// (0,0,100,50), tolerance 2 and width 1, inner is (3,3,97,47): (50,25) gives hitNothing and
	// (1,25) gives hitOutline. PtInRect excludes the right and bottom edges, so (97,25) is also on
	// the outline.
	rcInner.DeflateRect(nTolerance + m_nLineWidth, nTolerance + m_nLineWidth);
	return rcInner.PtInRect(point) ? hitNothing : hitOutline;
}

// The caller's pen and brush are selected into the DC, so they must outlive the drawing, and the
// caller restores the old objects. An unfilled shape gets NULL_BRUSH, which leaves its interior
// untouched.
void CClosedShape::PrepareFill(CDC* pDC, CPen& pen, CBrush& brush) const
{
	PrepareDC(pDC, pen);
	if (m_bFilled)
	{
		brush.CreateSolidBrush(m_clrFill);
		pDC->SelectObject(&brush);
	}
	else
		pDC->SelectStockObject(NULL_BRUSH);
}

CSketchObject* CClosedShape::Clone() const
{
	// The cast expects CShape::Clone to return an object of this class; only the fill fields are
	// copied here.
	CClosedShape* pClone = (CClosedShape*)CShape::Clone();
	pClone->m_bFilled = m_bFilled;
	pClone->m_clrFill = m_clrFill;
	return pClone;
}

void CClosedShape::Serialize(CArchive& ar)
{
	CShape::Serialize(ar);
	// The flag is written as one byte and the colour as a DWORD. Loading reads the same widths in
	// the same order, so both branches must change together.
	if (ar.IsStoring())
		ar << (BYTE)m_bFilled << (DWORD)m_clrFill;
	else
	{
		BYTE bFilled;
		DWORD dwFill;
		ar >> bFilled >> dwFill;
		m_bFilled = bFilled;
		m_clrFill = dwFill;
	}
}
