// The script of every page of the browser site: theme, contents tree,
// search box, copy buttons and the zoomable hierarchy chart. It loads
// contents.js at once and search-index.js on first use, both by script
// elements so that the site works from file:// without a server.
(function () {
  "use strict";
  var body = document.body;
  var root = body.getAttribute("data-root") || "";
  var page = body.getAttribute("data-page") || "";

  function loadScript(name) {
    var s = document.createElement("script");
    s.src = root + name;
    document.head.appendChild(s);
  }

  // ---- theme: the system's unless the reader chose one --------------------
  var themeButton = document.querySelector(".theme");
  function storedTheme() {
    try { return localStorage.getItem("qs-theme"); } catch (e) { return null; }
  }
  function applyTheme(theme) {
    if (theme) document.documentElement.setAttribute("data-theme", theme);
    else document.documentElement.removeAttribute("data-theme");
    var dark = theme ? theme === "dark" : window.matchMedia("(prefers-color-scheme: dark)").matches;
    if (themeButton) themeButton.setAttribute("aria-pressed", dark ? "true" : "false");
  }
  applyTheme(storedTheme());
  if (themeButton) {
    themeButton.addEventListener("click", function () {
      var dark = themeButton.getAttribute("aria-pressed") === "true";
      var theme = dark ? "light" : "dark";
      try { localStorage.setItem("qs-theme", theme); } catch (e) { /* a file:// page may have no storage */ }
      applyTheme(theme);
    });
  }

  // ---- member anchors, as the pages write them ----------------------------
  function anchorOf(name) {
    var bytes = new TextEncoder().encode(name), out = "", i = 0;
    if (bytes[0] === 0x7e) { out = "dtor-"; i = 1; }
    for (; i < bytes.length; i++) {
      var c = bytes[i];
      if ((c >= 97 && c <= 122) || (c >= 65 && c <= 90) || (c >= 48 && c <= 57) || c === 95) out += String.fromCharCode(c);
      else out += "-" + (c < 16 ? "0" : "") + c.toString(16);
    }
    return out || "-";
  }
  function classHref(name, stored) {
    return root + (stored || "classes/" + name + ".html");
  }

  // ---- contents tree --------------------------------------------------------
  var nav = document.getElementById("contents");
  var navToggle = document.querySelector(".nav-toggle");
  if (navToggle && nav) {
    navToggle.addEventListener("click", function () {
      var open = nav.classList.toggle("open");
      navToggle.setAttribute("aria-expanded", open ? "true" : "false");
    });
  }
  function markCurrent(link) {
    if (link.getAttribute("href") === root + page) link.setAttribute("aria-current", "page");
  }
  if (nav) Array.prototype.forEach.call(nav.querySelectorAll("a"), markCurrent);

  window.qsContents = function (classes) {
    if (!nav) return;
    var tree = nav.querySelector(".tree");
    var item = document.createElement("li");
    var list = document.createElement("ul");
    item.appendChild(list);
    tree.appendChild(item);
    classes.forEach(function (c) {
      var li = document.createElement("li");
      var href = root + c[1];
      var fold = document.createElement("button");
      fold.type = "button";
      fold.className = "fold";
      fold.setAttribute("aria-expanded", "false");
      fold.setAttribute("aria-label", c[0]);
      fold.textContent = c[2].length ? "\u25b8" : "";
      fold.disabled = !c[2].length;
      var a = document.createElement("a");
      a.href = href;
      a.setAttribute("href", href);
      a.textContent = c[0];
      markCurrent(a);
      li.appendChild(fold);
      li.appendChild(a);
      var members = null;
      function open(show) {
        if (show && !members) {
          members = document.createElement("ul");
          for (var i = 0; i < c[2].length; i += 3) {
            var m = document.createElement("li");
            var ma = document.createElement("a");
            ma.setAttribute("href", href + "#" + c[2][i + 1]);
            ma.textContent = c[2][i];
            m.appendChild(ma);
            members.appendChild(m);
          }
          li.appendChild(members);
        }
        if (members) members.hidden = !show;
        fold.setAttribute("aria-expanded", show ? "true" : "false");
        fold.textContent = show ? "\u25be" : "\u25b8";
      }
      fold.addEventListener("click", function () { open(fold.getAttribute("aria-expanded") !== "true"); });
      list.appendChild(li);
      if (a.getAttribute("aria-current") === "page") {
        open(true);
        // Only the tree scrolls to it, never the page.
        setTimeout(function () { nav.scrollTop = a.offsetTop - nav.clientHeight / 2; }, 0);
      }
    });
  };
  if (nav) loadScript("contents.js");

  // ---- search ---------------------------------------------------------------
  var box = document.getElementById("q");
  var results = document.getElementById("results");
  var data = null, loading = false, pending = null, shown = [], active = -1;
  var kinds = box ? (box.getAttribute("data-kinds") || "class|function|variable").split("|") : [];

  window.qsSearchData = function (d) {
    data = d;
    data.lower = d.c.map(function (n) { return n.toLowerCase(); });
    data.memberLower = [];
    for (var i = 0; i < d.m.length; i += 2) data.memberLower.push(d.m[i].toLowerCase());
    if (pending !== null) { var q = pending; pending = null; search(q); }
  };

  function symbol(id) {
    var classes = data.c.length;
    if (id < classes) return { name: data.c[id], kind: kinds[0], owner: "", href: classHref(data.c[id], data.p[id]) };
    var k = id - classes, name = data.m[2 * k], code = data.m[2 * k + 1];
    var hash = code.indexOf("#"), dot = code.indexOf(".");
    var owner = parseInt(code.slice(1), 10);
    var anchor;
    if (hash >= 0) anchor = code.slice(hash + 1);
    else anchor = anchorOf(name) + (dot >= 0 ? code.slice(dot) : "");
    return {
      name: name, kind: kinds[code[0] === "f" ? 1 : 2], owner: data.c[owner],
      href: classHref(data.c[owner], data.p[owner]) + "#" + anchor
    };
  }

  // Symbols whose words hold every word of the query (Chinese by pairs).
  function wordMatches(q) {
    var tokens = q.match(/[a-z0-9\u00c0-\u1fff]{2,}|[\u3400-\u9fff\uf900-\ufaff]+/g) || [];
    var found = null;
    tokens.forEach(function (t) {
      var keys = [];
      if (/^[a-z0-9\u00c0-\u1fff]/.test(t)) keys.push(t);
      else if (t.length === 1) keys.push(t);
      else for (var i = 0; i + 1 < t.length; i++) keys.push(t.slice(i, i + 2));
      keys.forEach(function (key) {
        var ids = {};
        var list = data.w[key];
        if (list) {
          var n = 0;
          list.split(",").forEach(function (d) { n += parseInt(d, 36); ids[n] = true; });
        }
        if (found === null) found = ids;
        else Object.keys(found).forEach(function (id) { if (!ids[id]) delete found[id]; });
      });
    });
    return found ? Object.keys(found).map(Number) : [];
  }

  function search(q) {
    q = q.trim().toLowerCase();
    if (!q) { close(); return; }
    if (!data) { pending = q; return; }
    var prefix = [], inner = [], seen = {}, limit = 50;
    function consider(id, name) {
      var at = name.indexOf(q);
      if (at === 0) prefix.push(id); else if (at > 0) inner.push(id);
    }
    data.lower.forEach(function (n, i) { consider(i, n); });
    data.memberLower.forEach(function (n, i) { consider(data.c.length + i, n); });
    var ids = prefix.concat(inner, wordMatches(q));
    shown = [];
    for (var i = 0; i < ids.length && shown.length < limit; i++) {
      if (seen[ids[i]]) continue;
      seen[ids[i]] = true;
      shown.push(symbol(ids[i]));
    }
    render();
  }

  function render() {
    results.textContent = "";
    active = -1;
    box.removeAttribute("aria-activedescendant");
    if (!shown.length) {
      var none = document.createElement("li");
      none.setAttribute("role", "option");
      none.setAttribute("aria-disabled", "true");
      none.textContent = box.getAttribute("data-none") || "";
      results.appendChild(none);
    }
    shown.forEach(function (s, i) {
      var li = document.createElement("li");
      li.id = "result-" + i;
      li.setAttribute("role", "option");
      li.setAttribute("aria-selected", "false");
      var label = document.createElement("span");
      label.textContent = s.name;
      var kind = document.createElement("span");
      kind.className = "kind";
      kind.textContent = s.kind + (s.owner ? " \u00b7 " + s.owner : "");
      li.appendChild(label);
      li.appendChild(kind);
      li.addEventListener("mousedown", function (e) { e.preventDefault(); go(i); });
      results.appendChild(li);
    });
    results.hidden = false;
    box.setAttribute("aria-expanded", "true");
  }

  function select(i) {
    var items = results.querySelectorAll("[id^=result-]");
    if (!items.length) return;
    if (active >= 0 && items[active]) items[active].setAttribute("aria-selected", "false");
    active = (i + items.length) % items.length;
    items[active].setAttribute("aria-selected", "true");
    box.setAttribute("aria-activedescendant", items[active].id);
    items[active].scrollIntoView({ block: "nearest" });
  }

  function go(i) {
    if (shown[i]) window.location.href = shown[i].href;
  }

  function close() {
    if (!results) return;
    results.hidden = true;
    results.textContent = "";
    box.setAttribute("aria-expanded", "false");
    box.removeAttribute("aria-activedescendant");
    shown = [];
    active = -1;
  }

  if (box && results) {
    var load = function () {
      if (loading) return;
      loading = true;
      loadScript("search-index.js");
    };
    box.addEventListener("focus", load);
    box.addEventListener("input", function () { load(); search(box.value); });
    box.addEventListener("keydown", function (e) {
      if (e.key === "ArrowDown") { e.preventDefault(); if (results.hidden) search(box.value); select(active + 1); }
      else if (e.key === "ArrowUp") { e.preventDefault(); select(active - 1); }
      else if (e.key === "Enter") { e.preventDefault(); go(active >= 0 ? active : 0); }
      else if (e.key === "Escape") { close(); }
    });
    box.addEventListener("blur", function () { setTimeout(close, 150); });
    document.addEventListener("keydown", function (e) {
      var t = e.target;
      var typing = t && (t.tagName === "INPUT" || t.tagName === "TEXTAREA" || t.isContentEditable);
      if (e.key === "/" && !typing && !e.ctrlKey && !e.metaKey && !e.altKey) { e.preventDefault(); box.focus(); }
    });
  }

  // ---- copy buttons -----------------------------------------------------------
  Array.prototype.forEach.call(document.querySelectorAll(".copy"), function (button) {
    var label = button.textContent;
    button.addEventListener("click", function () {
      var code = button.parentNode.querySelector("code");
      var text = code ? code.textContent : "";
      var done = function () {
        button.textContent = button.getAttribute("data-copied") || label;
        setTimeout(function () { button.textContent = label; }, 1500);
      };
      if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).then(done, done);
      else done();
    });
  });

  // ---- the hierarchy chart: zoom and pan -------------------------------------
  var view = document.querySelector(".chart-view");
  var svg = view && view.querySelector("svg");
  if (view && svg) {
    var width = parseFloat(svg.getAttribute("width")), height = parseFloat(svg.getAttribute("height"));
    var scale = 1;
    var zoom = function (factor, reset) {
      scale = reset ? 1 : Math.min(4, Math.max(0.05, scale * factor));
      svg.setAttribute("width", String(Math.round(width * scale)));
      svg.setAttribute("height", String(Math.round(height * scale)));
    };
    Array.prototype.forEach.call(document.querySelectorAll("[data-zoom]"), function (b) {
      var how = b.getAttribute("data-zoom");
      b.addEventListener("click", function () { zoom(how === "in" ? 1.25 : 0.8, how === "reset"); });
    });
    view.addEventListener("keydown", function (e) {
      if (e.key === "+" || e.key === "=") zoom(1.25);
      else if (e.key === "-") zoom(0.8);
      else if (e.key === "0") zoom(1, true);
    });
    view.addEventListener("wheel", function (e) {
      if (!e.ctrlKey) return;
      e.preventDefault();
      zoom(e.deltaY < 0 ? 1.1 : 0.9);
    }, { passive: false });
    var drag = null;
    view.addEventListener("pointerdown", function (e) {
      if (e.button !== 0 || (e.target.closest && e.target.closest("a"))) return;
      drag = { x: e.clientX, y: e.clientY, left: view.scrollLeft, top: view.scrollTop };
      view.classList.add("dragging");
      view.setPointerCapture(e.pointerId);
    });
    view.addEventListener("pointermove", function (e) {
      if (!drag) return;
      view.scrollLeft = drag.left - (e.clientX - drag.x);
      view.scrollTop = drag.top - (e.clientY - drag.y);
    });
    var stop = function () { drag = null; view.classList.remove("dragging"); };
    view.addEventListener("pointerup", stop);
    view.addEventListener("pointercancel", stop);
  }
})();
