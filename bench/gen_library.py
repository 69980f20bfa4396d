#!/usr/bin/env python3
"""Writes a generated class library in the style of MFC applications and
extension libraries: N classes spread over headers of one to six classes in
OUT/"Header Files"/, with deep and wide inheritance, some multiple
inheritance, framework bases, and the header habits of such code (comments of
every style, include guards, access labels, virtual and static members,
overloads, inline bodies, enums, nested types, preprocessor branches and the
message-map macros). The same seed and size always give the same bytes.

usage: gen_library.py N OUT [--seed S]
"""

import argparse
import os
import random

FRAMEWORK = [
    "CObject", "CCmdTarget", "CWnd", "CView", "CScrollView", "CFormView", "CEditView",
    "CDocument", "CDialog", "CPropertyPage", "CPropertySheet", "CFrameWnd", "CMDIFrameWnd",
    "CMDIChildWnd", "CControlBar", "CToolBar", "CStatusBar", "CDialogBar", "CListCtrl",
    "CTreeCtrl", "CEdit", "CButton", "CStatic", "CComboBox", "CListBox", "CWinApp",
    "CWinThread", "CException", "CFile", "CSplitterWnd", "CRecordset", "CAsyncSocket",
]
# Base kind -> class-name suffix, so a view class looks like a view.
KIND = {
    "CView": "View", "CScrollView": "View", "CFormView": "FormView", "CEditView": "EditView",
    "CDocument": "Doc", "CDialog": "Dlg", "CPropertyPage": "Page", "CPropertySheet": "Sheet",
    "CFrameWnd": "Frame", "CMDIFrameWnd": "MainFrame", "CMDIChildWnd": "ChildFrame",
    "CControlBar": "Bar", "CToolBar": "ToolBar", "CStatusBar": "StatusBar", "CDialogBar": "DlgBar",
    "CListCtrl": "ListCtrl", "CTreeCtrl": "TreeCtrl", "CEdit": "Edit", "CButton": "Button",
    "CStatic": "Label", "CComboBox": "Combo", "CListBox": "List", "CWinApp": "App",
    "CWinThread": "Thread", "CException": "Exception", "CFile": "File", "CSplitterWnd": "Splitter",
    "CRecordset": "Set", "CAsyncSocket": "Socket", "CWnd": "Wnd", "CCmdTarget": "Target",
    "CObject": "Obj",
}
MIXINS = ["CNoTrackObject", "CSimpleList", "CDataExchange", "CPrintInfo"]
WORDS = [
    "Grid", "Chart", "Dock", "Tool", "Panel", "Report", "Data", "Shape", "Layer", "Cell",
    "Header", "Ruler", "Axis", "Legend", "Outline", "Tab", "Page", "Image", "Font", "Color",
    "Print", "Preview", "Search", "Filter", "Sort", "Column", "Row", "Field", "Record", "Query",
    "Link", "Node", "Tree", "Graph", "Map", "Zoom", "Scroll", "Split", "Frame", "Border",
    "Caption", "Menu", "Status", "Progress", "Timer", "Clock", "Calendar", "Date", "Time", "Note",
]
TYPES = ["int", "UINT", "BOOL", "DWORD", "LONG", "double", "CString", "CRect", "CPoint",
         "CSize", "COLORREF", "CFont*", "CBrush*", "HWND", "LPCTSTR", "CStringArray", "CPtrList"]
PARAMS = ["int nIndex", "UINT nID", "BOOL bRedraw = TRUE", "LPCTSTR lpszText", "CDC* pDC",
          "const CRect& rect", "CPoint point", "COLORREF clr", "CWnd* pParent = NULL",
          "DWORD dwStyle = WS_CHILD | WS_VISIBLE", "const CString& strName", "double dValue",
          "int nMode = 0", "CArchive& ar", "LPARAM lParam", "WPARAM wParam"]
