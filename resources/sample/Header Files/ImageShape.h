// ImageShape.h : interface of the CImageShape class
//
// A bitmap stretched over the shape's bounds. The bitmap is loaded from a
// file and its bytes are kept so that the sketch file carries the picture.

#if !defined(SKETCHPAD_IMAGESHAPE_H_INCLUDED_)
#define SKETCHPAD_IMAGESHAPE_H_INCLUDED_

#include "Shape.h"

class CImageShape : public CShape
{
	DECLARE_SERIAL(CImageShape)

protected:
	CImageShape();
public:
	CImageShape(const CRect& rect);
	virtual ~CImageShape();

// Attributes
public:
	BOOL HasImage() const
	{
		return m_hBitmap != NULL;
	}
	CSize GetImageSize() const { return m_sizeImage; }
	// Keeps the width to height ratio of the picture while resizing.
	BOOL m_bKeepAspect;

// Operations
public:
	BOOL LoadImage(LPCTSTR lpszPath);
	BOOL LoadImage(const BYTE* pData, DWORD dwSize);
	void FreeImage();

	virtual void Draw(CDC* pDC);
	virtual void MoveHandleTo(int nHandle, CPoint point);
	virtual CSketchObject* Clone() const;
	virtual void Serialize(CArchive& ar);

protected:
	BOOL CreateBitmap();

	HBITMAP m_hBitmap;              // The picture, NULL when none is loaded
	CSize m_sizeImage;              // Size of the picture in pixels
	BYTE *m_pData;                  // Bytes of the picture file
	DWORD m_dwSize;                 // Size of m_pData in bytes
};

#endif // !defined(SKETCHPAD_IMAGESHAPE_H_INCLUDED_)
