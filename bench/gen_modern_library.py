#!/usr/bin/env python3
"""Writes a generated class library whose headers use what today's C++ puts
into class-library headers, beside the members of older code: N headers in
OUT/"Header Files"/ of one to three classes each, made by gen_library.py's
classes with modern members mixed in among the ordinary ones:

- member variables with initialisers (= 0, = L'\\0', {0}), arrays, references
  and pointers to functions;
- operators, defaulted, deleted and pure functions, default arguments that
  call constructors or macros, parameters that are pointers to functions,
  COM methods (STDMETHOD, STDMETHOD_) and initialiser lists continued on a
  line of their own;
- class heads with an export macro and a tab, __declspec(uuid(...)),
  alignas, attributes and final; and lines that only look like class heads:
  comment prose starting "class " and macro bodies;
- next to them members that read as before: friend classes, message-map
  macros, afx_msg handlers, several variables in one statement, bit-fields,
  inline bodies, parameter lists over several lines, static and virtual
  members and comments.

Every construct is used at least once (class i uses construct i of the list,
the others at random). Headers are ASCII but for one UTF-8 file with a byte
order mark, one UTF-16LE and one UTF-16BE file (with marks). The same seed and
size always give the same bytes.

usage: gen_modern_library.py N OUT [--seed S]
"""

import argparse
import functools
import os
import random

import gen_library as base

T = "\t"


def var(noun, prefix):
    return "m_" + prefix + noun


# Each construct: (rnd, cls, noun, verb) -> member lines (one level indented).
def init_equals(rnd, cls, noun, verb):
    ty, prefix, value = rnd.choice([("int", "n", "0"), ("UINT", "n", "0U"), ("BOOL", "b", "FALSE"),
                                    ("double", "d", "0.5"), ("CString", "str", '_T("")'),
                                    ("LONG", "l", "-1"), ("DWORD", "dw", "0xFFFFFFFF"),
                                    ("CWnd*", "p", "nullptr"), ("int", "n", "DEFAULT_" + noun.upper())])
    note = rnd.choice(["", "  // " + noun.lower() + " as last set", "\t/* none yet */"])
    return [T + ty + " " + var(noun, prefix) + " = " + value + ";" + note]


def init_char(rnd, cls, noun, verb):
    return [T + rnd.choice(["wchar_t m_ch" + noun + " = L'\\0';", "TCHAR m_ch" + noun + " = _T(',');",
                            "char m_c" + noun + " = '\"';", "wchar_t m_ch" + noun + "=L' ';"])]


def init_brace(rnd, cls, noun, verb):
    return [T + rnd.choice(["COLORREF m_clr" + noun + "{0};", "bool m_b" + noun + "{true};",
                            "CRect m_rc" + noun + "{0, 0, 0, 0};", "int m_n" + noun + " {};",
                            "static constexpr int m_nMax" + noun + "{64};"])]


def operator_compare(rnd, cls, noun, verb):
    return [T + rnd.choice(["bool operator == (const " + cls + "& o) const;",
                            "bool operator<(const " + cls + "& other) const;",
                            "BOOL operator!=(const " + cls + "& o) const { return !(*this == o); }"])]


def operator_other(rnd, cls, noun, verb):
    return [T + rnd.choice([cls + "& operator =(const " + cls + "&) = delete;",
                            cls + "& operator=(" + cls + "&& other) noexcept;",
                            cls + "& operator+=(int nDelta);", "operator BOOL() const;",
                            "int operator[](int nIndex) const;", "operator LPCTSTR() const { return m_str" + noun + "; }"])]


def default_call(rnd, cls, noun, verb):
    k = rnd.randrange(3)
    if k == 0:
        return [T + "BOOL Create(CRect rect=CRect(0,0,0,0), LPCTSTR psz=_T(\"\"));"]
    if k == 1:
        return [T + "void " + verb + noun + "(CPoint pt = CPoint(0, 0), BOOL bRedraw = TRUE);"]
    return [T + "BOOL " + verb + noun + "(CWnd* pParent,",
            T + T + "CRect rect = CRect(0, 0, 100, 20),",
            T + T + "LPCTSTR lpszText = _T(\"\"), UINT nID = 0);"]


