// Layer.h : interface of the CLayer class
//
// A layer is an ordered list of shapes drawn from back to front. Layers can
// be hidden and locked; a document holds one or more of them.

#if !defined(SKETCHPAD_LAYER_H_INCLUDED_)
#define SKETCHPAD_LAYER_H_INCLUDED_

#include "SketchObject.h"
#include "Shape.h"

class CGroupShape;

class AFX_EXT_CLASS CLayer : public CSketchObject
{
	DECLARE_SERIAL(CLayer)
	friend class CSketchDoc;

public:
	CLayer();
	CLayer(LPCTSTR lpszName);
	virtual ~CLayer();

// Attributes
public:
	BOOL IsVisible() const { return m_bVisible; }
	void SetVisible(BOOL bVisible = TRUE);
	BOOL IsLocked() const { return m_bLocked; }
	void SetLocked(BOOL bLocked = TRUE);
	int GetShapeCount() const { return (int)m_listShapes.GetCount(); }
	POSITION GetHeadPosition() const;
	CShape* GetNext(POSITION& pos) const;

// Operations
public:
	// Adds a shape on top of the others.
	void Add(CShape* pShape);
	// Adds a shape at a place in the drawing order.
	void Add(CShape* pShape, int nIndex);
	// Adds copies of all shapes of another layer.
	void Add(const CLayer& layer);
	BOOL Remove(CShape* pShape);
	void RemoveAll();

	void BringToFront(CShape* pShape);
	void SendToBack(CShape* pShape);

	CShape* HitTest(CPoint point, int nTolerance) const;
	int Select(const CRect& rect);  // Selects the shapes inside; returns the count
	void Draw(CDC* pDC, const CRect& rcClip);

	CGroupShape* Group();
	void Ungroup(CGroupShape* pGroup);

	CLayer& operator=(const CLayer& layer);
	virtual CSketchObject* Clone() const;
	virtual void Serialize(CArchive& ar);

// Implementation
public:
#ifdef _DEBUG
	virtual void AssertValid() const;
	virtual void Dump(CDumpContext& dc) const;
#endif

protected:
	CShapeList m_listShapes;        // Back to front
	BOOL m_bVisible;
	BOOL m_bLocked;
	// Opacity of the layer, 0 (clear) to 255 (opaque).
	BYTE m_nOpacity;
};

typedef CTypedPtrArray<CObArray, CLayer*> CLayerArray;

#endif // !defined(SKETCHPAD_LAYER_H_INCLUDED_)
