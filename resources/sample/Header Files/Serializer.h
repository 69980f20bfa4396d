// Serializer.h : interface of the CSketchSerializer class
//
// Reads and writes sketches in the archive format and exports them as
// plain text for diffing. Everything is static; the class is never made.

#if !defined(SKETCHPAD_SERIALIZER_H_INCLUDED_)
#define SKETCHPAD_SERIALIZER_H_INCLUDED_

class CSketchDoc;
class CShape;
class CLayer;

class CSketchSerializer : public CObject
{
public:
	// Writes one value to a text export.
	static void Write(CStdioFile& file, LPCTSTR lpszKey, int nValue);
	static void Write(CStdioFile& file, LPCTSTR lpszKey, LPCTSTR lpszValue);
	static void Write(CStdioFile& file, LPCTSTR lpszKey, const CRect& rect);
	static void Write(CStdioFile& file, LPCTSTR lpszKey, COLORREF clr, BOOL bHex);

	// Writes the whole document as text.
	static BOOL ExportText(const CSketchDoc* pDoc, LPCTSTR lpszPath);
	static BOOL ExportLayer(CStdioFile& file, const CLayer* pLayer);

	// Archive schema checks.
	static BOOL IsKnownSchema(UINT nSchema) { return nSchema >= 1 && nSchema <= SKETCH_SCHEMA; }
	static UINT GetSchema() { return SKETCH_SCHEMA; }
	static void ThrowBadSchema(UINT nSchema);

	static int m_nWritten;          // Values written by the last export
	static LPCTSTR m_pszIndent;     // Indentation of nested groups

private:
	CSketchSerializer();            // Not made: all members are static
};

#endif // !defined(SKETCHPAD_SERIALIZER_H_INCLUDED_)