VERBS = ["Get", "Set", "Update", "Draw", "Find", "Load", "Save", "Reset", "Insert", "Remove",
         "Select", "Measure", "Layout", "Refresh", "Apply", "Copy", "Paste", "Validate"]
MSGS = ["OnPaint()", "OnSize(UINT nType, int cx, int cy)", "OnLButtonDown(UINT nFlags, CPoint point)",
        "OnTimer(UINT nIDEvent)", "OnEraseBkgnd(CDC* pDC)", "OnDestroy()", "OnSetFocus(CWnd* pOldWnd)",
        "OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)", "OnContextMenu(CWnd* pWnd, CPoint point)",
        "OnCreate(LPCREATESTRUCT lpCreateStruct)", "OnMouseMove(UINT nFlags, CPoint point)"]


MAX_DEPTH = 24  # deepest chain of project classes


def make_names(n, rnd):
    """Class names and bases: a mix of long chains, wide hubs and roots."""
    names, bases, used = [], [], set()
    hubs = []
    depth = {}  # project class name -> number of project classes above it, itself included
    chain = 0  # classes left in a long single-inheritance run
    for i in range(n):
        r = rnd.random()
        if chain == 0 and i > 0 and rnd.random() < 0.002:
            chain = rnd.randint(8, MAX_DEPTH)
        if chain > 0:
            chain -= 1
            first = names[i - 1]
        elif i == 0 or r < 0.12:
            first = rnd.choice(FRAMEWORK)
        elif r < 0.50:  # deep: continue one of the latest classes
            first = names[max(0, i - 1 - int(rnd.expovariate(0.5)))]
        elif r < 0.85 and hubs:  # wide: many classes share a few bases
            first = rnd.choice(hubs)
        else:
            first = names[rnd.randrange(i)]
        # Real class libraries stay within a few tens of levels; deeper chains
        # start again from a framework class.
        if depth.get(first, 0) >= MAX_DEPTH:
            first = rnd.choice(FRAMEWORK)
            chain = 0
        kind = KIND.get(first)
        if kind is None:  # project base: keep the kind of its name's tail
            kind = rnd.choice(["Wnd", "View", "Ctrl", "Obj", "Item", "Doc", "Dlg"])
        while True:
            name = "C" + rnd.choice(WORDS) + rnd.choice(WORDS) + kind
            if name in used:
                name += str(len(used))
            if name not in used:
                break
        used.add(name)
        b = [first]
        if i > 0 and rnd.random() < 0.08:
            second = rnd.choice(MIXINS) if rnd.random() < 0.5 else names[rnd.randrange(i)]
            if second != first:
                b.append(second)
        names.append(name)
        bases.append(b)
        depth[name] = depth.get(first, 0) + 1
        if rnd.random() < 0.02:
            hubs.append(name)
    return names, bases


