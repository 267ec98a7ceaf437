#!/usr/bin/env python3
"""Checks the shape of the source tree.

1. The subsystems use each other in one direction only: a file may include the
   headers of its own subsystem and of those below it in LAYERS, never of one
   above (so there is no cycle).
2. Windows-only code sits in files named *_win.*: a file that includes
   <windows.h> is one, and a file that is not one includes no *_win.h header.
3. Each module has its own header, named like it: name.cpp, name_win.cpp,
   name_native.cpp and name_inprocess.cpp (a piece chosen per program rather
   than per platform) are declared in name.h or name_win.h (program entries
   aside).

4. Within a subsystem the modules use each other in one direction too: no two
   modules include each other's headers, directly or around a longer loop
   (an include cycle stands in for a call cycle, which it nearly always is).
5. Every header a file includes lies in a folder the layout knows: a layer,
   or one of OUTSIDE's folders of resource ids; a header found nowhere else is
   one CMake generates (GENERATED). tools/ is the top layer: tools use the
   product, no product code includes or compiles a file of tools/ (its
   CMakeLists.txt names no file or folder of a layer above its own).
   Tools are programs of their own; rules 2 and 3 are the product's.

check_layers.py ROOT checks the tree at ROOT; check_layers.py --self-test
checks that small broken trees are caught.
"""
import os
import re
import sys
import tempfile

# Bottom first.
LAYERS = ["utilitylib", "app/settings", "app/localisation", "app/scene", "app/render",
          "app/configure", "app/shell", "app/linux", "weblaunch", "tools"]
