// Layer.cpp : implementation of the CLayer class

#include "StdAfx.h"
#include "Layer.h"
#include "GroupShape.h"
#include "SketchDoc.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

IMPLEMENT_SERIAL(CLayer, CSketchObject, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

CLayer::CLayer()
	: m_bVisible(TRUE), m_bLocked(FALSE), m_nOpacity(255)
{
}

CLayer::CLayer(LPCTSTR lpszName)
	: CSketchObject(lpszName), m_bVisible(TRUE), m_bLocked(FALSE), m_nOpacity(255)
{
}

// The layer owns its shapes, so destroying it deletes them.
CLayer::~CLayer()
{
	RemoveAll();
}

void CLayer::SetVisible(BOOL bVisible)
{
	if (m_bVisible == bVisible)
		return;
	m_bVisible = bVisible;
	// A layer not attached to a document has no views to repaint.
	if (m_pDocument != NULL)
		m_pDocument->UpdateAllViews(NULL);
	MarkModified();
}

void CLayer::SetLocked(BOOL bLocked)
{
	// Locking only affects hit testing, not drawing, so no views are updated.
	m_bLocked = bLocked;
	MarkModified();
}

POSITION CLayer::GetHeadPosition() const
{
	return m_listShapes.GetHeadPosition();
}

CShape* CLayer::GetNext(POSITION& pos) const
{
	return m_listShapes.GetNext(pos);
}

void CLayer::Add(CShape* pShape)
{
	ASSERT_VALID(pShape);
	// A shape may belong to only one layer at a time.
	ASSERT(pShape->m_pLayer == NULL);
	m_listShapes.AddTail(pShape);
	pShape->m_pLayer = this;
	pShape->SetDocument(m_pDocument);
	MarkModified();
}

void CLayer::Add(CShape* pShape, int nIndex)
{
	// FindIndex returns NULL past the end, so such an index appends. With 3 shapes, nIndex 3
	// appends and nIndex 0 puts the shape at the bottom, drawn first.
	POSITION pos = m_listShapes.FindIndex(nIndex);
	if (pos == NULL)
	{
		Add(pShape);
		return;
	}
	m_listShapes.InsertBefore(pos, pShape);
	pShape->m_pLayer = this;
	pShape->SetDocument(m_pDocument);
	MarkModified();
}

// Appends clones; the source layer keeps its own shapes.
void CLayer::Add(const CLayer& layer)
{
	POSITION pos = layer.GetHeadPosition();
	while (pos != NULL)
		Add((CShape*)layer.GetNext(pos)->Clone());
}

// Detaches without deleting, so the caller takes over ownership. Returns FALSE when the shape is
// not in this layer.
BOOL CLayer::Remove(CShape* pShape)
{
	POSITION pos = m_listShapes.Find(pShape);
	if (pos == NULL)
		return FALSE;
	m_listShapes.RemoveAt(pos);
	pShape->m_pLayer = NULL;
	MarkModified();
	return TRUE;
}

void CLayer::RemoveAll()
{
	while (!m_listShapes.IsEmpty())
		delete m_listShapes.RemoveHead();
}

// List order is drawing order, so the tail is drawn last and shows in front.
void CLayer::BringToFront(CShape* pShape)
{
	POSITION pos = m_listShapes.Find(pShape);
	if (pos != NULL)
	{
		m_listShapes.RemoveAt(pos);
		m_listShapes.AddTail(pShape);
		pShape->Invalidate();
		MarkModified();
	}
}

void CLayer::SendToBack(CShape* pShape)
{
	POSITION pos = m_listShapes.Find(pShape);
	if (pos != NULL)
	{
		m_listShapes.RemoveAt(pos);
		m_listShapes.AddHead(pShape);
		pShape->Invalidate();
		MarkModified();
	}
}

CShape* CLayer::HitTest(CPoint point, int nTolerance) const
{
	// Shapes on hidden or locked layers cannot be picked.
	if (!m_bVisible || m_bLocked)
		return NULL;
	// Front to back: the shape drawn last is hit first.
	POSITION pos = m_listShapes.GetTailPosition();
	while (pos != NULL)
	{
		CShape* pShape = m_listShapes.GetPrev(pos);
		if (pShape->HitTest(point, nTolerance) != CShape::hitNothing)
			return pShape;
	}
	return NULL;
}

int CLayer::Select(const CRect& rect)
{
	int nCount = 0;
	POSITION pos = m_listShapes.GetHeadPosition();
	while (pos != NULL)
	{
		CShape* pShape = m_listShapes.GetNext(pos);
		CRect rcInter;
		// Selects only shapes that lie wholly inside rect, where the intersection equals the
		// bounds. With rect (0,0,100,100), a shape at (10,10,50,50) is selected, but
		// (90,90,120,120) clips to (90,90,100,100) and is not. Other selections are left as they
		// are.
		if (rcInter.IntersectRect(rect, pShape->GetBounds()) && rcInter == pShape->GetBounds())
		{
			pShape->Select(TRUE);
			nCount++;
		}
	}
	return nCount;
}

void CLayer::Draw(CDC* pDC, const CRect& rcClip)
{
	if (!m_bVisible)
		return;
	POSITION pos = m_listShapes.GetHeadPosition();
	while (pos != NULL)
	{
		CShape* pShape = m_listShapes.GetNext(pos);
		CRect rcInter;
		// Shapes outside the clip rectangle are skipped. IntersectRect fails for empty bounds, so
		// a shape with empty bounds is never drawn.
		if (rcInter.IntersectRect(rcClip, pShape->GetBounds()))
			pShape->Draw(pDC);
	}
}

CGroupShape* CLayer::Group()
{
	CGroupShape* pGroup = new CGroupShape;
	POSITION pos = m_listShapes.GetHeadPosition();
	while (pos != NULL)
	{
		// The position is saved before GetNext advances it, so the current shape can be removed
		// without breaking the walk.
		POSITION posCur = pos;
		CShape* pShape = m_listShapes.GetNext(pos);
		if (pShape->IsSelected())
		{
			m_listShapes.RemoveAt(posCur);
			pShape->Select(FALSE);
			pShape->m_pLayer = NULL;
			// Selected shapes go into the group in drawing order, and the group is then appended
			// at the front of the layer.
			pGroup->Add(pShape);
		}
	}
	// With nothing selected, the empty group is deleted and NULL is returned.
	if (pGroup->GetCount() == 0)
	{
		delete pGroup;
		return NULL;
	}
	Add(pGroup);
	pGroup->Select(TRUE);
	return pGroup;
}

void CLayer::Ungroup(CGroupShape* pGroup)
{
	// Only a group in this layer is ungrouped; otherwise nothing happens.
	if (!Remove(pGroup))
		return;
	POSITION pos = pGroup->m_listMembers.GetHeadPosition();
	while (pos != NULL)
	{
		CShape* pShape = pGroup->m_listMembers.GetNext(pos);
		// Members return at the front in group order, each one selected.
		Add(pShape);
		pShape->Select(TRUE);
	}
	// Detaching the members first keeps them alive when the group is deleted.
	pGroup->RemoveAll();
	delete pGroup;
}

CLayer& CLayer::operator=(const CLayer& layer)
{
	// The self-assignment check matters because RemoveAll would delete the very shapes about to be
	// copied.
	if (this != &layer)
	{
		RemoveAll();
		m_strName = layer.m_strName;
		m_bVisible = layer.m_bVisible;
		m_bLocked = layer.m_bLocked;
		m_nOpacity = layer.m_nOpacity;
		// The shapes are deep-copied through clones, so the two layers own separate shapes.
		Add(layer);
	}
	return *this;
}

CSketchObject* CLayer::Clone() const
{
	// The assignment copies the name, the flags and clones of every shape into the new layer.
	CLayer* pClone = (CLayer*)CSketchObject::Clone();
	*pClone = *this;
	return pClone;
}

void CLayer::Serialize(CArchive& ar)
{
	CSketchObject::Serialize(ar);
	// Both flags are written as bytes, then the opacity; loading must read the same order.
	if (ar.IsStoring())
		ar << (BYTE)m_bVisible << (BYTE)m_bLocked << m_nOpacity;
	else
	{
		BYTE bVisible, bLocked;
		ar >> bVisible >> bLocked >> m_nOpacity;
		m_bVisible = bVisible;
		m_bLocked = bLocked;
	}
	m_listShapes.Serialize(ar);
	if (!ar.IsStoring())
	{
		// The layer back-pointer is not stored in the archive, so it is set again after loading.
		POSITION pos = m_listShapes.GetHeadPosition();
		while (pos != NULL)
			m_listShapes.GetNext(pos)->m_pLayer = this;
	}
}

#ifdef _DEBUG
void CLayer::AssertValid() const
{
	CSketchObject::AssertValid();
	m_listShapes.AssertValid();
}

void CLayer::Dump(CDumpContext& dc) const
{
	CSketchObject::Dump(dc);
	dc << "shapes = " << m_listShapes.GetCount() << "\n";
}
#endif //_DEBUG