def member_lines(rnd, cls, bases):
    out = []
    t = "\t"
    access = ["public", "protected", "private"]
    if rnd.random() < 0.6:
        out.append(t + rnd.choice(["DECLARE_DYNCREATE", "DECLARE_DYNAMIC", "DECLARE_SERIAL"]) + "(" + cls + ")")
    out.append("public:")
    out.append(t + cls + "();")
    out.append(t + "virtual ~" + cls + "();")
    for section in range(rnd.randint(1, 4)):
        out.append("")
        out.append("// " + rnd.choice(["Attributes", "Operations", "Implementation", "Helpers"]))
        label = rnd.choice(access)
        comment = rnd.choice(["", "  // " + rnd.choice(WORDS).lower() + " support", " /* internal */"])
        out.append(label + ":" + comment)
        for _ in range(rnd.randint(2, 9)):
            k = rnd.random()
            verb, noun = rnd.choice(VERBS), rnd.choice(WORDS)
            if k < 0.25:
                ty = rnd.choice(TYPES)
                var = "m_" + {"int": "n", "UINT": "n", "BOOL": "b", "CString": "str", "double": "d"}.get(ty, "") + noun
                pre = "static " if rnd.random() < 0.1 else ""
                note = rnd.choice(["", "", "\t// " + noun.lower() + " of the " + cls[1:].lower(),
                                   "\t/* " + verb.lower() + " state */"])
                if rnd.random() < 0.15:
                    out.append(t + "// " + "The " + noun.lower() + " kept between calls.")
                out.append(t + pre + ty + " " + ("*" if rnd.random() < 0.1 else "") + var + ";" + note)
            elif k < 0.32:
                out.append(t + "UINT m_b" + noun + " : 1;")
            elif k < 0.55:
                n = rnd.randint(0, 3)
                ps = ", ".join(rnd.sample(PARAMS, n))
                pre = rnd.choice(["", "", "virtual ", "static "])
                ret = rnd.choice(TYPES + ["void", "void", "BOOL"])
                cst = " const" if rnd.random() < 0.2 else ""
                pure = " = 0" if pre == "virtual " and rnd.random() < 0.1 else ""
                out.append(t + pre + ret + " " + verb + noun + "(" + ps + ")" + cst + pure + ";")
                if rnd.random() < 0.3:  # overloads
                    for _ in range(rnd.randint(1, 3)):
                        ps = ", ".join(rnd.sample(PARAMS, rnd.randint(1, 3)))
                        out.append(t + pre + ret + " " + verb + noun + "(" + ps + ")" + cst + ";")
            elif k < 0.65:
                ps = rnd.sample(PARAMS, rnd.randint(2, 4))
                out.append(t + "BOOL " + verb + noun + "(" + ps[0] + ",")
                for p in ps[1:-1]:
                    out.append(t + "\t" + p + ",")
                out.append(t + "\t" + ps[-1] + ");")
            elif k < 0.75:
                out.append(t + "int Get" + noun + "Count() const { return m_n" + noun + "Count; }")
            elif k < 0.82:
                out.append(t + "void Set" + noun + "(int n" + noun + ")")
                out.append(t + "{")
                out.append(t + "\tif (n" + noun + " < 0)")
                out.append(t + "\t{")
                out.append(t + "\t\tn" + noun + " = 0;")
                out.append(t + "\t}")
                out.append(t + "\tm_n" + noun + " = n" + noun + ";")
                out.append(t + "}")
            elif k < 0.87:
                out.append(t + "enum { " + ", ".join(w.lower() + noun for w in rnd.sample(WORDS, 3)) + " };")
            elif k < 0.90:
                out.append(t + "enum E" + noun)
                out.append(t + "{")
                for w in rnd.sample(WORDS, 4):
                    out.append(t + "\t" + noun.lower() + w + ",")
                out.append(t + "};")
            elif k < 0.93:
                out.append(t + "struct " + noun + "Info")
                out.append(t + "{")
                out.append(t + "\tint nSize;")
                out.append(t + "\tCString strName;")
                out.append(t + "};")
            elif k < 0.96:
                out.append("#ifdef _DEBUG")
                out.append(t + "virtual void AssertValid() const;")
                out.append(t + "virtual void Dump(CDumpContext& dc) const;")
                out.append("#endif")
            else:
                out.append(t + "/* " + verb + " the " + noun.lower() + ".")
                out.append(t + "   Called by the framework. */")
                out.append(t + "void " + verb + noun + "Now();")
    if rnd.random() < 0.5:
        out.append("")
        out.append("// Overrides")
        out.append(t + "// ClassWizard generated virtual function overrides")
        out.append(t + "//{{AFX_VIRTUAL(" + cls + ")")
        out.append(t + "public:")
        out.append(t + "virtual BOOL PreCreateWindow(CREATESTRUCT& cs);")
        out.append(t + "virtual void OnDraw(CDC* pDC);  // overridden to draw this view")
        out.append(t + "//}}AFX_VIRTUAL")
    if rnd.random() < 0.6:
        out.append("")
        out.append("// Generated message map functions")
        out.append("protected:")
        out.append(t + "//{{AFX_MSG(" + cls + ")")
        for m in rnd.sample(MSGS, rnd.randint(1, 5)):
            out.append(t + "afx_msg " + ("int " if m.startswith("OnCreate") else "BOOL " if "Erase" in m else "void ") + m + ";")
        out.append(t + "//}}AFX_MSG")
        out.append(t + "DECLARE_MESSAGE_MAP()")
    return out