# Layers whose files are the tools' own: checked for the direction of their
# includes, not for the product's file names.
TOOL_LAYERS = {"tools"}
# Folders of headers that hold no code (resource ids), which any layer may include.
OUTSIDE = ["resources"]
# Headers CMake writes into the build tree.
GENERATED = {"skyloomversion.h"}
# Folders skipped when looking for where an included header lives.
SKIPPED = {".git", "build"}
# Cycles between modules of one subsystem that are known: each is reported but
# does not fail the check, and one that is gone fails it until its entry goes
# too, so the list only shrinks.
KNOWN_CYCLES = {
    # The pages call their sheet's host; the sheet builds the pages.
    "app/configure: configure -> configurecontrols -> configure",
    # Scene objects list themselves with the manager that updates and draws them.
    "app/scene: smartobject -> smartobjectmgr -> smartobject",
}
# Files that hold a program's entry point and nothing another file calls.
ENTRIES = {"main_win.cpp", "main.cpp", "weblaunch_win.cpp"}
CMAKE_PATH = re.compile(r"\$\{(?:PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR)\}/([\w./+-]+)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
SOURCE_SUFFIXES = (".h", ".cpp")


def Source_Files(root, folder):
    """The sources of a layer: its folder's own, and for a tool layer those of
    every folder below it too."""
    base = os.path.join(root, folder)
    if not os.path.isdir(base):
        return []
    if folder not in TOOL_LAYERS:
        return sorted(os.path.join(base, name) for name in os.listdir(base)
                      if name.endswith(SOURCE_SUFFIXES))
    found = []
    for where, folders, names in os.walk(base):
        folders[:] = sorted(f for f in folders if f not in SKIPPED)
        found += [os.path.join(where, name) for name in names if name.endswith(SOURCE_SUFFIXES)]
    return sorted(found)


def Layer_Of(relative):
    """The layer a path inside the tree belongs to, or None."""
    for folder in sorted(LAYERS, key=len, reverse=True):
        if folder in TOOL_LAYERS:
            if relative == folder or relative.startswith(folder + "/"):
                return folder
        elif os.path.dirname(relative) == folder or relative == folder:
            return folder
    return None


def Headers_Elsewhere(root):
    """Every header of the tree outside the layers: name -> the first folder holding it."""
    where = {}
    for base, folders, names in os.walk(root):
        folders[:] = sorted(f for f in folders if f not in SKIPPED)
        relative = os.path.relpath(base, root)
        for name in sorted(names):
            if name.endswith(".h") and Layer_Of(os.path.join(relative, name)) is None:
                where.setdefault(name, relative)
    return where


def Is_Win_File(path):
    return os.path.splitext(os.path.basename(path))[0].endswith("_win")


def Module_Stem(name):
    stem = os.path.splitext(name)[0]
    for suffix in ("_win", "_native", "_inprocess"):
        if stem.endswith(suffix):
            return stem[: -len(suffix)]
    return stem


def Check(root):
    problems = []
    owner = {}
    for folder in LAYERS:
        for path in Source_Files(root, folder):
            name = os.path.basename(path)
            if name.endswith(".h"):
                if name in owner:
                    problems.append(f"{name} is in both {owner[name]} and {folder}")
                owner[name] = folder
    for folder in LAYERS:
        headers = {name for name, where in owner.items() if where == folder}
        for path in Source_Files(root, folder):
            name = os.path.basename(path)
            if not name.endswith(".cpp") or name in ENTRIES or folder in TOOL_LAYERS:
                continue
            stem = Module_Stem(name)
            if f"{stem}.h" not in headers and f"{stem}_win.h" not in headers:
                problems.append(f"{folder}/{name} has no header {stem}.h or {stem}_win.h")
    rank = {folder: i for i, folder in enumerate(LAYERS)}
    elsewhere = Headers_Elsewhere(root)
    edges = set()
    for folder in LAYERS:
        for path in Source_Files(root, folder):
            relative = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as handle:
                text = handle.read()
            product = folder not in TOOL_LAYERS
            for kind, header in INCLUDE.findall(text):
                if (product and kind == "<" and header.lower() == "windows.h" and
                        not Is_Win_File(path)):
                    problems.append(f"{relative} includes <windows.h> but is not a _win file")
                if kind != '"':
                    continue
                if product and Is_Win_File(header) and not Is_Win_File(path):
                    problems.append(f"{relative} includes {header} but is not a _win file")
                target = owner.get(os.path.basename(header))
                if target is None:
                    place = elsewhere.get(os.path.basename(header))
                    if place in OUTSIDE or (place is None and os.path.basename(header) in GENERATED):
                        continue
                    if place is None:
                        problems.append(f"{relative} includes {header}, which is in no folder "
                                        "the layout knows")
                    else:
                        problems.append(f"{relative} includes {header} of {place}, a folder "
                                        "the layout does not know")
                    continue
                if target == folder:
                    continue
                edges.add((folder, target))
                if rank[target] > rank[folder]:
                    problems.append(f"{relative} includes {header} of {target}, which is above {folder}")
    problems += Cmake_Problems(root, rank)
    return problems, edges


def Cmake_Problems(root, rank):
    """A layer's CMakeLists.txt that compiles or includes a file of a layer above it."""
    problems = []
    for folder in LAYERS:
        cmake = os.path.join(root, folder, "CMakeLists.txt")
        if folder in TOOL_LAYERS or not os.path.isfile(cmake):
            continue
        with open(cmake, encoding="utf-8", errors="replace") as handle:
            text = handle.read()
        for used in CMAKE_PATH.findall(text):
            target = Layer_Of(used.rstrip("/")) or Layer_Of(used.rstrip("/") + "/x")
            if target is not None and rank[target] > rank[folder]:
                problems.append(f"{folder}/CMakeLists.txt uses {used} of {target}, which is above {folder}")
    return problems


def Module_Cycles(root):
    """Include cycles between the modules of each subsystem, each as
    "folder: a -> b -> a" starting from its first module by name."""
    cycles = []
    for folder in LAYERS:
        files = Source_Files(root, folder)
        modules = {Module_Stem(os.path.basename(path)) for path in files}
        uses = {module: set() for module in modules}
        for path in files:
            user = Module_Stem(os.path.basename(path))
            with open(path, encoding="utf-8", errors="replace") as handle:
                text = handle.read()
            for kind, header in INCLUDE.findall(text):
                used = Module_Stem(os.path.basename(header))
                if kind == '"' and used in modules and used != user:
                    uses[user].add(used)
        # Each cycle once: the shortest way back to its smallest module.
        seen = set()
        for start in sorted(modules):
            paths = [[start]]
            found = None
            while paths and found is None:
                longer = []
                for way in paths:
                    for nxt in sorted(uses[way[-1]]):
                        if nxt == start:
                            found = way + [start]
                            break
                        if nxt > start and nxt not in way:
                            longer.append(way + [nxt])
                    if found:
                        break
                paths = longer
            if found and frozenset(found) not in seen:
                seen.add(frozenset(found))
                cycles.append(f"{folder}: " + " -> ".join(found))
    return cycles


def Write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as handle:
        handle.write(text)


def Self_Test():
    # Each broken tree and a piece of the report it must give.
    cases = [
        ("back include", {"app/render/a.cpp": '#include "b.h"\n', "app/shell/b.h": ""},
         "includes b.h of app/shell, which is above app/render"),
        ("cycle", {"app/scene/a.h": '#include "b.h"\n', "app/render/b.h": '#include "a.h"\n'},
         "includes b.h of app/render, which is above app/scene"),
        ("windows.h in a portable file", {"utilitylib/timer.cpp": "#include <windows.h>\n"},
         "utilitylib/timer.cpp includes <windows.h>"),
        ("windows header in a portable file",
         {"app/shell/a.cpp": '#include "tray_win.h"\n', "app/shell/tray_win.h": ""},
         "app/shell/a.cpp includes tray_win.h"),
        ("one header name twice", {"app/scene/a.h": "", "app/render/a.h": ""}, "a.h is in both"),
        ("a module without its header", {"app/render/screendib.h": "", "app/render/capture_win.cpp": ""},
         "app/render/capture_win.cpp has no header capture.h or capture_win.h"),
        ("two modules of one subsystem calling each other",
         {"app/shell/tray_win.h": "", "app/shell/tray_win.cpp": '#include "tray_win.h"\n#include "menu.h"\n',
          "app/shell/menu.h": "", "app/shell/menu_win.cpp": '#include "menu.h"\n#include "tray_win.h"\n'},
         "include each other: app/shell: menu -> tray -> menu"),
        ("a longer loop of modules",
         {"app/scene/a.h": '#include "b.h"\n', "app/scene/b.h": "", "app/scene/b.cpp": '#include "c.h"\n',
          "app/scene/c.h": "", "app/scene/c.cpp": '#include "a.h"\n'},
         "include each other: app/scene: a -> b -> c -> a"),
        ("a product file including a tool's header",
         {"app/linux/a.cpp": '#include "options.h"\n', "app/linux/a.h": "",
          "tools/render/options.h": ""},
         "app/linux/a.cpp includes options.h of tools, which is above app/linux"),
        ("a product target compiling a tool's file",
         {"app/linux/CMakeLists.txt": "add_library(l ${PROJECT_SOURCE_DIR}/tools/render/r.cpp)\n",
          "tools/render/r.cpp": ""},
         "app/linux/CMakeLists.txt uses tools/render/r.cpp of tools"),
        ("a header of a folder the layout does not know",
         {"app/render/a.cpp": '#include "helper.h"\n', "app/render/a.h": "",
          "tests/render/helper.h": ""},
         "app/render/a.cpp includes helper.h of tests/render, a folder the layout does not know"),
        ("a header found nowhere",
         {"app/render/a.cpp": '#include "../../elsewhere/gone.h"\n', "app/render/a.h": ""},
         "includes ../../elsewhere/gone.h, which is in no folder the layout knows"),
    ]
    failed = 0
    for name, files, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                Write(root, path, text)
            problems, _ = Check(root)
            problems += Cycle_Problems(root, set())
        if not any(expected in problem for problem in problems):
            print(f"self-test '{name}' not caught: {problems}")
            failed += 1
    with tempfile.TemporaryDirectory() as root:
        Write(root, "app/shell/a_win.cpp", '#include <windows.h>\n#include "b.h"\n#include "c_win.h"\n')
        Write(root, "app/shell/a.h", "")
        Write(root, "app/render/b.h", "")
        Write(root, "app/render/b_native.cpp", '#include "b.h"\n')
        Write(root, "app/shell/c_win.h", "#include <windows.h>\n")
        Write(root, "app/shell/c_win.cpp", '#include "c_win.h"\n')
        Write(root, "app/shell/main_win.cpp", '#include "c_win.h"\n')
        Write(root, "app/shell/d.cpp", '#include "d.h"\n#include "resource.h"\n#include "skyloomversion.h"\n')
        Write(root, "app/shell/d.h", "")
        Write(root, "resources/resource.h", "")
        Write(root, "tools/wintest/ctl.cpp", '#include <windows.h>\n#include "c_win.h"\n#include "t.h"\n')
        Write(root, "tools/wintest/t.h", "")
        Write(root, "app/shell/CMakeLists.txt", "add_library(s ${PROJECT_SOURCE_DIR}/app/render/b_native.cpp)\n")
        if Check(root)[0] or Cycle_Problems(root, set()):
            print("self-test: a sound tree was refused")
            failed += 1
        # A known cycle passes while it exists and fails once it is gone.
        known = {"app/shell: a -> c -> a"}
        Write(root, "app/shell/c_win.cpp", '#include "c_win.h"\n#include "a.h"\n')
        if Cycle_Problems(root, known):
            print(f"self-test: a known cycle was refused: {Cycle_Problems(root, known)}")
            failed += 1
        Write(root, "app/shell/c_win.cpp", '#include "c_win.h"\n')
        if not any("no longer" in problem for problem in Cycle_Problems(root, known)):
            print("self-test: a known cycle that is gone was not reported")
            failed += 1
    return failed


def Cycle_Problems(root, known):
    """Problems for the module cycles of the tree at root, known ones aside."""
    cycles = Module_Cycles(root)
    problems = [f"modules include each other: {cycle}" for cycle in cycles if cycle not in known]
    problems += [f"the known cycle {cycle} is no longer there: remove it from KNOWN_CYCLES"
                 for cycle in sorted(known - set(cycles))]
    return problems


def main():
    if sys.argv[1:] == ["--self-test"]:
        failed = Self_Test()
        print("self-test ok" if failed == 0 else f"{failed} self-test case(s) failed")
        return 1 if failed else 0
    if len(sys.argv) != 2:
        print("usage: check_layers.py ROOT | --self-test", file=sys.stderr)
        return 2
    problems, edges = Check(sys.argv[1])
    problems += Cycle_Problems(sys.argv[1], KNOWN_CYCLES)
    for source, target in sorted(edges):
        print(f"{source} -> {target}")
    for cycle in sorted(KNOWN_CYCLES & set(Module_Cycles(sys.argv[1]))):
        print(f"known cycle: {cycle}")
    for problem in problems:
        print("FAIL:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
