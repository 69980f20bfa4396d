// LayerDlg.h : interface of the CLayerDlg class
//
// The layers dialog: lists the layers of the document, renames, hides,
// locks and reorders them.

#if !defined(SKETCHPAD_LAYERDLG_H_INCLUDED_)
#define SKETCHPAD_LAYERDLG_H_INCLUDED_

class CSketchDoc;

class CLayerDlg : public CDialog
{
// Construction
public:
	CLayerDlg(CSketchDoc* pDoc, CWnd* pParent = NULL);

// Dialog Data
	//{{AFX_DATA(CLayerDlg)
	enum { IDD = IDD_LAYERS };
	CListBox m_listLayers;
	CString m_strLayerName;
	BOOL    m_bVisible;
	BOOL    m_bLocked;
	//}}AFX_DATA

// Overrides
	//{{AFX_VIRTUAL(CLayerDlg)
	protected:
	virtual void DoDataExchange(CDataExchange* pDX);    // DDX/DDV support
	virtual void OnOK();
	//}}AFX_VIRTUAL

// Implementation
protected:
	void FillList();
	void UpdateControls();
	int GetSelectedLayer() const;

	CSketchDoc* m_pDoc;             // The document edited; not owned
	BOOL m_bChanged;                // Something was changed; OnOK applies it

	//{{AFX_MSG(CLayerDlg)
	virtual BOOL OnInitDialog();
	afx_msg void OnSelchangeLayerList();
	afx_msg void OnLayerUp();
	afx_msg void OnLayerDown();
	afx_msg void OnLayerVisible();
	afx_msg void OnLayerLocked();
	afx_msg void OnKillfocusLayerName();
	//}}AFX_MSG
	DECLARE_MESSAGE_MAP()
};

#endif // !defined(SKETCHPAD_LAYERDLG_H_INCLUDED_)
