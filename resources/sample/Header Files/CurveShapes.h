// CurveShapes.h : interface of the curved open shapes
//
// CArcShape     a part of the ellipse inscribed in the bounds
// CBezierShape  a cubic Bezier curve with two control points

#if !defined(SKETCHPAD_CURVESHAPES_H_INCLUDED_)
#define SKETCHPAD_CURVESHAPES_H_INCLUDED_

#include "Shape.h"

class CArcShape : public CShape
{
	DECLARE_SERIAL(CArcShape)

protected:
	CArcShape();
public:
	CArcShape(const CRect& rect, double dStartAngle, double dSweepAngle);

public:
	double GetStartAngle() const { return m_dStart; }
	double GetSweepAngle() const { return m_dSweep; }
	void SetAngles(double dStart, double dSweep);

	virtual void Draw(CDC* pDC);
	virtual HitCode HitTest(CPoint point, int nTolerance) const;
	virtual CSketchObject* Clone() const;
	virtual void Serialize(CArchive& ar);

protected:
	CPoint PointAt(double dAngle) const;
	double m_dStart;                // Degrees, counter-clockwise from 3 o'clock
	double m_dSweep;                // Degrees, positive counter-clockwise
};

class CBezierShape : public CShape
{
	DECLARE_SERIAL(CBezierShape)

protected:
	CBezierShape();
public:
	CBezierShape(CPoint ptStart, CPoint ptControl1,
		CPoint ptControl2, CPoint ptEnd);

public:
	CPoint GetPoint(int nIndex) const { return m_pts[nIndex]; }
	void SetPoint(int nIndex, CPoint point);
	// Splits the curve at t (0..1) into this curve and a new one.
	CBezierShape* Split(double t);

	virtual void Draw(CDC* pDC);
	virtual HitCode HitTest(CPoint point, int nTolerance) const;
	virtual int GetHandleCount() const { return 4; }
	virtual CPoint GetHandle(int nHandle) const { return m_pts[nHandle]; }
	virtual void MoveHandleTo(int nHandle, CPoint point);
	virtual void Offset(int dx, int dy);
	virtual CSketchObject* Clone() const;
	virtual void Serialize(CArchive& ar);

protected:
	void RecalcBounds();
	CPoint m_pts[4];                // Start, two control points, end
	static const int m_nSegments;   // Line segments used for hit testing
};

#endif // !defined(SKETCHPAD_CURVESHAPES_H_INCLUDED_)
