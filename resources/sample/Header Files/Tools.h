// Tools.h : interface of the drawing tools
//
// A tool turns mouse input in a sketch view into edits of the document.
// Tools are command targets so that each can handle its own commands.

#if !defined(SKETCHPAD_TOOLS_H_INCLUDED_)
#define SKETCHPAD_TOOLS_H_INCLUDED_

class CSketchView;
class CShape;

class CSketchTool : public CCmdTarget {
	DECLARE_DYNAMIC(CSketchTool)
public:
	CSketchTool(UINT nID);
	virtual ~CSketchTool();

	UINT GetId() const { return m_nID; }
	virtual HCURSOR GetCursor() const;

	// Mouse input, in document coordinates.
	virtual void OnLButtonDown(CSketchView* pView, UINT nFlags, const CPoint& point);
	virtual void OnLButtonUp(CSketchView* pView, UINT nFlags, const CPoint& point);
	virtual void OnMouseMove(CSketchView* pView, UINT nFlags, const CPoint& point);
	virtual void OnLButtonDblClk(CSketchView* pView, UINT nFlags, const CPoint& point) {}
	virtual void OnCancel();

protected:
	UINT m_nID;                     // Command id of the tool button
	CPoint m_ptDown;                // Where the button went down
	CPoint m_ptLast;                // Last mouse position
	static BOOL m_bDragging;        // One drag at a time for all tools
};

class CSelectTool : public CSketchTool
{
public:
	CSelectTool();

	virtual void OnLButtonDown(CSketchView* pView, UINT nFlags, const CPoint& point);
	virtual void OnLButtonUp(CSketchView* pView, UINT nFlags, const CPoint& point);
	virtual void OnMouseMove(CSketchView* pView, UINT nFlags, const CPoint& point);
	virtual void OnLButtonDblClk(CSketchView* pView, UINT nFlags, const CPoint& point);

protected:
	enum Mode { modeNone, modeMove, modeSize, modeNet };
	Mode m_mode;
	int m_nHandle;                  // Handle being dragged in modeSize
	CRect m_rcNet;                  // Selection net in modeNet
};

class CShapeTool : public CSketchTool
{
public:
	// nKind is one of the shape kinds of CShape::CreateShape.
	CShapeTool(UINT nID, UINT nKind);

	virtual HCURSOR GetCursor() const;
	virtual void OnLButtonDown(CSketchView* pView, UINT nFlags, const CPoint& point);
	virtual void OnLButtonUp(CSketchView* pView, UINT nFlags, const CPoint& point);
	virtual void OnMouseMove(CSketchView* pView, UINT nFlags, const CPoint& point);
	virtual void OnCancel();

protected:
	UINT m_nKind;
	CShape* m_pNewShape;            // Shape being drawn, owned until added
};

#endif // !defined(SKETCHPAD_TOOLS_H_INCLUDED_)
