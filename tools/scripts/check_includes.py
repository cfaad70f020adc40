#!/usr/bin/env python3
"""Checks every #include of the tree against the layer table of docs/ARCHITECTURE.md.

    check_includes.py ROOT          lists each wrong include as FILE:LINE and fails when there is one
    check_includes.py --self-test   runs the checker over small made-up trees

An include is wrong when it points up the table, or sideways to another folder of the same
row; when code outside engine/backend/ and app/ includes a backend; or when an SDL, ImGui or
SQLite header appears outside the engine folders that wrap them. tools/, tests/ and bench/
stand outside the table and may include anything.
"""

import os
import re
import subprocess
import sys
import tempfile

FREE = ("tools/", "tests/", "bench/")
BACKENDS = "engine/backend/"
# The only folders that may include a backend: the backends themselves and the program
# that picks one.
BACKEND_USERS = (BACKENDS, "app/")
# Third-party headers and the engine folders that keep them.
LIBRARY_HEADERS = [
    (re.compile(r"^(SDL2?/|SDL[_.])"), "SDL", (BACKENDS,)),
    (re.compile(r"^(imgui|backends/imgui)"), "ImGui", (BACKENDS,)),
    (re.compile(r"^sqlite3"), "SQLite", ("engine/store/",)),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def read_table(doc_path):
    """The rows of the layer table, bottom first: a list of folder lists."""
    rows = []
    in_section = False
    with open(doc_path, encoding="utf-8") as doc:
        for line in doc:
            if line.startswith("## "):
                if rows:
                    break
                in_section = line.strip() == "## Layers"
                continue
            if not in_section or not line.startswith("|"):
                if rows and not line.startswith("|"):
                    break
                continue
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if len(cells) < 2 or not cells[0].isdigit():
                continue
            folders = re.findall(r"`([a-z][a-z0-9_/]*/)`", cells[1])
            if folders:
                rows.append(folders)
    if not rows:
        raise SystemExit(f"{doc_path}: no layer table under '## Layers' (rows '| rank | `folder/` ... |')")
    return rows


def layer_of(path, rows):
    """(rank, folder) of the longest table folder that holds the path, or None."""
    best = None
    for rank, folders in enumerate(rows, start=1):
        for folder in folders:
            if path.startswith(folder) and (best is None or len(folder) > len(best[1])):
                best = (rank, folder)
    return best


def source_files(root):
    listed = []
    if os.path.exists(os.path.join(root, ".git")):
        listed = subprocess.run(["git", "-C", root, "ls-files", "-co", "--exclude-standard"],
                                check=True, capture_output=True, text=True).stdout.splitlines()
    else:
        for folder, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
            listed += [os.path.relpath(os.path.join(folder, f), root) for f in files]
    return sorted(p.replace(os.sep, "/") for p in listed
                  if p.endswith(SOURCE_SUFFIXES) and os.path.isfile(os.path.join(root, p)))


def resolve(root, source, target):
    """The tree path a quoted include names: beside the file first, then from the root."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), target)).replace(os.sep, "/")
    if os.path.isfile(os.path.join(root, beside)):
        return beside
    return os.path.normpath(target).replace(os.sep, "/")


def check_include(root, rows, source, here, quote, target):
    """Why the include is wrong, or None."""
    if quote == "<":
        for pattern, library, homes in LIBRARY_HEADERS:
            if pattern.match(target) and not source.startswith(homes):
                return f"{library} header outside {' and '.join(homes)}"
        return None
    path = resolve(root, source, target)
    if path.startswith(BACKENDS) and not source.startswith(BACKEND_USERS):
        return "a backend, which only the backends and app/ include"
    there = layer_of(path, rows)
    if there is None:
        return None  # a third-party header reached with quotes, or a file of tools/ or tests/
    if there[0] > here[0]:
        return f"points up the layer table: {here[1]} (row {here[0]}) includes {there[1]} (row {there[0]})"
    if there[0] == here[0] and there[1] != here[1]:
        return f"points sideways: {here[1]} and {there[1]} share row {here[0]} and stay apart"
    return None


def check(root):
    """The wrong includes of the tree as (file, line, include, reason), and the files read."""
    rows = read_table(os.path.join(root, "docs", "ARCHITECTURE.md"))
    wrong = []
    files = source_files(root)
    for source in files:
        if source.startswith(FREE):
            continue
        here = layer_of(source, rows)
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quote, target = match.groups()
                if here is None:
                    wrong.append((source, number, target, "its folder is in no row of the layer table"))
                    continue
                reason = check_include(root, rows, source, here, quote, target)
                if reason:
                    wrong.append((source, number, target, reason))
    return wrong, len(files)


def main(root):
    wrong, count = check(root)
    for source, number, target, reason in wrong:
        print(f"{source}:{number}: #include {target}: {reason}")
    print(f"{len(wrong)} wrong includes in {count} files (layer table: docs/ARCHITECTURE.md, '## Layers').")
    return 1 if wrong else 0


SELF_TEST_TABLE = """# Map

## Layers

| Row | Folders | Holds |
|---|---|---|
| 1 | `engine/` | the platform |
| 2 | `core/` | the core |
| 3 | `cards/values/` | card values |
| 4 | `cards/` | card rules |
| 5 | `levelplay/`, `lobby/` | scenes |
| 6 | `app/` | the program |

## Next
| 7 | `ignored/` | past the section |
"""

# (file, its text, the (line, reason start) it must report; an empty list: nothing).
SELF_TEST_CASES = [
    ("cards/Deck.cpp", '#include "cards/values/Card.h"\n#include "core/Log.h"\n', []),
    ("cards/values/Card.h", '#pragma once\n#include "cards/Deck.h"\n', [(2, "points up")]),
    ("core/Log.h", '#include <vector>\n  #  include "levelplay/Flow.h"\n', [(2, "points up")]),
    ("levelplay/Flow.cpp", '#include "lobby/Shop.h"\n', [(1, "points sideways")]),
    ("lobby/Shop.h", '#include "Flow.h"\n#include "../app/main.cpp"\n', [(2, "points up")]),
    ("core/Game.cpp", '#include "engine/backend/null/Headless.h"\n', [(1, "a backend")]),
    ("engine/testing/Driver.cpp", '#include "engine/backend/null/Headless.h"\n', [(1, "a backend")]),
    ("app/main.cpp", '#include "engine/backend/sdl/Sdl.h"\n#include "lobby/Shop.h"\n', []),
    ("engine/backend/sdl/Sdl.cpp", "#include <SDL.h>\n#include <SDL_ttf.h>\n", []),
    ("engine/Audio.cpp", "#include <SDL_mixer.h>\n", [(1, "SDL header")]),
    ("lobby/Panel.cpp", "#include <imgui.h>\n", [(1, "ImGui header")]),
    ("engine/store/Sqlite.cpp", "#include <sqlite3.h>\n", []),
    ("core/Save.cpp", "#include <sqlite3.h>\n", [(1, "SQLite header")]),
    ("tests/AnyTests.cpp", '#include "engine/backend/null/Headless.h"\n#include <SDL.h>\n', []),
    ("ignored/Thing.cpp", '#include "core/Log.h"\n', [(1, "its folder is in no row")]),
]


def self_test():
    failures = 0
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "docs"))
        with open(os.path.join(root, "docs", "ARCHITECTURE.md"), "w", encoding="utf-8") as doc:
            doc.write(SELF_TEST_TABLE)
        for path, text, _ in SELF_TEST_CASES:
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as source:
                source.write(text)
        wrong, _ = check(root)
        for path, _, expected in SELF_TEST_CASES:
            found = [(line, reason) for source, line, _, reason in wrong if source == path]
            ok = len(found) == len(expected) and all(
                line == want_line and reason.startswith(want_reason)
                for (line, reason), (want_line, want_reason) in zip(found, expected))
            if not ok:
                failures += 1
                print(f"FAILED {path}: expected {expected}, found {found}")
    print(f"{len(SELF_TEST_CASES) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        sys.exit(self_test())
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
