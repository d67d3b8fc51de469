#!/usr/bin/env python3
# What a player would tell of a run of the game: the screens passed, the
# run's distance, rings and score, whether the tutorial was completed and
# the run ended; read from the run summary (DIR/summary.json) that the
# player wrote. scripts/run prints it after the main job.
import json, sys
out = sys.argv[1]
try:
    entries = json.load(open(out + "/summary.json")).get("entries", {})
except (OSError, ValueError):
    print("the player wrote no summary"); sys.exit()
names = {1: "home menu", 2: "run", 3: "paused / revive offer / game over"}
events = [e.split(" ", 1)[1] for e in entries.get("events", []) if " " in e]
screens = []
for state in entries.get("states", [])[1::2]:
    name = names.get(int(state), "state %d" % int(state))
    if not screens or screens[-1] != name: screens.append(name)
# The run's end opens the results and the post-run panel in state 3.
if "RunEnded" in events:
    over = "paused / revive offer / game over"
    at = screens.index(over) + 1 if over in screens else len(screens)
    screens.insert(at, "results and the post-run panel")
print("screens passed: " + (", ".join(screens) if screens else "none"))
distance = entries.get("distance", [])
scores = entries.get("run scores", [])
print("the run: %.0f units run, %d rings collected, score %d" % (
    distance[-1] if distance else 0, int(entries.get("rings collected", 0)), int(scores[-1]) if scores else 0))
print("tutorial: " + ("completed" if "TutorialCompleted" in events else
                      "not completed" if entries.get("tutorial gates") else "not guided (already done)"))
print("run ended: " + ("yes" if "RunEnded" in events else "no"))
