// GroupShape.h : interface of the CGroupShape class
//
// A group holds other shapes and moves, draws and stores them as one.

#if !defined(SKETCHPAD_GROUPSHAPE_H_INCLUDED_)
#define SKETCHPAD_GROUPSHAPE_H_INCLUDED_

#include "Shape.h"

class CGroupShape : public CShape
{
	DECLARE_SERIAL(CGroupShape)
	friend class CLayer;            // Ungrouping moves the members to the layer

protected:
	CGroupShape();
public:
	virtual ~CGroupShape();

// Attributes
public:
	int GetCount() const { return m_listMembers.GetCount(); }
	POSITION GetHeadPosition() const { return m_listMembers.GetHeadPosition(); }
	CShape* GetNext(POSITION& pos) const { return m_listMembers.GetNext(pos); }

// Operations
public:
	void Add(CShape* pShape);
	void Remove(CShape* pShape);
	// Takes the members out of the group; the caller owns them afterwards.
	void RemoveAll();

	virtual void Draw(CDC* pDC);
	virtual HitCode HitTest(CPoint point, int nTolerance) const;
	virtual void Offset(int dx, int dy);
	virtual CSketchObject* Clone() const;
	virtual void Serialize(CArchive& ar);

protected:
	void RecalcBounds();
	CShapeList m_listMembers;       // Member shapes, owned by the group
};

#endif // !defined(SKETCHPAD_GROUPSHAPE_H_INCLUDED_)