def function_pointer_param(rnd, cls, noun, verb):
    return [T + rnd.choice([cls + "(void (*func)(), CJob* p = NULL);",
                            "void Set" + noun + "Handler(void (*pfn)(int nCode), LPVOID pData);",
                            "static BOOL " + verb + noun + "(int (CALLBACK* pfnCompare)(LPARAM, LPARAM));"])]


def function_pointer_var(rnd, cls, noun, verb):
    return [T + rnd.choice(["ULONG (PASCAL* m_lpfn" + noun + ")(ULONG a);", "void (*m_pfn" + noun + ")(int);",
                            "BOOL (CALLBACK *m_pfn" + noun + "Proc)(HWND hWnd, UINT nMsg);"])]


def pure(rnd, cls, noun, verb):
    return [T + rnd.choice(["virtual void Draw(CDC* pDC) = 0;", "virtual BOOL Is" + noun + "() const = 0;",
                            "virtual void " + verb + noun + "(int nIndex)=0;"])]


def defaulted(rnd, cls, noun, verb):
    return [T + rnd.choice([cls + "(const " + cls + "&) = delete;", cls + "(" + cls + "&& other) = default;",
                            "void " + verb + noun + "(double) = delete;"])]


def array_var(rnd, cls, noun, verb):
    return [T + rnd.choice(["CNode m_tree[TREE_SIZE];", "TCHAR m_sz" + noun + "[MAX_PATH];",
                            "int m_a" + noun + "[4][4];  // rows, columns",
                            "CPoint m_pt" + noun + "[NUM_POINTS + 1];"])]


def reference_var(rnd, cls, noun, verb):
    return [T + rnd.choice(["CMap& m_table;", "const CString& m_str" + noun + ";",
                            "CDocument &m_doc" + noun + ";"])]


def com_method(rnd, cls, noun, verb):
    return [T + rnd.choice(["STDMETHOD(put_" + noun + ")(BSTR s);", "STDMETHOD(get_" + noun + ")(BSTR* ps);",
                            "STDMETHOD_(ULONG, AddRef)();", "STDMETHOD_(BOOL, Is" + noun + ")(THIS) PURE;"])]


def init_list(rnd, cls, noun, verb):
    if rnd.random() < 0.5:
        return [T + cls + "(int n" + noun + ", BOOL b" + noun + ") :",
                T + T + "m_n" + noun + "(n" + noun + "), m_b" + noun + "(b" + noun + ")",
                T + "{", T + "}"]
    return [T + "explicit " + cls + "(CWnd* pParent)",
            T + T + ": m_pParent(pParent),",
            T + T + "  m_n" + noun + "(0), m_str" + noun + "(_T(\"\"))",
            T + "{}"]


# Members that read as they always did, written among the modern ones.
def neighbour(rnd, cls, noun, verb):
    k = rnd.randrange(6)
    if k == 0:
        return [T + "friend class C" + noun + rnd.choice(base.WORDS) + ";"]
    if k == 1:
        return [T + "int m_x" + noun + ", m_y" + noun + ";"]
    if k == 2:
        return [T + "UINT m_b" + noun + "Shown : 1;", T + "UINT m_b" + noun + "Dirty : 1;"]
    if k == 3:
        return [T + "afx_msg void OnPaint();"]
    if k == 4:
        return [T + "static " + cls + "* PASCAL From" + noun + "(HWND hWnd);"]
    return [T + "// Called when the " + noun.lower() + " changes.",
            T + "virtual void On" + noun + "Changed(const " + cls + "& from,",
            T + T + "LPARAM lHint = 0L);"]


CONSTRUCTS = [init_equals, init_char, init_brace, operator_compare, operator_other, default_call,
              function_pointer_param, function_pointer_var, pure, defaulted, array_var, reference_var,
              com_method, init_list]


def modern_chunk(rnd, cls, first):
    """A run of modern members with neighbours between them; starts with the
    construct `first` so each one is written somewhere."""
    out = []
    picks = [first] + [rnd.choice(CONSTRUCTS) for _ in range(rnd.randint(1, 4))]
    for make in picks:
        if rnd.random() < 0.5:
            out += neighbour(rnd, cls, rnd.choice(base.WORDS), rnd.choice(base.VERBS))
        out += make(rnd, cls, rnd.choice(base.WORDS), rnd.choice(base.VERBS))
    return out


