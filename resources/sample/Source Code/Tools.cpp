// Tools.cpp : implementation of the drawing tools

#include "StdAfx.h"
#include "Sketchpad.h"
#include "Tools.h"
#include "SketchDoc.h"
#include "SketchView.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

/////////////////////////////////////////////////////////////////////////////
// CSketchTool

IMPLEMENT_DYNAMIC(CSketchTool, CCmdTarget)

BOOL CSketchTool::m_bDragging = FALSE;

CSketchTool::CSketchTool(UINT nID)
	: m_nID(nID)
{
}

CSketchTool::~CSketchTool()
{
}

HCURSOR CSketchTool::GetCursor() const
{
	return ::LoadCursor(NULL, IDC_ARROW);
}

void CSketchTool::OnLButtonDown(CSketchView* /*pView*/, UINT /*nFlags*/, const CPoint& point)
{
	// Subclasses call this first, so the press point and the last point are recorded before they
	// act.
	m_ptDown = m_ptLast = point;
	// m_bDragging is static and shared by every tool; SetTool's call to OnCancel clears it when
	// the tool changes mid-drag.
	m_bDragging = TRUE;
}

void CSketchTool::OnLButtonUp(CSketchView* /*pView*/, UINT /*nFlags*/, const CPoint& point)
{
	m_ptLast = point;
	m_bDragging = FALSE;
}

void CSketchTool::OnMouseMove(CSketchView* /*pView*/, UINT /*nFlags*/, const CPoint& point)
{
	m_ptLast = point;
}

void CSketchTool::OnCancel()
{
	m_bDragging = FALSE;
}

/////////////////////////////////////////////////////////////////////////////
// CSelectTool

CSelectTool::CSelectTool()
	: CSketchTool(ID_TOOL_SELECT), m_mode(modeNone), m_nHandle(-1)
{
}

void CSelectTool::OnLButtonDown(CSketchView* pView, UINT nFlags, const CPoint& point)
{
	CSketchTool::OnLButtonDown(pView, nFlags, point);
	CSketchDoc* pDoc = pView->GetDocument();
	// Shapes within 4 document units of the point count as hit.
	CShape* pShape = pDoc->HitTest(point, 4);
	if (pShape == NULL)
	{
		// A click on empty space starts a rubber-band net. Without Shift the old selection is
		// dropped first.
		if (!(nFlags & MK_SHIFT))
			pView->SelectNone();
		m_mode = modeNet;
		m_rcNet.SetRect(point, point);
		return;
	}
	if (pShape->IsSelected() && pShape->HitTest(point, 4) == CShape::hitHandle)
	{
		m_mode = modeSize;
		// Finds the handle within 4 units on both axes. If none matches, m_nHandle ends equal to
		// GetHandleCount().
		for (m_nHandle = 0; m_nHandle < pShape->GetHandleCount(); m_nHandle++)
		{
			CPoint pt = pShape->GetHandle(m_nHandle);
			if (abs(pt.x - point.x) <= 4 && abs(pt.y - point.y) <= 4)
				break;
		}
		return;
	}
	pView->Select(pShape, (nFlags & MK_SHIFT) != 0);
	m_mode = modeMove;
}

void CSelectTool::OnMouseMove(CSketchView* pView, UINT nFlags, const CPoint& point)
{
	// The previous point is saved before the base call overwrites m_ptLast, so Offset receives
	// both the old and the new point.
	CPoint ptLast = m_ptLast;
	CSketchTool::OnMouseMove(pView, nFlags, point);
	if (!m_bDragging)
		return;
	POSITION pos = pView->m_listSelection.GetHeadPosition();
	switch (m_mode)
	{
	case modeMove:
		while (pos != NULL)
			pView->m_listSelection.GetNext(pos)->Offset(ptLast, point);
		break;
	case modeSize:
		// Sizing moves the chosen handle of the first selected shape only.
		if (pos != NULL)
			pView->m_listSelection.GetHead()->MoveHandleTo(m_nHandle, point);
		break;
	case modeNet:
		m_rcNet.BottomRight() = point;
		pView->Invalidate(FALSE);
		break;
	default:
		break;
	}
}

