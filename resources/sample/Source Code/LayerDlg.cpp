// LayerDlg.cpp : implementation of the CLayerDlg class

#include "StdAfx.h"
#include "Sketchpad.h"
#include "LayerDlg.h"
#include "SketchDoc.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

// The dialog edits the document's layers directly, and m_bChanged records whether anything was
// touched.
CLayerDlg::CLayerDlg(CSketchDoc* pDoc, CWnd* pParent /*=NULL*/)
	: CDialog(CLayerDlg::IDD, pParent), m_pDoc(pDoc), m_bChanged(FALSE)
{
	//{{AFX_DATA_INIT(CLayerDlg)
	m_strLayerName = _T("");
	m_bVisible = TRUE;
	m_bLocked = FALSE;
	//}}AFX_DATA_INIT
}

void CLayerDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialog::DoDataExchange(pDX);
	//{{AFX_DATA_MAP(CLayerDlg)
	DDX_Control(pDX, IDC_LAYER_LIST, m_listLayers);
	DDX_Text(pDX, IDC_LAYER_NAME, m_strLayerName);
	DDX_Check(pDX, IDC_LAYER_VISIBLE, m_bVisible);
	DDX_Check(pDX, IDC_LAYER_LOCKED, m_bLocked);
	//}}AFX_DATA_MAP
}

BEGIN_MESSAGE_MAP(CLayerDlg, CDialog)
	//{{AFX_MSG_MAP(CLayerDlg)
	ON_LBN_SELCHANGE(IDC_LAYER_LIST, OnSelchangeLayerList)
	ON_BN_CLICKED(IDC_LAYER_UP, OnLayerUp)
	ON_BN_CLICKED(IDC_LAYER_DOWN, OnLayerDown)
	ON_BN_CLICKED(IDC_LAYER_VISIBLE, OnLayerVisible)
	ON_BN_CLICKED(IDC_LAYER_LOCKED, OnLayerLocked)
	ON_EN_KILLFOCUS(IDC_LAYER_NAME, OnKillfocusLayerName)
	//}}AFX_MSG_MAP
END_MESSAGE_MAP()

BOOL CLayerDlg::OnInitDialog()
{
	CDialog::OnInitDialog();
	FillList();
	// Row 0 is the top layer.
	m_listLayers.SetCurSel(0);
	UpdateControls();
	return TRUE;
}

void CLayerDlg::FillList()
{
	// Top layer first, as the user sees them stacked.
	m_listLayers.ResetContent();
	// Rows run from the highest layer index down, so row 0 shows the layer drawn last.
	for (int i = m_pDoc->GetLayerCount() - 1; i >= 0; i--)
		m_listLayers.AddString(m_pDoc->GetLayer(i)->GetName());
}

int CLayerDlg::GetSelectedLayer() const
{
	int nSel = m_listLayers.GetCurSel();
	// Maps a row to a layer index: with 4 layers, row 0 is layer 3 and row 3 is layer 0. No
	// selection gives -1.
	return nSel == LB_ERR ? -1 : m_pDoc->GetLayerCount() - 1 - nSel;
}

void CLayerDlg::UpdateControls()
{
	int nLayer = GetSelectedLayer();
	if (nLayer < 0)
		return;
	CLayer* pLayer = m_pDoc->GetLayer(nLayer);
	m_strLayerName = pLayer->GetName();
	m_bVisible = pLayer->IsVisible();
	m_bLocked = pLayer->IsLocked();
	UpdateData(FALSE);
	// Up is disabled on the top layer and Down on the bottom one.
	GetDlgItem(IDC_LAYER_UP)->EnableWindow(nLayer < m_pDoc->GetLayerCount() - 1);
	GetDlgItem(IDC_LAYER_DOWN)->EnableWindow(nLayer > 0);
}

void CLayerDlg::OnSelchangeLayerList()
{
	UpdateControls();
}

void CLayerDlg::OnLayerUp()
{
	int nLayer = GetSelectedLayer();
	if (nLayer < 0 || nLayer >= m_pDoc->GetLayerCount() - 1)
		return;
	m_pDoc->MoveLayer(nLayer, nLayer + 1);
	m_bChanged = TRUE;
	FillList();
	// The layer is now at nLayer + 1, whose row is count - 1 - (nLayer + 1). With 4 layers, moving
	// layer 1 up selects row 1.
	m_listLayers.SetCurSel(m_pDoc->GetLayerCount() - 2 - nLayer);
	UpdateControls();
}

void CLayerDlg::OnLayerDown()
{
	int nLayer = GetSelectedLayer();
	if (nLayer <= 0)
		return;
	m_pDoc->MoveLayer(nLayer, nLayer - 1);
	m_bChanged = TRUE;
	FillList();
	// The layer is now at nLayer - 1, whose row is count - 1 - (nLayer - 1) = count - nLayer.
	m_listLayers.SetCurSel(m_pDoc->GetLayerCount() - nLayer);
	UpdateControls();
}

void CLayerDlg::OnLayerVisible()
{
	// Reads the check box into m_bVisible before it is applied.
	UpdateData(TRUE);
	int nLayer = GetSelectedLayer();
	if (nLayer >= 0)
		m_pDoc->GetLayer(nLayer)->SetVisible(m_bVisible);
	m_bChanged = TRUE;
}

void CLayerDlg::OnLayerLocked()
{
	UpdateData(TRUE);
	int nLayer = GetSelectedLayer();
	if (nLayer >= 0)
		m_pDoc->GetLayer(nLayer)->SetLocked(m_bLocked);
	m_bChanged = TRUE;
}

void CLayerDlg::OnKillfocusLayerName()
{
	UpdateData(TRUE);
	int nLayer = GetSelectedLayer();
	// An empty name is ignored, so the layer keeps its old name.
	if (nLayer < 0 || m_strLayerName.IsEmpty())
		return;
	m_pDoc->GetLayer(nLayer)->SetName(m_strLayerName);
	int nSel = m_listLayers.GetCurSel();
	// The row's text is replaced by deleting and reinserting it at the same place, and then the
	// row is selected again.
	m_listLayers.DeleteString(nSel);
	m_listLayers.InsertString(nSel, m_strLayerName);
	m_listLayers.SetCurSel(nSel);
	m_bChanged = TRUE;
}

void CLayerDlg::OnOK()
{
	// Applies the name in the edit box even if the box has not lost focus.
	OnKillfocusLayerName();
	if (m_bChanged)
	{
		// The document is marked modified and the views redrawn once, and only if something
		// changed.
		m_pDoc->SetModifiedFlag();
		m_pDoc->UpdateAllViews(NULL);
	}
	CDialog::OnOK();
}
