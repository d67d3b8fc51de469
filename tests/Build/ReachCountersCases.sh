#!/usr/bin/env bash
# The reach report's counters on a small tree compiled with coverage:
#   tests/Build/ReachCountersCases.sh WORK_DIR
# an inline function of a header compiled into two units (run through one of
# them only) counts once, as executed; a unit no run reached counts its lines
# unexecuted and its file as never reached; a unit whose object is gone is
# not read; sources outside Game/, Kits/ and Plugins/ are left out. CXX is
# the compiler (default g++).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:?a work folder}
cxx=${CXX:-g++}
rm -rf "$work"
mkdir -p "$work/top/Game" "$work/top/Other" "$work/top/build"
top=$work/top
cat >"$top/Game/Shared.h" <<'SRC'
inline int Twice(int x) {
    return 2 * x;
}
SRC
cat >"$top/Game/One.cpp" <<'SRC'
#include "Shared.h"
int One(int x) {
    return Twice(x);
}
SRC
cat >"$top/Game/Two.cpp" <<'SRC'
#include "Shared.h"
int One(int x);
int Never(int x) {
    return Twice(x) + 1;
}
int main(int argc, char**) {
    if (argc > 5) return Never(argc);
    return One(2) == 4 ? 0 : 1;
}
SRC
cat >"$top/Game/Unplayed.cpp" <<'SRC'
int Unplayed(int x) {
    return x - 1;
}
SRC
cp "$top/Game/Unplayed.cpp" "$top/Game/Gone.cpp"
cp "$top/Game/Unplayed.cpp" "$top/Other/Outside.cpp"
cd "$top/build"
for unit in Game/One Game/Two Game/Unplayed Game/Gone Other/Outside; do
  mkdir -p "$(dirname "$unit")"
  "$cxx" --coverage -O0 -c "../$unit.cpp" -o "$unit.o"
done
"$cxx" --coverage Game/One.o Game/Two.o -o run
./run
rm Game/Gone.o

fail() { echo "ReachCountersCases: $*" >&2; exit 1; }
ORVAN_JOBS=2 ORVAN_REACH_TOP=$top "$here/scripts/reach-counters" "$top/build" "$work/reach.json"
python3 "$here/scripts/reach-report.py" "$work/reach.json" "$top" "$work/reach.txt" >/dev/null
python3 - "$work/reach.json" <<'CHECK' || fail "reach.json: see above"
import json, sys
files = {f["file"]: f for f in json.load(open(sys.argv[1]))["files"]}
problems = []
if sorted(files) != ["Game/One.cpp", "Game/Shared.h", "Game/Two.cpp", "Game/Unplayed.cpp"]:
    problems.append(f"files {sorted(files)}")
shared = files.get("Game/Shared.h", {"functions": [], "lines": []})
twice = [f for f in shared["functions"] if "Twice" in f["name"]]
if len(twice) != 1 or twice[0]["execution_count"] != 1 or twice[0]["lineno"] != 1:
    problems.append(f"Twice {twice}")
if {l["line_number"]: l["count"] for l in shared["lines"]}.get(2) != 1:
    problems.append(f"Shared.h lines {shared['lines']}")
unplayed = files.get("Game/Unplayed.cpp", {"lines": []})
if not unplayed["lines"] or any(l["count"] for l in unplayed["lines"]):
    problems.append(f"Unplayed.cpp lines {unplayed['lines']}")
if problems:
    sys.exit("\n".join(problems))
CHECK
report=$(cat "$work/reach.txt")
grep -qE '^Game/Shared +2/2 +100\.0% +1/1 +100\.0%' <<<"$report" || fail "Game/Shared not 2/2 lines, 1/1 functions: $report"
grep -qE '^Game/Two .* 1/2 +50\.0%' <<<"$report" || fail "Game/Two's functions not 1 of 2: $report"
grep -qx '  Game/Unplayed.cpp' <<<"$report" || fail "Game/Unplayed.cpp not listed as never reached: $report"
grep -qx '  Game/Gone.cpp   (not in the player)' <<<"$report" || fail "Game/Gone.cpp not listed as outside the player: $report"
echo "ReachCountersCases: passed"
