// PreviewView.cpp : implementation of the CPreviewView class

#include "StdAfx.h"
#include "Sketchpad.h"
#include "SketchDoc.h"
#include "PreviewView.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

IMPLEMENT_DYNCREATE(CPreviewView, CView)

CPreviewView::CPreviewView()
	: m_nScale(100), m_bCacheValid(FALSE)
{
}

CPreviewView::~CPreviewView()
{
}

BEGIN_MESSAGE_MAP(CPreviewView, CView)
	//{{AFX_MSG_MAP(CPreviewView)
	ON_WM_SIZE()
	ON_WM_ERASEBKGND()
	//}}AFX_MSG_MAP
END_MESSAGE_MAP()

void CPreviewView::ComputeScale(const CRect& rcClient)
{
	// The scale is a percentage chosen so the whole page fits the client area while keeping its
	// proportions, and it is never below 1. For a 400x300 client and an 800x1000 page, the two
	// ratios are 50 and 30, so the scale is 30. A page with no size falls back to 100.
	CSize sizePage = GetDocument()->GetPageSize();
	if (sizePage.cx <= 0 || sizePage.cy <= 0)
	{
		m_nScale = 100;
		return;
	}
	int nScaleX = MulDiv(rcClient.Width(), 100, sizePage.cx);
	int nScaleY = MulDiv(rcClient.Height(), 100, sizePage.cy);
	m_nScale = max(1, min(nScaleX, nScaleY));
}

void CPreviewView::OnDraw(CDC* pDC)
{
	CRect rcClient;
	GetClientRect(rcClient);
	CDC dcMem;
	dcMem.CreateCompatibleDC(pDC);
	// The page is rendered into a cached bitmap only when the cache has been marked invalid;
	// otherwise the stored image is copied to the screen as it is.
	if (!m_bCacheValid)
	{
		m_bmpCache.DeleteObject();
		m_bmpCache.CreateCompatibleBitmap(pDC, rcClient.Width(), rcClient.Height());
		CBitmap* pOld = dcMem.SelectObject(&m_bmpCache);
		dcMem.FillSolidRect(rcClient, RGB(255, 255, 255));
		CSize sizePage = GetDocument()->GetPageSize();
		// Anisotropic mapping scales page units into pixels at m_nScale percent.
		dcMem.SetMapMode(MM_ANISOTROPIC);
		dcMem.SetWindowExt(sizePage);
		dcMem.SetViewportExt(MulDiv(sizePage.cx, m_nScale, 100), MulDiv(sizePage.cy, m_nScale, 100));
		GetDocument()->Draw(&dcMem, CRect(CPoint(0, 0), sizePage));
		// The memory DC goes back to MM_TEXT and its original bitmap is selected back in, so the
		// cache bitmap is free to be selected again below.
		dcMem.SetMapMode(MM_TEXT);
		dcMem.SelectObject(pOld);
		m_bCacheValid = TRUE;
	}
	CBitmap* pOld = dcMem.SelectObject(&m_bmpCache);
	pDC->BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &dcMem, 0, 0, SRCCOPY);
	dcMem.SelectObject(pOld);
}

void CPreviewView::OnUpdate(CView* /*pSender*/, LPARAM /*lHint*/, CObject* /*pHint*/)
{
	// Any document change invalidates the cache, and the window is repainted without being erased.
	m_bCacheValid = FALSE;
	Invalidate(FALSE);
}

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
	CView::OnSize(nType, cx, cy);
	// The cached bitmap is sized to the client area, so a resize needs a new scale and a new
	// render.
	ComputeScale(CRect(0, 0, cx, cy));
	m_bCacheValid = FALSE;
}

BOOL CPreviewView::OnEraseBkgnd(CDC* /*pDC*/)
{
	return TRUE;    // OnDraw paints every pixel
}
