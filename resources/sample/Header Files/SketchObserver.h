// SketchObserver.h : interface of the CSketchObserver class
//
// A window that wants to hear about changes in a sketch implements this
// interface and registers itself with the document. It is a plain C++
// class with no framework base; windows add it as a second base class.

#if !defined(SKETCHPAD_SKETCHOBSERVER_H_INCLUDED_)
#define SKETCHPAD_SKETCHOBSERVER_H_INCLUDED_

class CShape;
class CLayer;

class CSketchObserver
{
public:
	CSketchObserver() : m_bMuted(FALSE) {}
	virtual ~CSketchObserver() {}

	// Called after a shape was added, changed or removed.
	virtual void OnShapeChanged(CShape* pShape, UINT nHint) = 0;
	// Called after the layer list of the document changed.
	virtual void OnLayersChanged() = 0;
	virtual void OnSelectionChanged() {}      // Default: nothing to do

	/* Muted observers are skipped while the document notifies. */
	void Mute(BOOL bMute = TRUE) { m_bMuted = bMute; }
	BOOL IsMuted() const { return m_bMuted; }

	// Hints passed with OnShapeChanged
	enum
	{
		hintAdded = 1,
		hintChanged = 2,
		hintRemoved = 3
	};

private:
	BOOL m_bMuted;
};

#endif // !defined(SKETCHPAD_SKETCHOBSERVER_H_INCLUDED_)
