#!/usr/bin/env python3
"""scripts/check-layers on small trees made for each case: every way an include can name an
upper layer fails it, includes that stay in or below their layer pass, and an exception that no
include needs fails it as stale. Run by ctest; exits non-zero on the first wrong verdict."""
import importlib.machinery
import importlib.util
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")
loader = importlib.machinery.SourceFileLoader("check_layers", SCRIPT)
spec = importlib.util.spec_from_loader("check_layers", loader)
check_layers = importlib.util.module_from_spec(spec)
loader.exec_module(check_layers)

# Files every tree holds, one per layer the cases name.
BASE = {
    "engine/scene/scene.h": "",
    "game/core/record.h": '#include "engine/scene/scene.h"\n',
    "game/play/game_manager.h": '#include "game/core/record.h"\n',
    "game/presentation/popups/popup.h": "",
}

KEEP = ("game/presentation/popups/*.cpp", "game/play/game_manager.h", "popups pay through the hub")

# (name, extra files, exceptions, upward includes expected, stale exceptions expected)
CASES = [
    ("down and sideways includes pass", {
        "game/core/a.cpp": '#include "game/core/record.h"\n#include <engine/scene/scene.h>\n'
                           '#include "record.h"\n#include "../../engine/scene/scene.h"\n#include <vector>\n'
                           '#include <SDL2/SDL.h>\n#include "game/core/not_there_yet.h"\n',
    }, [], 0, 0),
    ("quoted root-relative", {"game/core/a.cpp": '#include "game/play/game_manager.h"\n'}, [], 1, 0),
    ("angle brackets", {"game/core/a.cpp": "#include <game/play/game_manager.h>\n"}, [], 1, 0),
    ("spaced angle brackets", {"game/core/a.cpp": "  #  include<game/play/game_manager.h>\n"}, [], 1, 0),
    ("relative to the file", {"game/core/a.cpp": '#include "../play/game_manager.h"\n'}, [], 1, 0),
    ("dot-dot inside a root path", {"game/core/a.cpp": '#include "game/core/../play/game_manager.h"\n'}, [], 1, 0),
    ("a file not there yet", {"game/core/a.cpp": '#include "game/play/missing.h"\n'}, [], 1, 0),
    ("engine naming the game", {"engine/scene/a.cpp": "#include <game/core/record.h>\n"}, [], 1, 0),
    ("the engine's own relative include", {"engine/scene/a.cpp": '#include "scene.h"\n'}, [], 0, 0),
    ("main belongs to the top", {"game/main.cpp": '#include "game/play/game_manager.h"\n'}, [], 0, 0),
    ("a listed exception passes", {"game/presentation/popups/p.cpp": '#include "../../play/game_manager.h"\n'},
     [KEEP], 0, 0),
    ("an exception only where it is listed", {"game/presentation/screens/s.cpp": "#include <game/play/game_manager.h>\n"},
     [KEEP], 1, 1),
    ("a stale exception", {}, [KEEP], 0, 1),
]


def make_tree(root, files):
    for path, text in {**BASE, **files}.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def main():
    failures = []
    for name, files, exceptions, want_broken, want_stale in CASES:
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, files)
            broken, stale = check_layers.check(root, exceptions)
        if (len(broken), len(stale)) != (want_broken, want_stale):
            failures.append(f"{name}: {len(broken)} upward, {len(stale)} stale; wanted {want_broken}, {want_stale}"
                            + "".join(f"\n    {b}" for b in broken))
    # The command itself: the repository passes, and a tree with an upward include fails with
    # the file and line named.
    repo = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
    if repo.returncode != 0:
        failures.append("the repository fails its own layer check:\n" + repo.stderr)
    with tempfile.TemporaryDirectory() as root:
        make_tree(root, {"game/core/a.h": "\n#include <game/play/game_manager.h>\n"})
        bad = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
    if bad.returncode != 1 or "game/core/a.h:2:" not in bad.stderr:
        failures.append(f"an upward include in a fixture tree: exit {bad.returncode}, said:\n{bad.stderr}")
    for f in failures:
        print("FAIL " + f, file=sys.stderr)
    print(f"check-layers fixtures: {len(CASES)} trees, {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
