// Palette.h : interface of the colour palette
//
// CSketchPalette  the colours a document offers, stored with the document
// CPaletteWnd     the floating window that shows them; it watches the
//                 document so that it can show the colours of the selection

#if !defined(SKETCHPAD_PALETTE_H_INCLUDED_)
#define SKETCHPAD_PALETTE_H_INCLUDED_

#include "SketchObject.h"
#include "SketchObserver.h"

class CSketchPalette : public CSketchObject
{
	DECLARE_SERIAL(CSketchPalette)

public:
	CSketchPalette();

	enum { maxColors = 64 };

// Attributes
public:
	int GetCount() const { return m_nCount; }
	COLORREF GetColor(int nIndex) const { return m_colors[nIndex]; }
	void SetColor(int nIndex, COLORREF clr);
	int Find(COLORREF clr) const;   // Index of the colour, or -1

// Operations
public:
	int AddColor(COLORREF clr);
	void RemoveColor(int nIndex);
	void ResetToDefault();
	virtual void Serialize(CArchive& ar);

	// The sixteen colours of a new palette.
	static const COLORREF m_defaultColors[16];

protected:
	COLORREF m_colors[maxColors];
	int m_nCount;
};

class CPaletteWnd : public CWnd, public CSketchObserver
{
public:
	CPaletteWnd();
	virtual ~CPaletteWnd();

	BOOL Create(CWnd* pParentWnd, const RECT& rect, UINT nID,
		DWORD dwStyle = WS_CHILD | WS_VISIBLE);

// Attributes
public:
	void SetPalette(CSketchPalette* pPalette);
	CSketchPalette* GetPalette() const { return m_pPalette; }
	COLORREF GetLineColor() const { return m_clrLine; }
	COLORREF GetFillColor() const { return m_clrFill; }

// CSketchObserver
public:
	virtual void OnShapeChanged(CShape* pShape, UINT nHint);
	virtual void OnLayersChanged() {}
	virtual void OnSelectionChanged();

// Implementation
protected:
	int HitTestSwatch(CPoint point) const;
	CRect GetSwatchRect(int nIndex) const;
	void NotifyParent(UINT nCode);

	CSketchPalette* m_pPalette;     // Not owned
	COLORREF m_clrLine;             // Chosen with the left button
	COLORREF m_clrFill;             // Chosen with the right button
	CSize m_sizeSwatch;
	CToolTipCtrl m_wndToolTip;

	//{{AFX_MSG(CPaletteWnd)
	afx_msg void OnPaint();
	afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
	afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
	afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
	//}}AFX_MSG
	DECLARE_MESSAGE_MAP()
};

#endif // !defined(SKETCHPAD_PALETTE_H_INCLUDED_)
