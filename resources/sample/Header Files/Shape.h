// Shape.h : interface of the CShape class
//
// CShape is the abstract base of every drawable object. A shape knows its
// bounding rectangle, its pen, whether it is selected, how to draw itself
// and how to answer a hit test. Eight kinds of shape derive from it.

#if !defined(SKETCHPAD_SHAPE_H_INCLUDED_)
#define SKETCHPAD_SHAPE_H_INCLUDED_

#include "SketchObject.h"

class CLayer;

class AFX_EXT_CLASS CShape : public CSketchObject
{
	DECLARE_SERIAL(CShape)

public:
	// Where a hit test found the point.
	enum HitCode
	{
		hitNothing = 0,
		hitInside,
		hitOutline,
		hitHandle
	};

	// One grip of the selection frame; shapes with points add their own.
	class CHandle
	{
	public:
		CPoint m_point;
		int m_nIndex;
	};

// Construction
protected:
	CShape();                       // Used by the serial creation only
public:
	CShape(const CRect& rect);
	virtual ~CShape();

// Attributes
public:
	const CRect& GetBounds() const { return m_rcBounds; }
	virtual void SetBounds(const CRect& rect);
	COLORREF GetLineColor() const { return m_clrLine; }
	void SetLineColor(COLORREF clr);
	int GetLineWidth() const { return m_nLineWidth; }
	void SetLineWidth(int nWidth);
	BOOL IsSelected() const { return m_bSelected; }
	void Select(BOOL bSelect = TRUE);
	CLayer* GetLayer() const { return m_pLayer; }

	// Number of grips the selection frame shows.
	virtual int GetHandleCount() const;
	virtual CPoint GetHandle(int nHandle) const;

// Operations
public:
	// Draws the shape with the document's zoom applied.
	virtual void Draw(CDC* pDC) = 0;
	virtual void DrawSelection(CDC* pDC,
		BOOL bActive);
	virtual void DrawHandles(
		CDC* pDC,
		int nSize);
	virtual HitCode HitTest(CPoint point, int nTolerance) const;

	// Moves the shape by a distance...
	virtual void Offset(int dx, int dy);
	// ...or by the difference of two points.
	virtual void Offset(CPoint ptFrom, CPoint ptTo);
	virtual void Offset(const CSize& size);       // Same as Offset(size.cx, size.cy)

	virtual void MoveHandleTo(int nHandle, CPoint point);
	void Invalidate();

	virtual CSketchObject* Clone() const;
	virtual void Serialize(CArchive& ar);

	// Makes a new shape of the kind stored in an archive.
	static CShape* CreateShape(UINT nKind, const CRect& rect);
	static int GetDefaultLineWidth() { return m_nDefaultLineWidth; }

// Implementation
public:
#ifdef _DEBUG
	virtual void AssertValid() const;
	virtual void Dump(CDumpContext& dc) const;
#endif

protected:
	void PrepareDC(CDC* pDC, CPen& pen) const;
	CRect m_rcBounds;               // Bounding rectangle in logical units
	COLORREF m_clrLine;             // Pen colour
	int m_nLineWidth;               // Pen width in logical units
	BOOL m_bSelected;
	UINT m_bDirty : 1;              // Needs repainting (bit-field: not listed)
	int m_nMinX, m_nMinY;           // Cached corner (two names: not listed)
	/* Layer that holds the shape; set by CLayer::Add. */
	CLayer* m_pLayer;

	static int m_nDefaultLineWidth;

	friend class CLayer;
};

typedef CTypedPtrList<CObList, CShape*> CShapeList;

#endif // !defined(SKETCHPAD_SHAPE_H_INCLUDED_)
