// PolygonShape.h : interface of the CPolygonShape class

#if !defined(SKETCHPAD_POLYGONSHAPE_H_INCLUDED_)
#define SKETCHPAD_POLYGONSHAPE_H_INCLUDED_

#include "ClosedShape.h"

class CPolygonShape : public CClosedShape
{
	DECLARE_SERIAL(CPolygonShape)

protected:
	CPolygonShape();
public:
	CPolygonShape(const POINT* pPoints, int nCount);
	virtual ~CPolygonShape();

// Attributes
public:
	int GetCornerCount() const { return m_arrCorners.GetSize(); }
	CPoint GetCorner(int nIndex) const;
	// Winding or alternate filling, as for CDC::SetPolyFillMode.
	int GetFillMode() const { return m_nFillMode; }
	void SetFillMode(int nMode);

// Operations
public:
	void AddCorner(CPoint point);
	void SetCorners(const POINT* pPoints, int nCount);

	virtual void Draw(CDC* pDC);
	virtual double GetArea() const;
	virtual HitCode HitTest(CPoint point, int nTolerance) const;
	virtual int GetHandleCount() const;
	virtual CPoint GetHandle(int nHandle) const;
	virtual void MoveHandleTo(int nHandle, CPoint point);
	virtual void Offset(int dx, int dy);
	virtual CSketchObject* Clone() const;
	virtual void Serialize(CArchive& ar);

protected:
	void RecalcBounds();

	// Corners in drawing order (a template with two arguments: not listed)
	CArray<CPoint, CPoint> m_arrCorners;
	int m_nFillMode;                // ALTERNATE or WINDING
};

#endif // !defined(SKETCHPAD_POLYGONSHAPE_H_INCLUDED_)
