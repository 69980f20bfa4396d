// SketchDoc.cpp : implementation of the CSketchDoc class

#include "StdAfx.h"
#include "Sketchpad.h"
#include "SketchDoc.h"
#include "GroupShape.h"
#include "Palette.h"
#include "LayerDlg.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

/////////////////////////////////////////////////////////////////////////////
// CSketchDoc

IMPLEMENT_DYNCREATE(CSketchDoc, CDocument)

BEGIN_MESSAGE_MAP(CSketchDoc, CDocument)
	//{{AFX_MSG_MAP(CSketchDoc)
	ON_COMMAND(ID_EDIT_LAYERS, OnEditLayers)
	ON_COMMAND(ID_EDIT_GROUP, OnEditGroup)
	ON_UPDATE_COMMAND_UI(ID_EDIT_GROUP, OnUpdateEditGroup)
	ON_COMMAND(ID_EDIT_UNGROUP, OnEditUngroup)
	ON_UPDATE_COMMAND_UI(ID_EDIT_UNGROUP, OnUpdateEditUngroup)
	//}}AFX_MSG_MAP
END_MESSAGE_MAP()

/////////////////////////////////////////////////////////////////////////////
// CSketchDoc construction/destruction

CSketchDoc::CSketchDoc()
	: m_pCurrentLayer(NULL), m_sizePage(21000, 29700), m_pPalette(NULL), m_nLastId(0)
{
}

CSketchDoc::~CSketchDoc()
{
	// DeleteContents also deletes the palette and sets the pointer to NULL, so this delete never
	// frees it twice.
	delete m_pPalette;
}

BOOL CSketchDoc::OnNewDocument()
{
	// The base call runs DeleteContents, so the palette and first layer must be created after it
	// or they would be deleted at once.
	if (!CDocument::OnNewDocument())
		return FALSE;
	m_pPalette = new CSketchPalette;
	m_pPalette->SetDocument(this);
	// DeleteContents left no current layer, so AddLayer already makes this layer current; the
	// outer call sets it again and notifies observers a second time.
	SetCurrentLayer(AddLayer(_T("Layer 1")));
	return TRUE;
}

void CSketchDoc::DeleteContents()
{
	// The document owns its layers. Each one is deleted here, and the current-layer pointer is
	// cleared so it never points at a freed layer.
	for (int i = 0; i < m_arrLayers.GetSize(); i++)
		delete m_arrLayers[i];
	m_arrLayers.RemoveAll();
	m_pCurrentLayer = NULL;
	delete m_pPalette;
	m_pPalette = NULL;
	CDocument::DeleteContents();
}

/////////////////////////////////////////////////////////////////////////////
// CSketchDoc layers and shapes

void CSketchDoc::SetCurrentLayer(CLayer* pLayer)
{
	m_pCurrentLayer = pLayer;
	// Muted observers are skipped. Every other observer is told that the layers or the current
	// layer changed.
	POSITION pos = m_listObservers.GetHeadPosition();
	while (pos != NULL)
	{
		CSketchObserver* pObserver = (CSketchObserver*)m_listObservers.GetNext(pos);
		if (!pObserver->IsMuted())
			pObserver->OnLayersChanged();
	}
}

CLayer* CSketchDoc::AddLayer(LPCTSTR lpszName)
{
	CLayer* pLayer = new CLayer(lpszName);
	pLayer->SetDocument(this);
	m_arrLayers.Add(pLayer);
	SetModifiedFlag();
	// An existing current layer is kept. The call still runs so that observers refresh their layer
	// lists.
	SetCurrentLayer(m_pCurrentLayer != NULL ? m_pCurrentLayer : pLayer);
	return pLayer;
}

void CSketchDoc::RemoveLayer(CLayer* pLayer)
{
	// An unknown pointer matches no entry and changes nothing.
	if (m_arrLayers.GetSize() <= 1)
		return;     // a sketch keeps at least one layer
	for (int i = 0; i < m_arrLayers.GetSize(); i++)
	{
		if (m_arrLayers[i] == pLayer)
		{
			m_arrLayers.RemoveAt(i);
			if (m_pCurrentLayer == pLayer)
				m_pCurrentLayer = m_arrLayers[0];
			delete pLayer;
			SetModifiedFlag();
			UpdateAllViews(NULL);
			SetCurrentLayer(m_pCurrentLayer);
			return;
		}
	}
}

void CSketchDoc::MoveLayer(int nFrom, int nTo)
{
	if (nFrom == nTo)
		return;
	CLayer* pLayer = m_arrLayers[nFrom];
	m_arrLayers.RemoveAt(nFrom);
	// nTo indexes the array after the removal. With layers A, B, C, MoveLayer(0, 2) gives B, C, A,
	// which puts A last and so draws it on top.
	m_arrLayers.InsertAt(nTo, pLayer);
	SetModifiedFlag();
	UpdateAllViews(NULL);
}

void CSketchDoc::AddShape(CShape* pShape)
{
	ASSERT(m_pCurrentLayer != NULL);
	m_pCurrentLayer->Add(pShape);
	NotifyShapeChanged(pShape, CSketchObserver::hintAdded);
}

void CSketchDoc::RemoveShape(CShape* pShape)
{
	CLayer* pLayer = pShape->GetLayer();
	if (pLayer != NULL && pLayer->Remove(pShape))
	{
		// Observers and views are notified before the delete, so views can deselect and repaint
		// the shape while it still exists.
		NotifyShapeChanged(pShape, CSketchObserver::hintRemoved);
		delete pShape;
	}
}

