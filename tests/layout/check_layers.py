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

check_layers.py ROOT checks the tree at ROOT; check_layers.py --self-test
checks that small broken trees are caught.
"""
import os
import re
import sys
import tempfile

# Bottom first.
LAYERS = ["utilitylib", "app/settings", "app/localisation", "app/scene", "app/render",
          "app/configure", "app/shell", "app/linux"]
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
ENTRIES = {"main_win.cpp", "main.cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
SOURCE_SUFFIXES = (".h", ".cpp")


def Source_Files(root, folder):
    base = os.path.join(root, folder)
    if not os.path.isdir(base):
        return []
    return sorted(os.path.join(base, name) for name in os.listdir(base)
                  if name.endswith(SOURCE_SUFFIXES))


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
            if not name.endswith(".cpp") or name in ENTRIES:
                continue
            stem = Module_Stem(name)
            if f"{stem}.h" not in headers and f"{stem}_win.h" not in headers:
                problems.append(f"{folder}/{name} has no header {stem}.h or {stem}_win.h")
    rank = {folder: i for i, folder in enumerate(LAYERS)}
    edges = set()
    for folder in LAYERS:
        for path in Source_Files(root, folder):
            relative = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as handle:
                text = handle.read()
            for kind, header in INCLUDE.findall(text):
                if kind == "<" and header.lower() == "windows.h" and not Is_Win_File(path):
                    problems.append(f"{relative} includes <windows.h> but is not a _win file")
                if kind != '"':
                    continue
                if Is_Win_File(header) and not Is_Win_File(path):
                    problems.append(f"{relative} includes {header} but is not a _win file")
                target = owner.get(os.path.basename(header))
                if target is None or target == folder:
                    continue
                edges.add((folder, target))
                if rank[target] > rank[folder]:
                    problems.append(f"{relative} includes {header} of {target}, which is above {folder}")
    return problems, edges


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
