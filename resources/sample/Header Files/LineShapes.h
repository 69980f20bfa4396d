// LineShapes.h : interface of the open shapes
//
// CLineShape      a straight line between two points
// CArrowShape     a line with an arrow head at one or both ends
// CPolylineShape  a chain of straight segments

#if !defined(SKETCHPAD_LINESHAPES_H_INCLUDED_)
#define SKETCHPAD_LINESHAPES_H_INCLUDED_

#include "Shape.h"

class CLineShape : public CShape
{
	DECLARE_SERIAL(CLineShape)

protected:
	CLineShape();
public:
	CLineShape(CPoint ptFrom, CPoint ptTo);

// Attributes
public:
	CPoint GetFrom() const { return m_ptFrom; }
	CPoint GetTo() const { return m_ptTo; }
	double GetLength() const;       // Length in logical units

// Overrides
public:
	virtual void Draw(CDC* pDC);
	virtual HitCode HitTest(CPoint point, int nTolerance) const;
	virtual int GetHandleCount() const { return 2; }
	virtual CPoint GetHandle(int nHandle) const;
	virtual void MoveHandleTo(int nHandle, CPoint point);
	virtual void Offset(int dx, int dy);
	virtual CSketchObject* Clone() const;
	virtual void Serialize(CArchive& ar);

protected:
	CPoint m_ptFrom;                // Start point
	CPoint m_ptTo;                  // End point
};

class CArrowShape : public CLineShape
{
	DECLARE_SERIAL(CArrowShape)

protected:
	CArrowShape();
public:
	CArrowShape(CPoint ptFrom, CPoint ptTo, UINT nHeads = headEnd);

	enum { headStart = 1, headEnd = 2, headBoth = 3 };

	UINT GetHeads() const { return m_nHeads; }
	void SetHeads(UINT nHeads);
	void SetHeadSize(int nLength, int nWidth);

	virtual void Draw(CDC* pDC);
	virtual CSketchObject* Clone() const;
	virtual void Serialize(CArchive& ar);

protected:
	void DrawHead(CDC* pDC, CPoint ptTip, CPoint ptBase) const;
	UINT m_nHeads;                  // headStart, headEnd or headBoth
	int m_nHeadLength;
	int m_nHeadWidth;
};

class CPolylineShape : public CShape
{
	DECLARE_SERIAL(CPolylineShape)

protected:
	CPolylineShape();
public:
	CPolylineShape(const POINT* pPoints, int nCount);
	virtual ~CPolylineShape();

// Attributes
public:
	int GetPointCount() const { return m_nPoints; }
	const POINT* GetPoints() const { return m_pPoints; }

// Operations
public:
	// Appends a point at the end of the chain.
	void AddPoint(CPoint point);
	// Inserts a point before the point nIndex.
	void AddPoint(CPoint point, int nIndex);
	void RemovePoint(int nIndex);

	virtual void Draw(CDC* pDC);
	virtual HitCode HitTest(CPoint point, int nTolerance) const;
	virtual int GetHandleCount() const;
	virtual CPoint GetHandle(int nHandle) const;
	virtual void MoveHandleTo(int nHandle, CPoint point);
	virtual void Offset(int dx, int dy);
	virtual CSketchObject* Clone() const;
	virtual void Serialize(CArchive& ar);

protected:
	void RecalcBounds();
	void GrowTo(int nCount);

	POINT *m_pPoints;               // Points, allocated with new[]
	int m_nPoints;                  // Points in use
	int m_nAllocated;               // Points allocated
};

#endif // !defined(SKETCHPAD_LINESHAPES_H_INCLUDED_)