void CSelectTool::OnLButtonUp(CSketchView* pView, UINT nFlags, const CPoint& point)
{
	CSketchTool::OnLButtonUp(pView, nFlags, point);
	if (m_mode == modeNet)
	{
		// The net is normalized because a drag up or to the left leaves its corners reversed.
		m_rcNet.NormalizeRect();
		CLayer* pLayer = pView->GetDocument()->GetCurrentLayer();
		if (pLayer != NULL)
		{
			POSITION pos = pLayer->GetHeadPosition();
			while (pos != NULL)
			{
				CShape* pShape = pLayer->GetNext(pos);
				CRect rcInter;
				// A shape is selected only when it lies wholly inside the net, and only the
				// current layer is searched. A net of (0,0)-(100,100) takes a shape at
				// (10,10)-(50,50), but for (90,90)-(120,120) the overlap (90,90)-(100,100) differs
				// from the bounds.
				if (rcInter.IntersectRect(m_rcNet, pShape->GetBounds()) && rcInter == pShape->GetBounds())
					pView->Select(pShape, TRUE);
			}
		}
	}
	m_mode = modeNone;
}

void CSelectTool::OnLButtonDblClk(CSketchView* pView, UINT /*nFlags*/, const CPoint& /*point*/)
{
	// The message is sent synchronously to the view, whose OnEditProperties opens the dialog for
	// the current selection.
	pView->SendMessage(WM_COMMAND, ID_EDIT_PROPERTIES);
}

/////////////////////////////////////////////////////////////////////////////
// CShapeTool

CShapeTool::CShapeTool(UINT nID, UINT nKind)
	: CSketchTool(nID), m_nKind(nKind), m_pNewShape(NULL)
{
}

HCURSOR CShapeTool::GetCursor() const
{
	return ::LoadCursor(NULL, IDC_CROSS);
}

void CShapeTool::OnLButtonDown(CSketchView* pView, UINT nFlags, const CPoint& point)
{
	CSketchTool::OnLButtonDown(pView, nFlags, point);
	pView->SelectNone();
	// The new shape starts with zero size at the press point and is added and selected at once, so
	// it shows while being dragged.
	m_pNewShape = CShape::CreateShape(m_nKind, CRect(point, point));
	if (m_pNewShape == NULL)
		return;
	CSketchApp* pApp = (CSketchApp*)AfxGetApp();
	m_pNewShape->SetLineColor(pApp->m_clrDefaultLine);
	m_pNewShape->SetLineWidth(pApp->m_nDefaultLineWidth);
	pView->GetDocument()->AddShape(m_pNewShape);
	pView->Select(m_pNewShape);
}

void CShapeTool::OnMouseMove(CSketchView* pView, UINT nFlags, const CPoint& point)
{
	CSketchTool::OnMouseMove(pView, nFlags, point);
	if (m_bDragging && m_pNewShape != NULL)
		m_pNewShape->MoveHandleTo(m_pNewShape->GetHandleCount() / 2, point);
}

void CShapeTool::OnLButtonUp(CSketchView* pView, UINT nFlags, const CPoint& point)
{
	CSketchTool::OnLButtonUp(pView, nFlags, point);
	if (m_pNewShape != NULL && m_pNewShape->GetBounds().IsRectNull())
	{
		// A click without a drag makes no shape.
		pView->Deselect(m_pNewShape);
		// The view lets go of the shape before RemoveShape deletes it.
		pView->GetDocument()->RemoveShape(m_pNewShape);
	}
	// Cleared so that later moves without a press do not touch the finished shape.
	m_pNewShape = NULL;
}

void CShapeTool::OnCancel()
{
	CSketchTool::OnCancel();
	// Only the pointer is dropped; a shape already added stays in the document.
	m_pNewShape = NULL;
}
