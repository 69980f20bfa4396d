// EllipseShape.h : interface of the CEllipseShape class

#if !defined(SKETCHPAD_ELLIPSESHAPE_H_INCLUDED_)
#define SKETCHPAD_ELLIPSESHAPE_H_INCLUDED_

#include "ClosedShape.h"

class CEllipseShape : public CClosedShape
{
	DECLARE_SERIAL(CEllipseShape)

protected:
	// The protected default constructor serves the serial creation that DECLARE_SERIAL sets up
	// when a sketch is read back.
	CEllipseShape();
public:
	CEllipseShape(const CRect& rect);

public:
	// Width and height are compared exactly, so bounds of 100 by 101 units do not count as a
	// circle.
	BOOL IsCircle() const { return m_rcBounds.Width() == m_rcBounds.Height(); }
	CPoint GetCenter() const { return m_rcBounds.CenterPoint(); }

	virtual void Draw(CDC* pDC);
	virtual double GetArea() const;
	virtual HitCode HitTest(CPoint point, int nTolerance) const;
	virtual CSketchObject* Clone() const;
};

#endif // !defined(SKETCHPAD_ELLIPSESHAPE_H_INCLUDED_)
