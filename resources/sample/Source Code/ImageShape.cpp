// ImageShape.cpp : implementation of the CImageShape class

#include "StdAfx.h"
#include "ImageShape.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

IMPLEMENT_SERIAL(CImageShape, CShape, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

CImageShape::CImageShape()
	: m_bKeepAspect(TRUE), m_hBitmap(NULL), m_sizeImage(0, 0), m_pData(NULL), m_dwSize(0)
{
}

CImageShape::CImageShape(const CRect& rect)
	: CShape(rect), m_bKeepAspect(TRUE), m_hBitmap(NULL), m_sizeImage(0, 0),
	  m_pData(NULL), m_dwSize(0)
{
}

CImageShape::~CImageShape()
{
	FreeImage();
}

// Resets each pointer and size after freeing, so it can run again on a shape already freed, as the
// destructor and each load do.
void CImageShape::FreeImage()
{
	if (m_hBitmap != NULL)
		::DeleteObject(m_hBitmap);
	m_hBitmap = NULL;
	delete[] m_pData;
	m_pData = NULL;
	m_dwSize = 0;
	m_sizeImage = CSize(0, 0);
}

BOOL CImageShape::LoadImage(LPCTSTR lpszPath)
{
	CFile file;
	// shareDenyWrite lets other programs read the file but not write it while it is open.
	if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite))
		return FALSE;
	DWORD dwSize = (DWORD)file.GetLength();
	BYTE* pData = new BYTE[dwSize];
	if (file.Read(pData, dwSize) != dwSize)
	{
		delete[] pData;
		return FALSE;
	}
	// The buffer can be freed here because the byte-level LoadImage keeps its own copy.
	BOOL bOk = LoadImage(pData, dwSize);
	delete[] pData;
	return bOk;
}

BOOL CImageShape::LoadImage(const BYTE* pData, DWORD dwSize)
{
	// The old image is dropped first, so a failed load leaves the shape with no image.
	FreeImage();
	// The size check makes sure both headers can be read before the bytes are cast to them.
	if (dwSize < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))
		return FALSE;
	const BITMAPFILEHEADER* pFile = (const BITMAPFILEHEADER*)pData;
	if (pFile->bfType != 0x4D42)    // "BM"
		return FALSE;
	// The whole file is kept: Serialize writes these bytes and Clone reloads from them.
	m_pData = new BYTE[dwSize];
	memcpy(m_pData, pData, dwSize);
	m_dwSize = dwSize;
	// On failure the kept copy is freed as well, so m_pData and m_hBitmap are either both set or
	// both empty.
	if (!CreateBitmap())
	{
		FreeImage();
		return FALSE;
	}
	Invalidate();
	MarkModified();
	return TRUE;
}

BOOL CImageShape::CreateBitmap()
{
	const BITMAPFILEHEADER* pFile = (const BITMAPFILEHEADER*)m_pData;
	// In a bitmap file the info header follows the file header directly, and the pixel bits start
	// bfOffBits bytes from the start of the file.
	const BITMAPINFO* pInfo = (const BITMAPINFO*)(m_pData + sizeof(BITMAPFILEHEADER));
	// A client DC for NULL is the screen DC, so the bitmap is created in a format that is
	// compatible with the screen.
	CClientDC dc(NULL);
	m_hBitmap = ::CreateDIBitmap(dc.GetSafeHdc(), &pInfo->bmiHeader, CBM_INIT,
		m_pData + pFile->bfOffBits, pInfo, DIB_RGB_COLORS);
	if (m_hBitmap == NULL)
		return FALSE;
	// biHeight is negative for top-down bitmaps, so its absolute value is the height.
	m_sizeImage = CSize(pInfo->bmiHeader.biWidth, abs(pInfo->bmiHeader.biHeight));
	return TRUE;
}

void CImageShape::Draw(CDC* pDC)
{
	if (m_hBitmap == NULL)
	{
		// No picture: a crossed box marks the place.
		pDC->Rectangle(m_rcBounds);
		pDC->MoveTo(m_rcBounds.TopLeft());
		pDC->LineTo(m_rcBounds.BottomRight());
		return;
	}
	CDC dcMem;
	dcMem.CreateCompatibleDC(pDC);
	// The raw handle is selected directly, and the old object goes back before dcMem is destroyed.
	HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_hBitmap);
	// The whole image is stretched to fill the bounds; HALFTONE gives smoother scaling.
	pDC->SetStretchBltMode(HALFTONE);
	pDC->StretchBlt(m_rcBounds.left, m_rcBounds.top, m_rcBounds.Width(), m_rcBounds.Height(),
		&dcMem, 0, 0, m_sizeImage.cx, m_sizeImage.cy, SRCCOPY);
	::SelectObject(dcMem.GetSafeHdc(), hOld);
}

void CImageShape::MoveHandleTo(int nHandle, CPoint point)
{
	CShape::MoveHandleTo(nHandle, point);
	// After the base resize, the height is recomputed from the width at the image's aspect ratio.
	// A 200 by 100 image at width 150 gets bottom = top + 75.
	if (m_bKeepAspect && m_sizeImage.cx > 0)
	{
		CRect rc = m_rcBounds;
		rc.bottom = rc.top + MulDiv(rc.Width(), m_sizeImage.cy, m_sizeImage.cx);
		CShape::SetBounds(rc);
	}
}

CSketchObject* CImageShape::Clone() const
{
	CImageShape* pClone = (CImageShape*)CShape::Clone();
	pClone->m_bKeepAspect = m_bKeepAspect;
	// The clone reloads from the kept bytes, so it gets its own bitmap and buffer instead of
	// sharing the handle.
	if (m_pData != NULL)
		pClone->LoadImage(m_pData, m_dwSize);
	return pClone;
}

void CImageShape::Serialize(CArchive& ar)
{
	CShape::Serialize(ar);
	if (ar.IsStoring())
	{
		// The format is the flag byte, then the size, then the raw file bytes; a size of 0 means
		// no image.
		ar << (BYTE)m_bKeepAspect << m_dwSize;
		if (m_dwSize > 0)
			ar.Write(m_pData, m_dwSize);
	}
	else
	{
		BYTE bKeep;
		DWORD dwSize;
		ar >> bKeep >> dwSize;
		m_bKeepAspect = bKeep;
		if (dwSize > 0)
		{
			BYTE* pData = new BYTE[dwSize];
			ar.Read(pData, dwSize);
			// Loading goes through LoadImage, which rebuilds the bitmap and keeps its own copy of
			// the bytes.
			LoadImage(pData, dwSize);
			delete[] pData;
		}
	}
}
