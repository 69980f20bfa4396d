#!/usr/bin/env python3
"""Compares two class models written by `quillstack-cli analyze --json`, one
read by an older build and one by a newer build from the same headers, and
prints one table row per kind of record (class, function, variable):

  records        records of the kind, before and after
  not names      records whose name is not a name: not an identifier, not
                 ~identifier, not operator..., not an identifier with
                 template arguments (wxFoo<bool>); before and after
  identifiers    records named by an identifier before
  kept           of those, how many the newer build reads the same
  read right     classes named by an identifier other than "final" whose bases
                 are names; members named by an identifier other than "operator", in a
                 class read right, whose other fields were read right
                 too: a type (for a variable), with no group, "=" or word "operator" in it
                 (a conversion operator read as its type), every
                 parameter's parentheses and quotes balanced (so no ") = 0"
                 or ") const" glued to the last one)
  kept           of those, how many the newer build reads the same
  renumbered     of those, how many it reads the same but for the page name
                 (an overload numbered anew because a misread neighbour of
                 the same name is gone)

A record is kept when the newer model holds a record of the same kind in the
same class and header with the same name, type or return type, parameters,
page name, access and virtual/static marks (for classes: name, header and
bases). Records are matched as multisets of these fields, not by position or
declaration text: a record the newer build gains or loses (a record that was
half a declaration) does not shift the others, and a declaration's text may
be kept differently without counting as a change when nothing the pages show
changed. Two identical records before need two after.

With --details FILE the records that were not kept and the names that are not
names after are written to FILE, a line each, to look at by eye.

usage: reading_counts.py LABEL BEFORE.json AFTER.json [--details FILE]
"""

import argparse
import collections
import json
import re

NAME = re.compile(r"~?[A-Za-z_][A-Za-z0-9_]*|operator(?:\s+\S.*|[^\sA-Za-z0-9_].*)|[A-Za-z_][A-Za-z0-9_]*<.*>",
                  re.S)
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
BASE = re.compile(r"(virtual\s+)?(public\s+|protected\s+|private\s+)?[A-Za-z_$][A-Za-z0-9_$]*(<.*>)?", re.S)
KINDS = ["class", "function", "variable"]


def balanced(text):
    """Parentheses and quotes of a text closed in order."""
    depth, quote, escaped = 0, "", False
    for ch in text:
        if quote:
            if escaped:
                escaped = False
            elif ch == "\\":
                escaped = True
            elif ch == quote:
                quote = ""
        elif ch in "\"'":
            quote = ch
        elif ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
            if depth < 0:
                return False
    return depth == 0 and not quote


def read_right(kind, ident, classes=None):
    """An identifier-named record whose type and parameters look read right;
    a member also needs its class (name, header) among classes read right."""
    if kind == "class":
        # "final" was the word after the name; prose gives bases of words.
        return ident[0] != "final" and all(BASE.fullmatch(b) for b in ident[2])
    type_text = ident[3]
    if (ident[0], ident[1]) not in classes or ident[2] == "operator" or (kind == "variable" and not type_text):
        return False
    if any(ch in type_text for ch in "()=,") or re.search(r"\boperator\b", type_text):
        return False
    return kind == "variable" or all(balanced(p) for p in ident[4])


def without_page(kind, ident):
    """The identity of a record without its page name."""
    page = 5 if kind == "function" else 4
    return ident[:page] + ident[page + 1:]


def records(path):
    """(kind, name, identity tuple) of every record of a model."""
    with open(path, encoding="utf-8") as f:
        model = json.load(f)
    out = []
    for c in model["classes"]:
        out.append(("class", c["m_strClassName"],
                    (c["m_strClassName"], c["m_strHeaderFile"], tuple(c["m_listBaseClasses"]))))
        where = (c["m_strClassName"], c["m_strHeaderFile"])
        for f in c["m_listFunctions"]:
            out.append(("function", f["m_strName"],
                        where + (f["m_strName"], f["m_strReturnType"], tuple(f["m_listParams"]),
                                 f["m_strPageName"], f["m_nAccess"], f["m_bVirtual"], f["m_bStatic"])))
        for v in c["m_listVariables"]:
            out.append(("variable", v["m_strName"],
                        where + (v["m_strName"], v["m_strType"], v["m_strPageName"], v["m_nAccess"],
                                 v["m_bStatic"])))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("label")
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("--details")
    a = ap.parse_args()
    before, after = records(a.before), records(a.after)
    later = collections.Counter((kind, ident) for kind, _, ident in after)
    details = []
    right_classes = set()
    for kind in KINDS:
        old = [r for r in before if r[0] == kind]
        new = [r for r in after if r[0] == kind]
        bad_old = sum(1 for _, name, _ in old if not NAME.fullmatch(name))
        bad_new = [name for _, name, _ in new if not NAME.fullmatch(name)]
        named = [ident for _, name, ident in old if IDENTIFIER.fullmatch(name)]
        kept = 0
        for ident in named:
            if later[(kind, ident)] > 0:
                later[(kind, ident)] -= 1
                kept += 1
            else:
                details.append("%s not kept: %r" % (kind, ident))
        details += ["%s not a name after: %r" % (kind, name) for name in bad_new]
        right = [ident for ident in named if read_right(kind, ident, right_classes)]
        if kind == "class":
            right_classes = {(ident[0], ident[1]) for ident in right}
        exact = collections.Counter(ident for _, _, ident in new)
        loose = collections.Counter(without_page(kind, ident) for _, _, ident in new)
        right_kept = renumbered = 0
        for ident in right:
            if exact[ident] > 0:
                exact[ident] -= 1
                loose[without_page(kind, ident)] -= 1
                right_kept += 1
        for ident in right:
            if kind != "class" and loose[without_page(kind, ident)] > 0 and not exact.get(ident):
                loose[without_page(kind, ident)] -= 1
                renumbered += 1
        print("%-22s %-9s %8d %8d %8d %8d %8d %8d %8d %8d %8d" % (
            a.label, kind, len(old), len(new), bad_old, len(bad_new), len(named), kept, len(right), right_kept,
            renumbered))
    if a.details:
        with open(a.details, "w", encoding="utf-8") as f:
            f.write("".join(line + "\n" for line in details))


if __name__ == "__main__":
    main()
