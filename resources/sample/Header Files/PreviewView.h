// PreviewView.h : interface of the CPreviewView class
//
// A second, read-only view of the document that shows the whole page
// scaled to the window. It follows the edits made in the sketch view.

#if !defined(SKETCHPAD_PREVIEWVIEW_H_INCLUDED_)
#define SKETCHPAD_PREVIEWVIEW_H_INCLUDED_

class CSketchDoc;

class CPreviewView : public CView
{
protected:
	CPreviewView();           // protected constructor used by dynamic creation
	DECLARE_DYNCREATE(CPreviewView)

// Attributes
public:
	CSketchDoc* GetDocument() const { return (CSketchDoc*)m_pDocument; }
	// Scale used for the last paint, in percent of the page size.
	int GetScale() const { return m_nScale; }

// Overrides
protected:
	virtual void OnDraw(CDC* pDC);      // overridden to draw this view
	virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

// Implementation
protected:
	virtual ~CPreviewView();
	void ComputeScale(const CRect& rcClient);
	int m_nScale;
	CBitmap m_bmpCache;                 // Last painted page, redrawn on change
	BOOL m_bCacheValid;

	//{{AFX_MSG(CPreviewView)
	afx_msg void OnSize(UINT nType, int cx, int cy);
	afx_msg BOOL OnEraseBkgnd(CDC* pDC);
	//}}AFX_MSG
	DECLARE_MESSAGE_MAP()
};

#endif // !defined(SKETCHPAD_PREVIEWVIEW_H_INCLUDED_)
