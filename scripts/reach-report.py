#!/usr/bin/env python3
"""Writes the reach report of scripts/reach from the counters' JSON report
(scripts/reach-counters).

    scripts/reach-report.py COUNTERS_JSON PROJECT_TOP REPORT [RUNS_LINE...]

Rooms are found from the folder tree as it stands: a top-level folder of
Game/ (the files directly in Game/ make the room "Game/"), and each folder of
Kits/ and Plugins/. A class is a file stem within its folder (Foo.h and
Foo.cpp together). For each room and class the report gives the lines and
the functions executed against those gcc counted, then the files with no
line executed, then the overall figure (also printed). A source file of those
folders that no unit of the player compiled has no counters: it is listed
as never reached, without lines.
"""
import json
import os
import sys
from collections import defaultdict

ROOTS = ("Game", "Kits", "Plugins")
SOURCE_SUFFIXES = (".cpp", ".c", ".h", ".hpp", ".inl")


def room_of(rel):
    parts = rel.split("/")
    if parts[0] not in ROOTS:
        return None
    if len(parts) == 2:
        return parts[0] + "/"
    return parts[0] + "/" + parts[1]


def class_of(rel):
    folder, name = os.path.split(rel)
    return folder + "/" + os.path.splitext(name)[0]


class Tally:
    def __init__(self):
        self.lines = self.lines_hit = self.functions = self.functions_hit = 0

    def add(self, other):
        self.lines += other.lines
        self.lines_hit += other.lines_hit
        self.functions += other.functions
        self.functions_hit += other.functions_hit

    def reached(self):
        return self.lines_hit > 0 or self.functions_hit > 0

    def text(self):
        def share(hit, total):
            return f"{hit:6d}/{total:<6d} {100.0 * hit / total:5.1f}%" if total else f"{'-':>13} {'':>6}"
        return f"{share(self.lines_hit, self.lines)}   {share(self.functions_hit, self.functions)}"


def file_tally(entry):
    tally = Tally()
    for line in entry.get("lines", []):
        tally.lines += 1
        tally.lines_hit += line.get("count", 0) > 0
    # One function can be listed more than once (an inline function compiled
    # into several units): it counts once, as executed when any copy ran.
    functions = {}
    for function in entry.get("functions", []):
        key = (function.get("lineno"), function.get("name"))
        functions[key] = functions.get(key, False) or function.get("execution_count", 0) > 0
    tally.functions = len(functions)
    tally.functions_hit = sum(functions.values())
    return tally


def sources_on_disk(top):
    found = []
    for root in ROOTS:
        for folder, _, names in os.walk(os.path.join(top, root)):
            for name in names:
                if name.endswith((".cpp", ".c")):
                    found.append(os.path.relpath(os.path.join(folder, name), top))
    return found


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    data_path, top, report_path = sys.argv[1:4]
    runs_lines = sys.argv[4:]
    top = os.path.abspath(top)
    with open(data_path) as f:
        data = json.load(f)

    files = {}
    for entry in data.get("files", []):
        path = entry["file"]
        rel = os.path.relpath(path, top) if os.path.isabs(path) else path
        if room_of(rel) is None or not rel.endswith(SOURCE_SUFFIXES):
            continue
        tally = files.setdefault(rel, Tally())
        tally.add(file_tally(entry))
    uncompiled = sorted(rel for rel in sources_on_disk(top) if rel not in files)

    rooms = defaultdict(Tally)
    classes = defaultdict(Tally)
    for rel, tally in files.items():
        rooms[room_of(rel)].add(tally)
        classes[class_of(rel)].add(tally)
    for rel in uncompiled:
        rooms.setdefault(room_of(rel), Tally())
        classes.setdefault(class_of(rel), Tally())
    overall = Tally()
    for tally in rooms.values():
        overall.add(tally)

    width = max([len(name) for name in list(classes) + list(rooms)] + [10]) + 2
    header = f"{'':{width}}{'lines executed':>20}   {'functions executed':>20}"
    out = ["Reach of the game's own runs (Data/Game/Runs): lines and functions of Game/, Kits/ and Plugins/",
           "that the runs executed, of those gcc counted (executable lines; functions with a body).", ""]
    out += runs_lines + [""] if runs_lines else []
    out += ["Rooms", header]
    for room in sorted(rooms):
        reached = sum(1 for c in classes if room_of(c) == room and classes[c].reached())
        total = sum(1 for c in classes if room_of(c) == room)
        out.append(f"{room:{width}}{rooms[room].text()}   classes reached {reached}/{total}")
    out += ["", "Classes (file stem in its folder)", header]
    for name in sorted(classes):
        out.append(f"{name:{width}}{classes[name].text()}")
    never = sorted(rel for rel, tally in files.items() if not tally.reached())
    out += ["", f"Files never reached ({len(never)} with counters, none executed; "
                f"{len(uncompiled)} compiled into no unit of the player)"]
    out += ["  " + rel for rel in never]
    out += ["  " + rel + "   (not in the player)" for rel in uncompiled]
    summary = f"overall: {overall.text()}  (lines, functions)"
    out += ["", summary]
    with open(report_path, "w") as f:
        f.write("\n".join(out) + "\n")
    print(summary)


if __name__ == "__main__":
    main()
