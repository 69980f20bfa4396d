// Serializer.cpp : implementation of the CSketchSerializer class

#include "StdAfx.h"
#include "Serializer.h"
#include "SketchDoc.h"
#include "Palette.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

// The static count holds how many key lines have been written since the last ExportText call reset
// it.
int CSketchSerializer::m_nWritten = 0;
LPCTSTR CSketchSerializer::m_pszIndent = _T("  ");

CSketchSerializer::CSketchSerializer()
{
}

void CSketchSerializer::Write(CStdioFile& file, LPCTSTR lpszKey, int nValue)
{
	CString str;
	// Each Write produces a "key = value" line.
	str.Format(_T("%s = %d\n"), lpszKey, nValue);
	file.WriteString(str);
	m_nWritten++;
}

void CSketchSerializer::Write(CStdioFile& file, LPCTSTR lpszKey, LPCTSTR lpszValue)
{
	CString strValue = lpszValue;
	// Backslashes are escaped first so that the backslashes added for quotes and newlines are not
	// doubled; a"b becomes a\"b.
	strValue.Replace(_T("\\"), _T("\\\\"));
	strValue.Replace(_T("\""), _T("\\\""));
	strValue.Replace(_T("\n"), _T("\\n"));
	CString str;
	str.Format(_T("%s = \"%s\"\n"), lpszKey, (LPCTSTR)strValue);
	file.WriteString(str);
	m_nWritten++;
}

void CSketchSerializer::Write(CStdioFile& file, LPCTSTR lpszKey, const CRect& rect)
{
	CString str;
	str.Format(_T("%s = (%d, %d, %d, %d)\n"), lpszKey, rect.left, rect.top, rect.right, rect.bottom);
	file.WriteString(str);
	m_nWritten++;
}

void CSketchSerializer::Write(CStdioFile& file, LPCTSTR lpszKey, COLORREF clr, BOOL bHex)
{
	CString str;
	// Hex form writes #RRGGBB, so RGB(255,128,0) becomes #FF8000; the other form writes rgb(255,
	// 128, 0).
	if (bHex)
		str.Format(_T("%s = #%02X%02X%02X\n"), lpszKey, GetRValue(clr), GetGValue(clr), GetBValue(clr));
	else
		str.Format(_T("%s = rgb(%d, %d, %d)\n"), lpszKey, GetRValue(clr), GetGValue(clr), GetBValue(clr));
	file.WriteString(str);
	m_nWritten++;
}

BOOL CSketchSerializer::ExportText(const CSketchDoc* pDoc, LPCTSTR lpszPath)
{
	CStdioFile file;
	// modeCreate creates a new file or truncates an existing one.
	if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::typeText))
		return FALSE;
	m_nWritten = 0;
	TRY
	{
		Write(file, _T("schema"), (int)GetSchema());
		Write(file, _T("page"), CRect(CPoint(0, 0), pDoc->GetPageSize()));
		for (int i = 0; i < pDoc->GetLayerCount(); i++)
			if (!ExportLayer(file, pDoc->GetLayer(i)))
				return FALSE;
		file.Close();
	}
	CATCH(CFileException, e)
	{
		// A file error while writing makes the export return FALSE.
		return FALSE;
	}
	END_CATCH
	return TRUE;
}

BOOL CSketchSerializer::ExportLayer(CStdioFile& file, const CLayer* pLayer)
{
	file.WriteString(_T("[layer]\n"));
	Write(file, _T("name"), pLayer->GetName());
	// Boolean flags go through the int overload and are written as numbers.
	Write(file, _T("visible"), pLayer->IsVisible());
	Write(file, _T("locked"), pLayer->IsLocked());
	POSITION pos = pLayer->GetHeadPosition();
	while (pos != NULL)
	{
		const CShape* pShape = pLayer->GetNext(pos);
		// Each shape is written as an indented section named after its runtime class, followed by
		// its name, bounds, hex line colour and width.
		CString strKind = pShape->GetRuntimeClass()->m_lpszClassName;
		file.WriteString(m_pszIndent + CString(_T("[")) + strKind + _T("]\n"));
		Write(file, _T("name"), pShape->GetName());
		Write(file, _T("bounds"), pShape->GetBounds());
		Write(file, _T("line"), pShape->GetLineColor(), TRUE);
		Write(file, _T("width"), pShape->GetLineWidth());
	}
	return TRUE;
}

void CSketchSerializer::ThrowBadSchema(UINT nSchema)
{
	TRACE1("Sketch schema %u is not known\n", nSchema);
	// This call throws a CArchiveException and does not return.
	AfxThrowArchiveException(CArchiveException::badSchema);
}
