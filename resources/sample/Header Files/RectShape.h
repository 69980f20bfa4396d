// RectShape.h : interface of the rectangle shapes
//
// A rectangle is a polygon with four corners kept at right angles; a
// rounded rectangle adds the size of its corner ellipses. Together with
// CPolygonShape, CClosedShape, CShape and CSketchObject they form the
// deepest chain of the library.

#if !defined(SKETCHPAD_RECTSHAPE_H_INCLUDED_)
#define SKETCHPAD_RECTSHAPE_H_INCLUDED_

#include "PolygonShape.h"

class CRectShape : public CPolygonShape
{
	DECLARE_SERIAL(CRectShape)

protected:
	CRectShape();
public:
	CRectShape(const CRect& rect);

public:
	virtual void SetBounds(const CRect& rect);
	virtual void Draw(CDC* pDC);
	virtual double GetArea() const { return (double)m_rcBounds.Width() * m_rcBounds.Height(); }
	virtual void MoveHandleTo(int nHandle, CPoint point);
	virtual CSketchObject* Clone() const;

	// A square keeps equal sides while a handle is dragged.
	BOOL IsSquare() const { return m_bSquare; }
	void SetSquare(BOOL bSquare = TRUE) { m_bSquare = bSquare; }

protected:
	BOOL m_bSquare;
};

class CRoundRectShape
	: public CRectShape
{
	DECLARE_SERIAL(CRoundRectShape)

protected:
	CRoundRectShape();
public:
	CRoundRectShape(const CRect& rect, CSize sizeCorner);

public:
	CSize GetCornerSize() const { return m_sizeCorner; }
	void SetCornerSize(CSize size);

	virtual void Draw(CDC* pDC);
	virtual double GetArea() const;
	virtual HitCode HitTest(CPoint point, int nTolerance) const;
	virtual CSketchObject* Clone() const;
	virtual void Serialize(CArchive& ar);

protected:
	CSize m_sizeCorner;             // Width and height of the corner ellipses
};

#endif // !defined(SKETCHPAD_RECTSHAPE_H_INCLUDED_)