CShape* CSketchDoc::HitTest(CPoint point, int nTolerance) const
{
	// Layers are searched last to first, the reverse of Draw's order, so a point over shapes on
	// two layers returns the one drawn on top.
	for (int i = m_arrLayers.GetSize() - 1; i >= 0; i--)
	{
		CShape* pShape = m_arrLayers[i]->HitTest(point, nTolerance);
		if (pShape != NULL)
			return pShape;
	}
	return NULL;
}

void CSketchDoc::Draw(CDC* pDC, const CRect& rcClip)
{
	for (int i = 0; i < m_arrLayers.GetSize(); i++)
		m_arrLayers[i]->Draw(pDC, rcClip);
}

void CSketchDoc::AddObserver(CSketchObserver* pObserver)
{
	if (m_listObservers.Find(pObserver) == NULL)
		m_listObservers.AddTail(pObserver);
}

void CSketchDoc::RemoveObserver(CSketchObserver* pObserver)
{
	POSITION pos = m_listObservers.Find(pObserver);
	if (pos != NULL)
		m_listObservers.RemoveAt(pos);
}

void CSketchDoc::NotifyShapeChanged(CShape* pShape, UINT nHint)
{
	POSITION pos = m_listObservers.GetHeadPosition();
	while (pos != NULL)
	{
		CSketchObserver* pObserver = (CSketchObserver*)m_listObservers.GetNext(pos);
		if (!pObserver->IsMuted())
			pObserver->OnShapeChanged(pShape, nHint);
	}
	// Views receive nHint as lHint and the shape as pHint; CSketchView::OnUpdate uses hintRemoved
	// to drop the shape from its selection.
	UpdateAllViews(NULL, nHint, pShape);
}

/////////////////////////////////////////////////////////////////////////////
// CSketchDoc serialization

void CSketchDoc::Serialize(CArchive& ar)
{
	if (ar.IsStoring())
	{
		// The stored order is schema, page size, palette, layer count, then the layers; loading
		// reads them back in the same order.
		ar << (WORD)SKETCH_SCHEMA << m_sizePage;
		ar << m_pPalette;
		ar << (WORD)m_arrLayers.GetSize();
		for (int i = 0; i < m_arrLayers.GetSize(); i++)
			ar << m_arrLayers[i];
	}
	else
	{
		WORD wSchema, wLayers;
		ar >> wSchema;
		// A file written with a newer schema than this build knows is rejected with a badSchema
		// archive exception; older or equal schemas load.
		if (wSchema > SKETCH_SCHEMA)
			AfxThrowArchiveException(CArchiveException::badSchema);
		ar >> m_sizePage;
		ar >> m_pPalette;
		ar >> wLayers;
		for (int i = 0; i < wLayers; i++)
		{
			CLayer* pLayer;
			ar >> pLayer;
			m_arrLayers.Add(pLayer);
		}
		// The first loaded layer becomes current, or there is none if the file held no layers.
		m_pCurrentLayer = m_arrLayers.GetSize() > 0 ? m_arrLayers[0] : NULL;
	}
}

/////////////////////////////////////////////////////////////////////////////
// CSketchDoc diagnostics

#ifdef _DEBUG
void CSketchDoc::AssertValid() const
{
	CDocument::AssertValid();
}

void CSketchDoc::Dump(CDumpContext& dc) const
{
	CDocument::Dump(dc);
	dc << "layers = " << m_arrLayers.GetSize() << "\n";
}
#endif //_DEBUG

/////////////////////////////////////////////////////////////////////////////
// CSketchDoc commands

void CSketchDoc::OnEditLayers()
{
	CLayerDlg dlg(this);
	dlg.DoModal();
}

void CSketchDoc::OnEditGroup()
{
	// Only a Group call that returns a shape marks the document modified and redraws the views.
	if (m_pCurrentLayer != NULL && m_pCurrentLayer->Group() != NULL)
	{
		SetModifiedFlag();
		UpdateAllViews(NULL);
	}
}

void CSketchDoc::OnUpdateEditGroup(CCmdUI* pCmdUI)
{
	int nSelected = 0;
	if (m_pCurrentLayer != NULL)
	{
		POSITION pos = m_pCurrentLayer->GetHeadPosition();
		// Counting stops at two, which is all the enable test needs, and only shapes on the
		// current layer are counted.
		while (pos != NULL && nSelected < 2)
			if (m_pCurrentLayer->GetNext(pos)->IsSelected())
				nSelected++;
	}
	pCmdUI->Enable(nSelected >= 2);
}

void CSketchDoc::OnEditUngroup()
{
	if (m_pCurrentLayer == NULL)
		return;
	POSITION pos = m_pCurrentLayer->GetHeadPosition();
	while (pos != NULL)
	{
		CShape* pShape = m_pCurrentLayer->GetNext(pos);
		// Only the first selected group found on the current layer is ungrouped per command.
		if (pShape->IsSelected() && pShape->IsKindOf(RUNTIME_CLASS(CGroupShape)))
		{
			m_pCurrentLayer->Ungroup((CGroupShape*)pShape);
			SetModifiedFlag();
			UpdateAllViews(NULL);
			return;
		}
	}
}

void CSketchDoc::OnUpdateEditUngroup(CCmdUI* pCmdUI)
{
	BOOL bEnable = FALSE;
	if (m_pCurrentLayer != NULL)
	{
		POSITION pos = m_pCurrentLayer->GetHeadPosition();
		while (pos != NULL && !bEnable)
		{
			CShape* pShape = m_pCurrentLayer->GetNext(pos);
			// The loop ends at the first selected group, which leaves the command enabled.
			bEnable = pShape->IsSelected() && pShape->IsKindOf(RUNTIME_CLASS(CGroupShape));
		}
	}
	pCmdUI->Enable(bEnable);
}
