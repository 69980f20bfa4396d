// Palette.cpp : implementation of CSketchPalette and CPaletteWnd

#include "StdAfx.h"
#include "Palette.h"
#include "Shape.h"
#include "ClosedShape.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

/////////////////////////////////////////////////////////////////////////////
// CSketchPalette

IMPLEMENT_SERIAL(CSketchPalette, CSketchObject, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

const COLORREF CSketchPalette::m_defaultColors[16] =
{
	RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
	RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
	RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
	RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)
};

// A new palette starts with the 16 default colours.
CSketchPalette::CSketchPalette()
	: CSketchObject(_T("Palette"))
{
	ResetToDefault();
}

void CSketchPalette::SetColor(int nIndex, COLORREF clr)
{
	// Colours are indexed from 0 to m_nCount - 1.
	ASSERT(nIndex >= 0 && nIndex < m_nCount);
	m_colors[nIndex] = clr;
	MarkModified();
}

int CSketchPalette::Find(COLORREF clr) const
{
	// A linear search returns the first matching index, or -1 when the colour is not present.
	for (int i = 0; i < m_nCount; i++)
		if (m_colors[i] == clr)
			return i;
	return -1;
}

int CSketchPalette::AddColor(COLORREF clr)
{
	// A colour that is already present is not added a second time; its existing index is returned.
	int nIndex = Find(clr);
	if (nIndex >= 0)
		return nIndex;
	// A full palette returns -1 and is left unchanged.
	if (m_nCount >= maxColors)
		return -1;
	m_colors[m_nCount] = clr;
	MarkModified();
	// The post-increment returns the slot that was just filled before the count grows.
	return m_nCount++;
}

void CSketchPalette::RemoveColor(int nIndex)
{
	ASSERT(nIndex >= 0 && nIndex < m_nCount);
	// The later colours move down one slot over the removed one.
	memmove(m_colors + nIndex, m_colors + nIndex + 1, (m_nCount - nIndex - 1) * sizeof(COLORREF));
	m_nCount--;
	MarkModified();
}

void CSketchPalette::ResetToDefault()
{
	// The colours are copied back from the default table without MarkModified.
	memcpy(m_colors, m_defaultColors, sizeof(m_defaultColors));
	m_nCount = 16;
}

void CSketchPalette::Serialize(CArchive& ar)
{
	CSketchObject::Serialize(ar);
	if (ar.IsStoring())
	{
		// The count is stored as a WORD and each colour as a DWORD.
		ar << (WORD)m_nCount;
		for (int i = 0; i < m_nCount; i++)
			ar << (DWORD)m_colors[i];
	}
	else
	{
		WORD wCount;
		ar >> wCount;
		// The count kept is capped at maxColors, but the loop still reads all wCount stored
		// colours so that the archive stays in position for whatever follows; any colours past the
		// cap are read and dropped.
		m_nCount = min((int)wCount, (int)maxColors);
		for (int i = 0; i < wCount; i++)
		{
			DWORD dw;
			ar >> dw;
			if (i < m_nCount)
				m_colors[i] = dw;
		}
	}
}

/////////////////////////////////////////////////////////////////////////////
// CPaletteWnd

BEGIN_MESSAGE_MAP(CPaletteWnd, CWnd)
	//{{AFX_MSG_MAP(CPaletteWnd)
	ON_WM_PAINT()
	ON_WM_LBUTTONDOWN()
	ON_WM_RBUTTONDOWN()
	ON_WM_LBUTTONDBLCLK()
	//}}AFX_MSG_MAP
END_MESSAGE_MAP()

CPaletteWnd::CPaletteWnd()
	: m_pPalette(NULL), m_clrLine(RGB(0, 0, 0)), m_clrFill(RGB(255, 255, 255)), m_sizeSwatch(16, 16)
{
}

CPaletteWnd::~CPaletteWnd()
{
}

BOOL CPaletteWnd::Create(CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle)
{
	// CS_DBLCLKS is needed for the window to receive the double-clicks that OnLButtonDblClk
	// handles.
	LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
		(HBRUSH)(COLOR_BTNFACE + 1));
	if (!CWnd::Create(lpszClass, _T("Palette"), dwStyle, rect, pParentWnd, nID))
		return FALSE;
	m_wndToolTip.Create(this);
	return TRUE;
}

