// GroupShape.cpp : implementation of the CGroupShape class

#include "StdAfx.h"
#include "GroupShape.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

IMPLEMENT_SERIAL(CGroupShape, CShape, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

CGroupShape::CGroupShape()
{
}

// The group owns its members and deletes each one.
CGroupShape::~CGroupShape()
{
	while (!m_listMembers.IsEmpty())
		delete m_listMembers.RemoveHead();
}

void CGroupShape::Add(CShape* pShape)
{
	ASSERT_VALID(pShape);
	m_listMembers.AddTail(pShape);
	// The bounds are recomputed on each add, so they always cover all members.
	RecalcBounds();
}

void CGroupShape::Remove(CShape* pShape)
{
	// Only detaches the shape; the caller takes over ownership. A shape not in the group is
	// ignored.
	POSITION pos = m_listMembers.Find(pShape);
	if (pos != NULL)
	{
		m_listMembers.RemoveAt(pos);
		RecalcBounds();
	}
}

void CGroupShape::RemoveAll()
{
	// Detaches the members without deleting them. CLayer::Ungroup relies on this before it deletes
	// the group.
	m_listMembers.RemoveAll();
	m_rcBounds.SetRectEmpty();
}

void CGroupShape::RecalcBounds()
{
	CRect rc;
	rc.SetRectEmpty();
	POSITION pos = m_listMembers.GetHeadPosition();
	while (pos != NULL)
	{
		CShape* pShape = m_listMembers.GetNext(pos);
		// The first member's bounds seed the union.
		if (rc.IsRectEmpty())
			rc = pShape->GetBounds();
		else
			rc.UnionRect(rc, pShape->GetBounds());
	}
	m_rcBounds = rc;
}

void CGroupShape::Draw(CDC* pDC)
{
	POSITION pos = m_listMembers.GetHeadPosition();
	// Members are drawn in list order, so later members appear on top.
	while (pos != NULL)
		m_listMembers.GetNext(pos)->Draw(pDC);
}

CShape::HitCode CGroupShape::HitTest(CPoint point, int nTolerance) const
{
	HitCode code = CShape::HitTest(point, nTolerance);
	if (code != hitInside)
		return code;
	POSITION pos = m_listMembers.GetHeadPosition();
	while (pos != NULL)
	{
		// A hit on any member counts as a hit inside the group, whatever code the member returned.
		if (m_listMembers.GetNext(pos)->HitTest(point, nTolerance) != hitNothing)
			return hitInside;
	}
	return hitNothing;
}

void CGroupShape::Offset(int dx, int dy)
{
	POSITION pos = m_listMembers.GetHeadPosition();
	while (pos != NULL)
		m_listMembers.GetNext(pos)->Offset(dx, dy);
	CShape::Offset(dx, dy);
}

CSketchObject* CGroupShape::Clone() const
{
	CGroupShape* pClone = (CGroupShape*)CShape::Clone();
	POSITION pos = m_listMembers.GetHeadPosition();
	while (pos != NULL)
		pClone->m_listMembers.AddTail((CShape*)m_listMembers.GetNext(pos)->Clone());
	return pClone;
}

void CGroupShape::Serialize(CArchive& ar)
{
	CShape::Serialize(ar);
	// The typed pointer list stores each member with its class, so members come back as their own
	// shape classes on load.
	m_listMembers.Serialize(ar);
}
