#!/usr/bin/env python3
"""Checks that every #include follows the library graph in the CMake lists.

Each source folder belongs to one library; a file may include only headers of
its own library and of the libraries that library links, directly or through
another. A header reached otherwise links by luck (an inline static, a
template) and hides a dependency the build does not know of.

Usage: tools/check_layers.py [ROOT]   (exit 1 and one line per stray include)
"""
import pathlib
import posixpath
import re
import sys

ROOT = pathlib.Path(".")

# folder prefix -> library; the longest prefix wins.
FOLDERS = {
    "engine/": "engine",
    "engine/sdl/": "engine_sdl",
    "framework/": "framework",
    "data/": "data",
    "dialogs/": "dialogs",
    "game/": "game",
    "decoration/": "decoration",
    "shop/": "shop",
    "story/": "story",
    "app/composition": "composition",
    "app/": "app_core",
}

LIBRARIES = set(FOLDERS.values())
# The folders whose files belong to a library (tests, tools, bench and fuzz link what they need).
FOLDER_ROOTS = sorted({prefix.split("/")[0] for prefix in FOLDERS})
LINK = re.compile(r"target_link_libraries\(\s*(\w+)\s+(?:PUBLIC|PRIVATE|INTERFACE)\s+([^)#]*)")


def links(root):
    """What each library links, read from the CMake lists (project libraries only)."""
    graph = {lib: set() for lib in LIBRARIES}
    for folder in FOLDER_ROOTS:
        for cmake in (root / folder).rglob("CMakeLists.txt"):
            for m in LINK.finditer(cmake.read_text(encoding="utf-8")):
                if m.group(1) in graph:
                    graph[m.group(1)] |= {d for d in m.group(2).split() if d in LIBRARIES}
    return graph


# Both spellings: "game/x.h" and <game/x.h>; a relative "../game/x.h" is
# resolved from the including file's folder.
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def included_path(rel, spelled, quoted):
    """The include as a path from the root: a quoted include that names a
    file beside the includer (or climbs with ..) is read from its folder."""
    spelled = spelled.strip()
    if quoted:
        here = posixpath.dirname(rel)
        beside = posixpath.normpath(posixpath.join(here, spelled))
        if spelled.startswith(".") or (ROOT / beside).is_file():
            return beside
    return posixpath.normpath(spelled)


def library_of(path):
    best = None
    for prefix, lib in FOLDERS.items():
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, lib)
    return best[1] if best else None


def reachable(graph, lib):
    seen, todo = {lib}, [lib]
    while todo:
        for dep in graph[todo.pop()]:
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def main():
    global ROOT
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    ROOT = root
    graph = links(root)
    strays = []
    for path in sorted(p for folder in FOLDER_ROOTS for p in (root / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        lib = library_of(rel)
        if lib is None:
            continue  # tests, tools, bench, fuzz link what they need
        allowed = reachable(graph, lib)
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            spelled = m.group(1) if m.group(1) is not None else m.group(2)
            target_path = included_path(rel, spelled, m.group(1) is not None)
            target = library_of(target_path)
            if target is not None and target not in allowed:
                strays.append(f"{rel}:{number}: {lib} includes {spelled} of {target}, which it does not link")
    for s in strays:
        print(s)
    return 1 if strays else 0


if __name__ == "__main__":
    sys.exit(main())