void CPaletteWnd::SetPalette(CSketchPalette* pPalette)
{
	m_pPalette = pPalette;
	// The palette can be set before the window exists; repainting only happens once it has an
	// HWND.
	if (GetSafeHwnd() != NULL)
		Invalidate();
}

CRect CPaletteWnd::GetSwatchRect(int nIndex) const
{
	CRect rcClient;
	GetClientRect(rcClient);
	// Swatches are laid out in rows with a 2-pixel margin and gap, and there is always at least
	// one per row. For a 200-pixel-wide client with 16x16 swatches, (200-4)/18 gives 10 per row,
	// so index 13 lands in column 3, row 1, at (56,20).
	int nPerRow = max(1, (rcClient.Width() - 4) / (m_sizeSwatch.cx + 2));
	int x = 2 + (nIndex % nPerRow) * (m_sizeSwatch.cx + 2);
	int y = 2 + (nIndex / nPerRow) * (m_sizeSwatch.cy + 2);
	return CRect(CPoint(x, y), m_sizeSwatch);
}

int CPaletteWnd::HitTestSwatch(CPoint point) const
{
	// -1 means there is no palette or the point is not on any swatch.
	if (m_pPalette == NULL)
		return -1;
	for (int i = 0; i < m_pPalette->GetCount(); i++)
		if (GetSwatchRect(i).PtInRect(point))
			return i;
	return -1;
}

void CPaletteWnd::NotifyParent(UINT nCode)
{
	CWnd* pParent = GetParent();
	// The parent gets a WM_COMMAND carrying this control's ID and nCode; the callers use 1 for a
	// new line colour and 2 for a new fill colour.
	if (pParent != NULL)
		pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), (LPARAM)m_hWnd);
}

void CPaletteWnd::OnShapeChanged(CShape* pShape, UINT nHint)
{
	// Only changes to a selected shape cause a repaint, and removals are ignored; pShape is
	// dereferenced and must not be NULL.
	if (nHint != hintRemoved && pShape->IsSelected())
		OnSelectionChanged();
}

void CPaletteWnd::OnSelectionChanged()
{
	Invalidate();
}

void CPaletteWnd::OnPaint()
{
	// The CPaintDC is created before the early return so that the paint request is still validated
	// when there is no palette.
	CPaintDC dc(this);
	if (m_pPalette == NULL)
		return;
	for (int i = 0; i < m_pPalette->GetCount(); i++)
	{
		CRect rc = GetSwatchRect(i);
		COLORREF clr = m_pPalette->GetColor(i);
		dc.FillSolidRect(rc, clr);
		// The line-colour swatch gets a focus rectangle and the fill-colour swatch gets a 3D
		// frame; when both are the same colour, only the focus rectangle is drawn.
		if (clr == m_clrLine)
			dc.DrawFocusRect(rc);
		else if (clr == m_clrFill)
			dc.Draw3dRect(rc, RGB(0, 0, 0), RGB(255, 255, 255));
	}
}

void CPaletteWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
	int nIndex = HitTestSwatch(point);
	if (nIndex >= 0)
	{
		// A left click picks the line colour and a right click picks the fill colour.
		m_clrLine = m_pPalette->GetColor(nIndex);
		Invalidate();
		NotifyParent(1);
	}
	CWnd::OnLButtonDown(nFlags, point);
}

void CPaletteWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
	int nIndex = HitTestSwatch(point);
	if (nIndex >= 0)
	{
		m_clrFill = m_pPalette->GetColor(nIndex);
		Invalidate();
		NotifyParent(2);
	}
	CWnd::OnRButtonDown(nFlags, point);
}

void CPaletteWnd::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
	int nIndex = HitTestSwatch(point);
	if (nIndex < 0)
		return;
	// Editing a swatch changes the palette entry only; the current line and fill colours keep
	// their old values.
	CColorDialog dlg(m_pPalette->GetColor(nIndex), CC_FULLOPEN, this);
	if (dlg.DoModal() == IDOK)
	{
		m_pPalette->SetColor(nIndex, dlg.GetColor());
		Invalidate();
	}
}
