// TextShape.h : interface of the CTextShape class
//
// A block of text drawn inside the shape's bounds with a font of its own.
// The text is kept in a plain character buffer so that a sketch written by
// the ANSI build can be read by the Unicode build and the other way round.

#if !defined(SKETCHPAD_TEXTSHAPE_H_INCLUDED_)
#define SKETCHPAD_TEXTSHAPE_H_INCLUDED_

#include "Shape.h"

class CTextShape
	: public CShape
{
	DECLARE_SERIAL(CTextShape)

protected:
	CTextShape();
public:
	CTextShape(const CRect& rect, LPCTSTR lpszText);
	virtual ~CTextShape();

// Attributes
public:
	int GetLength() const { return m_nLength; }
	LPCTSTR GetText() const;
	void SetText(LPCTSTR lpszText);
	void SetFont(LPCTSTR lpszFace, int nPointSize,
		BOOL bBold = FALSE, BOOL bItalic = FALSE);
	UINT GetAlignment() const { return m_nAlign; }
	void SetAlignment(UINT nAlign);  // DT_LEFT, DT_CENTER or DT_RIGHT

// Overrides
public:
	virtual void Draw(CDC* pDC);
	virtual HitCode HitTest(CPoint point, int nTolerance) const;
	virtual CSketchObject* Clone() const;
	virtual void Serialize(CArchive& ar);

// Implementation
protected:
	// Measures the text and grows the bounds to fit it.
	CSize MeasureText(CDC* pDC) const;
	void FreeBuffer();

#ifdef _UNICODE
	WCHAR *m_pBuf;                  // Text, NUL-terminated, UTF-16
#else
	char *m_pBuf;                   // Text, NUL-terminated, in the ANSI code page
#endif
	int m_nLength;                  // Characters in m_pBuf
	UINT m_nAlign;
	LOGFONT m_logFont;              // Font description, without the size
	int m_nPointSize;
	static CFont* m_pDefaultFont;   // Shared font used when none was chosen
};

#endif // !defined(SKETCHPAD_TEXTSHAPE_H_INCLUDED_)
