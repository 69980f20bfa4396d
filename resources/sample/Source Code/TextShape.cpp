// TextShape.cpp : implementation of the CTextShape class

#include "StdAfx.h"
#include "TextShape.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

IMPLEMENT_SERIAL(CTextShape, CShape, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

CFont* CTextShape::m_pDefaultFont = NULL;

CTextShape::CTextShape()
	: m_pBuf(NULL), m_nLength(0), m_nAlign(DT_LEFT), m_nPointSize(10)
{
	// Zeroing the LOGFONT leaves height, weight and italic at zero; Draw sets the height from the
	// point size.
	memset(&m_logFont, 0, sizeof(m_logFont));
	lstrcpy(m_logFont.lfFaceName, _T("Arial"));
}

CTextShape::CTextShape(const CRect& rect, LPCTSTR lpszText)
	: CShape(rect), m_pBuf(NULL), m_nLength(0), m_nAlign(DT_LEFT), m_nPointSize(10)
{
	memset(&m_logFont, 0, sizeof(m_logFont));
	lstrcpy(m_logFont.lfFaceName, _T("Arial"));
	SetText(lpszText);
}

CTextShape::~CTextShape()
{
	FreeBuffer();
}

void CTextShape::FreeBuffer()
{
	delete[] m_pBuf;
	// Resetting the pointer and the length makes GetText report an empty string, and a later
	// delete then frees nothing twice.
	m_pBuf = NULL;
	m_nLength = 0;
}

LPCTSTR CTextShape::GetText() const
{
	return m_pBuf != NULL ? m_pBuf : _T("");
}

void CTextShape::SetText(LPCTSTR lpszText)
{
	FreeBuffer();
	m_nLength = lstrlen(lpszText);
	// One extra TCHAR holds the terminator: "Hi" has length 2 and a 3-character buffer.
	m_pBuf = new TCHAR[m_nLength + 1];
	lstrcpy(m_pBuf, lpszText);
	Invalidate();
	MarkModified();
}

void CTextShape::SetFont(LPCTSTR lpszFace, int nPointSize, BOOL bBold, BOOL bItalic)
{
	// lstrcpyn cuts face names longer than LF_FACESIZE minus one characters and always writes a
	// terminator.
	lstrcpyn(m_logFont.lfFaceName, lpszFace, LF_FACESIZE);
	m_logFont.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
	m_logFont.lfItalic = (BYTE)bItalic;
	m_nPointSize = nPointSize;
	Invalidate();
	MarkModified();
}

void CTextShape::SetAlignment(UINT nAlign)
{
	ASSERT(nAlign == DT_LEFT || nAlign == DT_CENTER || nAlign == DT_RIGHT);
	m_nAlign = nAlign;
	Invalidate();
	MarkModified();
}

CSize CTextShape::MeasureText(CDC* pDC) const
{
	// The width is fixed to the box and the height starts at zero. DT_CALCRECT grows the height to
	// fit the wrapped text without drawing it.
	CRect rc(0, 0, m_rcBounds.Width(), 0);
	pDC->DrawText(GetText(), m_nLength, rc, DT_CALCRECT | DT_WORDBREAK | m_nAlign);
	return rc.Size();
}

void CTextShape::Draw(CDC* pDC)
{
	LOGFONT lf = m_logFont;
	// Converts points to device pixels, negated so the font matches character height: 10 points at
	// 96 dots per inch gives -13.
	lf.lfHeight = -MulDiv(m_nPointSize, pDC->GetDeviceCaps(LOGPIXELSY), 72);
	CFont font;
	font.CreateFontIndirect(&lf);
	CFont* pOldFont = pDC->SelectObject(&font);
	int nOldMode = pDC->SetBkMode(TRANSPARENT);
	COLORREF clrOld = pDC->SetTextColor(m_clrLine);
	CRect rc = m_rcBounds;
	pDC->DrawText(GetText(), m_nLength, rc, DT_WORDBREAK | DT_NOPREFIX | m_nAlign);
	// DC state is restored in reverse order, and the temporary font is deselected before its
	// destructor deletes it.
	pDC->SetTextColor(clrOld);
	pDC->SetBkMode(nOldMode);
	pDC->SelectObject(pOldFont);
}

CShape::HitCode CTextShape::HitTest(CPoint point, int nTolerance) const
{
	// The whole box counts as inside: text has no useful outline.
	HitCode code = CShape::HitTest(point, nTolerance);
	// Codes other than outline, such as handle hits, pass through unchanged.
	return code == hitOutline ? hitInside : code;
}

CSketchObject* CTextShape::Clone() const
{
	CTextShape* pClone = (CTextShape*)CShape::Clone();
	// SetText gives the clone its own copy of the characters.
	pClone->SetText(GetText());
	pClone->m_logFont = m_logFont;
	pClone->m_nPointSize = m_nPointSize;
	pClone->m_nAlign = m_nAlign;
	return pClone;
}

void CTextShape::Serialize(CArchive& ar)
{
	CShape::Serialize(ar);
	if (ar.IsStoring())
	{
		ar << CString(GetText());
		ar << CString(m_logFont.lfFaceName);
		// Point size and alignment are stored as WORDs, and loading reads every field back in this
		// exact order.
		ar << (WORD)m_nPointSize << (WORD)m_nAlign;
		ar << (LONG)m_logFont.lfWeight << m_logFont.lfItalic;
	}
	else
	{
		CString strText, strFace;
		WORD wSize, wAlign;
		LONG lWeight;
		ar >> strText >> strFace >> wSize >> wAlign >> lWeight >> m_logFont.lfItalic;
		SetText(strText);
		lstrcpyn(m_logFont.lfFaceName, strFace, LF_FACESIZE);
		m_nPointSize = wSize;
		m_nAlign = wAlign;
		m_logFont.lfWeight = lWeight;
	}
}
