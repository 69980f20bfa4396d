// SketchDoc.h : interface of the CSketchDoc class
//
// The document of a sketch: its layers, the current layer, the page size
// and the observers that want to hear about changes.

#if !defined(SKETCHPAD_SKETCHDOC_H_INCLUDED_)
#define SKETCHPAD_SKETCHDOC_H_INCLUDED_

#include "Layer.h"
#include "SketchObserver.h"

class CSketchPalette;

class CSketchDoc : public CDocument
{
protected: // create from serialization only
	CSketchDoc();
	DECLARE_DYNCREATE(CSketchDoc)

// Attributes
public:
	int GetLayerCount() const { return m_arrLayers.GetSize(); }
	CLayer* GetLayer(int nIndex) const { return m_arrLayers[nIndex]; }
	CLayer* GetCurrentLayer() const { return m_pCurrentLayer; }
	void SetCurrentLayer(CLayer* pLayer);
	CSize GetPageSize() const { return m_sizePage; }
	CSketchPalette* GetPalette() { return m_pPalette; }

// Operations
public:
	CLayer* AddLayer(LPCTSTR lpszName);
	void RemoveLayer(CLayer* pLayer);
	void MoveLayer(int nFrom, int nTo);

	void AddShape(CShape* pShape);
	void RemoveShape(CShape* pShape);
	CShape* HitTest(CPoint point, int nTolerance) const;
	void Draw(CDC* pDC, const CRect& rcClip);

	void AddObserver(CSketchObserver* pObserver);
	void RemoveObserver(CSketchObserver* pObserver);
	// Tells every observer and every view that a shape changed.
	void NotifyShapeChanged(CShape* pShape,
		UINT nHint = CSketchObserver::hintChanged);

	// Returns the next free object id of the document.
	UINT NextObjectId() { return ++m_nLastId; }

// Overrides
	// ClassWizard generated virtual function overrides
	//{{AFX_VIRTUAL(CSketchDoc)
	public:
	virtual BOOL OnNewDocument();
	virtual void Serialize(CArchive& ar);
	virtual void DeleteContents();
	//}}AFX_VIRTUAL

// Implementation
public:
	virtual ~CSketchDoc();
#ifdef _DEBUG
	virtual void AssertValid() const;
	virtual void Dump(CDumpContext& dc) const;
#endif

protected:
	CLayerArray m_arrLayers;        // Bottom layer first
	CLayer* m_pCurrentLayer;        // Layer that receives new shapes
	CSize m_sizePage;               // Page size in logical units (0.01 mm)
	CSketchPalette* m_pPalette;     // Colours offered by the palette window
	CPtrList m_listObservers;       // CSketchObserver pointers, not owned
	UINT m_nLastId;

// Generated message map functions
protected:
	//{{AFX_MSG(CSketchDoc)
	afx_msg void OnEditLayers();
	afx_msg void OnEditGroup();
	afx_msg void OnUpdateEditGroup(CCmdUI* pCmdUI);
	afx_msg void OnEditUngroup();
	afx_msg void OnUpdateEditUngroup(CCmdUI* pCmdUI);
	//}}AFX_MSG
	DECLARE_MESSAGE_MAP()
};

#endif // !defined(SKETCHPAD_SKETCHDOC_H_INCLUDED_)