def modern_members(counter, rnd, cls, bases):
    """gen_library's members with modern runs put in at section breaks (the
    blank lines, never inside a body) and the constructor or destructor
    sometimes defaulted."""
    lines = base.member_lines(rnd, cls, bases)
    out = []
    for line in lines:
        if line == T + cls + "();" and rnd.random() < 0.4:
            line = T + cls + "() = default;"
        elif line == T + "virtual ~" + cls + "();" and rnd.random() < 0.3:
            line = T + "virtual ~" + cls + "() = default;"
        if line == "" and rnd.random() < 0.7:
            out.append("")
            out.append(rnd.choice(["public:", "protected:", "private:"]) + "  // modern")
            out += modern_chunk(rnd, cls, CONSTRUCTS[counter[0] % len(CONSTRUCTS)])
            counter[0] += 1
        out.append(line)
    return out


def lookalikes(rnd):
    """Lines starting "class " that are no class head: prose in a comment, the
    body of a macro."""
    word = rnd.choice(base.WORDS)
    if rnd.random() < 0.5:
        return ["/*", "class of the " + word.lower() + " objects: one per document, made on demand.", "*/"]
    return ["#define DECLARE_" + word.upper() + "_HOLDER(name) \\", "class name \\", "{ \\", "public: \\",
            "\tint m_n" + word + "; \\", "};", ""]


def modern_head(heads, rnd, cls, bases, export):
    out = lookalikes(rnd) if rnd.random() < 0.25 else []
    base_list = " : " + ", ".join("public " + b for b in bases)
    k = heads[0] % 6
    heads[0] += 1
    if k == 0:
        return out + base.class_head(rnd, cls, bases, export)
    if k == 1:
        out.append("class LIB_API\t" + cls + base_list)
    elif k == 2:
        out.append('class __declspec(uuid("%08X-%04X-%04X-%04X-%012X")) ' % tuple(
            rnd.getrandbits(b) for b in (32, 16, 16, 16, 48)) + cls + base_list)
    elif k == 3:
        out.append("class alignas(16) " + cls + (base_list if rnd.random() < 0.5 else ""))
    elif k == 4:
        out.append("class [[nodiscard]] " + cls + (base_list if rnd.random() < 0.5 else ""))
    else:
        out.append("class " + export + cls + " final" + base_list)
    out.append("{")
    return out


def encoded(text, i, n):
    """ASCII bytes, but for three headers spread over the library: UTF-8 with
    a byte order mark, UTF-16LE and UTF-16BE with theirs (and a comment that
    needs them)."""
    marked = {n // 4: ("utf-8", b"\xef\xbb\xbf"), n // 2: ("utf-16-le", b"\xff\xfe"),
              3 * n // 4: ("utf-16-be", b"\xfe\xff")}
    if i not in marked or n < 4:
        return text.encode("ascii")
    codec, bom = marked[i]
    eol = "\r\n" if "\r\n" in text else "\n"
    text = "// Gr\u00f6\u00dfe, Farbe und \u5c3a\u5bf8 der Ansicht" + eol + text
    return bom + text.encode(codec)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("n", type=int, help="number of headers")
    ap.add_argument("out")
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    rnd = random.Random(a.seed * 1000003 + a.n + 7)
    names, bases = base.make_names(3 * a.n, rnd)
    class_text = functools.partial(base.class_text, head=functools.partial(modern_head, [0]),
                                   members=functools.partial(modern_members, [0]))
    folder = os.path.join(a.out, "Header Files")
    os.makedirs(folder, exist_ok=True)
    i, classes, total = 0, 0, 0
    for h in range(a.n):
        k = rnd.choice([1, 1, 2, 2, 3])
        group = list(zip(names[i:i + k], bases[i:i + k]))
        title = names[i][1:]
        data = encoded(base.header_text(rnd, title, group, class_text), h, a.n)
        with open(os.path.join(folder, title + ".h"), "wb") as f:
            f.write(data)
        classes += k
        total += len(data)
        i += k
    print("%d classes, %d headers, %.1f MB in %s" % (classes, a.n, total / 1e6, folder))


if __name__ == "__main__":
    main()
