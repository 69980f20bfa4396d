// SketchObject.cpp : implementation of the CSketchObject class

#include "StdAfx.h"
#include "SketchObject.h"
#include "SketchDoc.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

IMPLEMENT_SERIAL(CSketchObject, CObject, VERSIONABLE_SCHEMA | SKETCH_SCHEMA)

int CSketchObject::m_nCount = 0;
// Ids start at 1 and each constructor takes the next one, so 0 never names an object; AssertValid
// checks this.
UINT CSketchObject::m_nNextId = 1;

/////////////////////////////////////////////////////////////////////////////
// CSketchObject construction/destruction

CSketchObject::CSketchObject()
	: m_nId(m_nNextId++), m_pDocument(NULL)
{
	// m_nCount tracks live objects. The destructor asserts that it never drops below zero.
	m_nCount++;
}

CSketchObject::CSketchObject(LPCTSTR lpszName)
	: m_nId(m_nNextId++), m_strName(lpszName), m_pDocument(NULL)
{
	m_nCount++;
}

CSketchObject::~CSketchObject()
{
	ASSERT(m_nCount > 0);
	m_nCount--;
}

/////////////////////////////////////////////////////////////////////////////
// CSketchObject attributes and operations

void CSketchObject::SetName(LPCTSTR lpszName)
{
	// An unchanged name returns early, so the document is not marked modified.
	if (m_strName == lpszName)
		return;
	m_strName = lpszName;
	MarkModified();
}

void CSketchObject::MarkModified()
{
	if (m_pDocument != NULL)
		m_pDocument->SetModifiedFlag();
}

CSketchObject* CSketchObject::Clone() const
{
	// CreateObject builds the object's own runtime class, which gives the clone a fresh id from
	// the constructor. Only the name and the document are copied.
	CSketchObject* pClone = (CSketchObject*)GetRuntimeClass()->CreateObject();
	ASSERT_VALID(pClone);
	pClone->m_strName = m_strName;
	pClone->m_pDocument = m_pDocument;
	return pClone;
}

void CSketchObject::Serialize(CArchive& ar)
{
	CObject::Serialize(ar);
	if (ar.IsStoring())
	{
		ar << (DWORD)m_nId;
		ar << m_strName;
	}
	else
	{
		DWORD dwId;
		ar >> dwId;
		ar >> m_strName;
		m_nId = (UINT)dwId;
		// Keeps new ids ahead of loaded ones: loading id 41 while the counter is 10 moves the
		// counter to 42.
		if (m_nId >= m_nNextId)
			m_nNextId = m_nId + 1;
		// The owning document comes from the archive, not from the file's data.
		m_pDocument = (CSketchDoc*)ar.m_pDocument;
	}
}

/////////////////////////////////////////////////////////////////////////////
// CSketchObject diagnostics

#ifdef _DEBUG
void CSketchObject::AssertValid() const
{
	CObject::AssertValid();
	ASSERT(m_nId != 0);
}

void CSketchObject::Dump(CDumpContext& dc) const
{
	CObject::Dump(dc);
	dc << "id = " << m_nId << " name = " << m_strName << "\n";
}
#endif //_DEBUG