def class_head(rnd, cls, bases, export):
    """The class head up to its opening brace, in one of the layouts such code uses."""
    out = []
    base_list = ", ".join("public " + b for b in bases)
    style = rnd.random()
    if style < 0.6:
        out.append("class " + export + cls + " : " + base_list)
        out.append("{")
    elif style < 0.8:
        out.append("class " + export + cls + " : " + base_list + "  // " + rnd.choice(WORDS).lower())
        out.append("{")
    elif style < 0.9:
        out.append("class " + export + cls)
        out.append("\t: " + base_list)
        out.append("{")
    else:
        out.append("class " + export + cls + " : " + base_list + " {")
    return out


def class_text(rnd, cls, bases, head=class_head, members=member_lines):
    out = ["/////////////////////////////////////////////////////////////////////////////",
           "// " + cls + " " + rnd.choice(["window", "view", "object", "control", "dialog"]), ""]
    if rnd.random() < 0.3:
        out.append("/*")
        out.append(" * " + cls + ": " + rnd.choice(WORDS).lower() + " handling for the library.")
        out.append(" * Thread safety: none.")
        out.append(" */")
    export = "AFX_EXT_CLASS " if rnd.random() < 0.3 else ""
    out += head(rnd, cls, bases, export)
    out += members(rnd, cls, bases)
    out.append("};")
    out.append("")
    return out


def header_text(rnd, title, classes, class_text=class_text):
    guard = "AFX_" + title.upper() + "_H__%08X_%04X__INCLUDED_" % (rnd.getrandbits(32), rnd.getrandbits(16))
    out = ["// " + title + ".h : interface of the " + ", ".join(c for c, _ in classes) + " class" +
           ("es" if len(classes) > 1 else ""),
           "//", "/////////////////////////////////////////////////////////////////////////////", "",
           "#if !defined(" + guard + ")", "#define " + guard, "",
           "#if _MSC_VER > 1000", "#pragma once", "#endif // _MSC_VER > 1000", ""]
    if rnd.random() < 0.5:
        out.append('#include "' + rnd.choice(WORDS) + '.h"')
        out.append("")
    if rnd.random() < 0.4:
        out.append("class " + classes[0][0] + "Helper;  // forward declaration")
        out.append("")
    for cls, bases in classes:
        out += class_text(rnd, cls, bases)
    out += ["/////////////////////////////////////////////////////////////////////////////", "",
            "//{{AFX_INSERT_LOCATION}}", "", "#endif // !defined(" + guard + ")", ""]
    return "\r\n".join(out) if rnd.random() < 0.5 else "\n".join(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("n", type=int)
    ap.add_argument("out")
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    rnd = random.Random(a.seed * 1000003 + a.n)
    names, bases = make_names(a.n, rnd)
    folder = os.path.join(a.out, "Header Files")
    os.makedirs(folder, exist_ok=True)
    i, files, total = 0, 0, 0
    while i < a.n:
        k = min(a.n - i, rnd.choice([1, 1, 1, 2, 2, 3, 4, 6]))
        group = list(zip(names[i:i + k], bases[i:i + k]))
        title = names[i][1:]
        text = header_text(rnd, title, group).encode("ascii")
        with open(os.path.join(folder, title + ".h"), "wb") as f:
            f.write(text)
        files += 1
        total += len(text)
        i += k
    print("%d classes, %d headers, %.1f MB in %s" % (a.n, files, total / 1e6, folder))


if __name__ == "__main__":
    main()
