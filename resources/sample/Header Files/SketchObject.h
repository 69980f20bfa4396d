// SketchObject.h : interface of the CSketchObject class
//
// CSketchObject is the root of everything that is stored in a sketch:
// shapes, layers and the palette. It gives every object a unique id and a
// name, and counts the objects alive.

#if !defined(SKETCHPAD_SKETCHOBJECT_H_INCLUDED_)
#define SKETCHPAD_SKETCHOBJECT_H_INCLUDED_

class CSketchDoc;

class AFX_EXT_CLASS CSketchObject : public CObject
{
	DECLARE_SERIAL(CSketchObject)

// Construction
public:
	CSketchObject();
	CSketchObject(LPCTSTR lpszName);
	virtual ~CSketchObject();

// Attributes
public:
	UINT GetId() const { return m_nId; }            // Unique id within the document
	// The name shown in the layer dialog and the status bar.
	CString GetName() const { return m_strName; }
	void SetName(LPCTSTR lpszName);
	CSketchDoc* GetDocument() const { return m_pDocument; }
	void SetDocument(CSketchDoc* pDoc) { m_pDocument = pDoc; }

	// Number of sketch objects alive in the process.
	static int GetObjectCount() { return m_nCount; }

// Operations
public:
	virtual void Serialize(CArchive& ar);
	virtual CSketchObject* Clone() const;
	void MarkModified();            // Tells the document that the object changed

// Implementation
public:
#ifdef _DEBUG
	virtual void AssertValid() const;
	virtual void Dump(CDumpContext& dc) const;
#endif

protected:
	UINT m_nId;                     // Unique id, given at construction
	CString m_strName;              // Display name
	CSketchDoc* m_pDocument;        // Owning document, or NULL while unattached

private:
	static int m_nCount;            // Objects alive
	static UINT m_nNextId;          // Id given to the next object
};

#endif // !defined(SKETCHPAD_SKETCHOBJECT_H_INCLUDED_)
