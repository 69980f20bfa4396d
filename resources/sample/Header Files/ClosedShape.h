// ClosedShape.h : interface of the CClosedShape class
//
// A closed shape has an inside that can be filled with a brush colour.

#if !defined(SKETCHPAD_CLOSEDSHAPE_H_INCLUDED_)
#define SKETCHPAD_CLOSEDSHAPE_H_INCLUDED_

#include "Shape.h"

class CClosedShape : public CShape
{
	DECLARE_SERIAL(CClosedShape)

protected:
	CClosedShape();
public:
	CClosedShape(const CRect& rect);

// Attributes
public:
	BOOL IsFilled() const { return m_bFilled; }
	void SetFilled(BOOL bFilled);
	COLORREF GetFillColor() const { return m_clrFill; }
	void SetFillColor(COLORREF clr);

	// Area of the inside in square logical units.
	virtual double GetArea() const;

// Overrides
public:
	virtual HitCode HitTest(CPoint point, int nTolerance) const;
	virtual CSketchObject* Clone() const;
	virtual void Serialize(CArchive& ar);

protected:
	// Selects the pen and the brush; the caller restores the old objects.
	void PrepareFill(CDC* pDC, CPen& pen, CBrush& brush) const;

	BOOL m_bFilled;                 // Draw the inside
	COLORREF m_clrFill;             // Brush colour when filled
};

#endif // !defined(SKETCHPAD_CLOSEDSHAPE_H_INCLUDED_)
