// ShapePropsDlg.cpp : implementation of the CShapePropsDlg class

#include "StdAfx.h"
#include "Sketchpad.h"
#include "ShapePropsDlg.h"
#include "ClosedShape.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

CShapePropsDlg::CShapePropsDlg(CWnd* pParent /*=NULL*/)
	: CDialog(CShapePropsDlg::IDD, pParent)
{
	//{{AFX_DATA_INIT(CShapePropsDlg)
	m_strName = _T("");
	// The width starts at 1, inside the 1 to 100 range that DoDataExchange enforces.
	m_nLineWidth = 1;
	m_bFilled = FALSE;
	//}}AFX_DATA_INIT
	m_clrLine = RGB(0, 0, 0);
	m_clrFill = RGB(255, 255, 255);
}

void CShapePropsDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialog::DoDataExchange(pDX);
	//{{AFX_DATA_MAP(CShapePropsDlg)
	DDX_Text(pDX, IDC_SHAPE_NAME, m_strName);
	DDX_Text(pDX, IDC_LINE_WIDTH, m_nLineWidth);
	// If the dialog is closed with OK while the entry is outside 1 to 100, validation fails, the
	// dialog stays open, and no shape receives the value.
	DDV_MinMaxInt(pDX, m_nLineWidth, 1, 100);
	DDX_Check(pDX, IDC_FILLED, m_bFilled);
	//}}AFX_DATA_MAP
}

BEGIN_MESSAGE_MAP(CShapePropsDlg, CDialog)
	//{{AFX_MSG_MAP(CShapePropsDlg)
	ON_BN_CLICKED(IDC_LINE_COLOR, OnLineColor)
	ON_BN_CLICKED(IDC_FILL_COLOR, OnFillColor)
	ON_BN_CLICKED(IDC_FILLED, OnFilled)
	ON_WM_DRAWITEM()
	//}}AFX_MSG_MAP
END_MESSAGE_MAP()

void CShapePropsDlg::LoadFrom(const CShape* pShape)
{
	m_strName = pShape->GetName();
	m_nLineWidth = pShape->GetLineWidth();
	m_clrLine = pShape->GetLineColor();
	// Fill settings are read only from closed shapes. For any other shape the fill members keep
	// their earlier values.
	if (pShape->IsKindOf(RUNTIME_CLASS(CClosedShape)))
	{
		const CClosedShape* pClosed = (const CClosedShape*)pShape;
		m_bFilled = pClosed->IsFilled();
		m_clrFill = pClosed->GetFillColor();
	}
}

void CShapePropsDlg::SaveTo(CShape* pShape) const
{
	pShape->SetName(m_strName);
	pShape->SetLineWidth(m_nLineWidth);
	pShape->SetLineColor(m_clrLine);
	// The same kind check guards writing, so shapes that are not closed never receive the fill
	// values.
	if (pShape->IsKindOf(RUNTIME_CLASS(CClosedShape)))
	{
		CClosedShape* pClosed = (CClosedShape*)pShape;
		pClosed->SetFilled(m_bFilled);
		pClosed->SetFillColor(m_clrFill);
	}
}

BOOL CShapePropsDlg::OnInitDialog()
{
	CDialog::OnInitDialog();
	// The fill color button starts enabled only if the loaded shape is filled; OnFilled keeps it
	// in step after that.
	GetDlgItem(IDC_FILL_COLOR)->EnableWindow(m_bFilled);
	return TRUE;
}

void CShapePropsDlg::DrawSwatch(UINT nID, COLORREF clr)
{
	CWnd* pWnd = GetDlgItem(nID);
	// Invalidate followed by UpdateWindow forces the owner-draw repaint at once, before the swatch
	// is painted over it through a client DC.
	pWnd->Invalidate();
	pWnd->UpdateWindow();
	CClientDC dc(pWnd);
	CRect rc;
	pWnd->GetClientRect(rc);
	rc.DeflateRect(4, 4);
	dc.FillSolidRect(rc, clr);
}

void CShapePropsDlg::OnLineColor()
{
	// CC_FULLOPEN shows the custom color section. Canceling leaves the old color in place.
	CColorDialog dlg(m_clrLine, CC_FULLOPEN, this);
	if (dlg.DoModal() == IDOK)
	{
		m_clrLine = dlg.GetColor();
		DrawSwatch(IDC_LINE_COLOR, m_clrLine);
	}
}

void CShapePropsDlg::OnFillColor()
{
	CColorDialog dlg(m_clrFill, CC_FULLOPEN, this);
	if (dlg.DoModal() == IDOK)
	{
		m_clrFill = dlg.GetColor();
		DrawSwatch(IDC_FILL_COLOR, m_clrFill);
	}
}

void CShapePropsDlg::OnFilled()
{
	// Reads every control back into the members so m_bFilled matches the new check state; this
	// also runs the line width check.
	UpdateData(TRUE);
	GetDlgItem(IDC_FILL_COLOR)->EnableWindow(m_bFilled);
}

void CShapePropsDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
	if (nIDCtl == IDC_LINE_COLOR || nIDCtl == IDC_FILL_COLOR)
	{
		CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
		CRect rc(lpDrawItemStruct->rcItem);
		// A pressed button gets a sunken edge, and the color fills the area 4 pixels inside that
		// edge.
		pDC->DrawEdge(rc, (lpDrawItemStruct->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
		rc.DeflateRect(4, 4);
		pDC->FillSolidRect(rc, nIDCtl == IDC_LINE_COLOR ? m_clrLine : m_clrFill);
		return;
	}
	CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}
