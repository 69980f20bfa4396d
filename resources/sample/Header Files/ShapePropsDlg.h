// ShapePropsDlg.h : interface of the CShapePropsDlg class
//
// The properties dialog of the selected shapes: name, pen and fill.

#if !defined(SKETCHPAD_SHAPEPROPSDLG_H_INCLUDED_)
#define SKETCHPAD_SHAPEPROPSDLG_H_INCLUDED_

class CShape;

class CShapePropsDlg : public CDialog
{
// Construction
public:
	CShapePropsDlg(CWnd* pParent = NULL);   // standard constructor

// Dialog Data
	//{{AFX_DATA(CShapePropsDlg)
	enum { IDD = IDD_SHAPE_PROPS };
	CString m_strName;
	int     m_nLineWidth;
	BOOL    m_bFilled;
	//}}AFX_DATA
	COLORREF m_clrLine;
	COLORREF m_clrFill;

	// Fills the dialog data from a shape...
	void LoadFrom(const CShape* pShape);
	// ...and writes it back to a shape.
	void SaveTo(CShape* pShape) const;

// Overrides
	// ClassWizard generated virtual function overrides
	//{{AFX_VIRTUAL(CShapePropsDlg)
	protected:
	virtual void DoDataExchange(CDataExchange* pDX);    // DDX/DDV support
	//}}AFX_VIRTUAL

// Implementation
protected:
	void DrawSwatch(UINT nID, COLORREF clr);

	// Generated message map functions
	//{{AFX_MSG(CShapePropsDlg)
	virtual BOOL OnInitDialog();
	afx_msg void OnLineColor();
	afx_msg void OnFillColor();
	afx_msg void OnFilled();
	afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
	//}}AFX_MSG
	DECLARE_MESSAGE_MAP()
};

#endif // !defined(SKETCHPAD_SHAPEPROPSDLG_H_INCLUDED_)
