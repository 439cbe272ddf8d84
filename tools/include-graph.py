#!/usr/bin/env python3
"""Counts the include arrows between the folders of src/app and names those that run back up.

Every folder of the app sits on a floor; a file may include from its own floor and below.
An arrow is one (from folder, to folder) pair, however many includes make it up.

    tools/include-graph.py [SRC_APP_DIR] [--all]

Prints the number of arrows, the upward ones with the includes behind them, and with --all
every arrow. Exit status 1 when an arrow runs up.
"""
import collections
import os
import re
import sys

# Low to high. The files at the top of src/app are split between the bottom (what every
# layer may use) and the composition root; AppTheme styles the controls.
FLOORS = [
    ["models/vo"],
    ["base", "tools", "managers"],
    ["models"],
    ["musicplayer"],
    ["controls", "theme"],
    ["views/controls", "views/popups", "views/renderers"],
    ["views/screens"],
    ["navigation"],
    ["root"],
]
BASE_FILES = {"Log", "SingleInstance", "Globals", "Testing", "TestingWorld"}
THEME_FILES = {"AppTheme"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    parts = path.split("/")
    if len(parts) == 1:
        stem = os.path.splitext(parts[0])[0]
        if stem in BASE_FILES:
            return "base"
        return "theme" if stem in THEME_FILES else "root"
    if parts[0] in ("views", "models") and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    return parts[0]


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "src", "app")
    floor = {name: level for level, names in enumerate(FLOORS) for name in names}
    files = []
    for folder, _, names in os.walk(root):
        files += [os.path.relpath(os.path.join(folder, n), root) for n in names
                  if n.endswith((".h", ".cpp"))]
    known = set(files)
    arrows = collections.defaultdict(list)
    for path in sorted(files):
        with open(os.path.join(root, path), encoding="utf-8") as source:
            for target in INCLUDE.findall(source.read()):
                if target not in known:
                    continue
                a, b = folder_of(path), folder_of(target)
                if a != b:
                    arrows[(a, b)].append(f"{path} -> {target}")
    for name in {folder_of(p) for p in files} - floor.keys():
        sys.exit(f"folder {name} has no floor: add it to FLOORS")
    upward = sorted(k for k in arrows if floor[k[1]] > floor[k[0]])
    print(f"{len(arrows)} arrows inside src/app, {len(upward)} run back up")
    for a, b in upward:
        print(f"  {a} -> {b}")
        for include in arrows[(a, b)]:
            print(f"      {include}")
    if "--all" in sys.argv:
        for (a, b), includes in sorted(arrows.items()):
            print(f"{a} -> {b}: {len(includes)}")
    return 1 if upward else 0


if __name__ == "__main__":
    sys.exit(main())
