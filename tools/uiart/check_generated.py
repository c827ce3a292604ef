#!/usr/bin/env python3
"""Fails when a shipped UI template or picture is not what its generator writes: a hand edit belongs
in the generator, or the next run of it loses the edit.
    check_generated.py [ASSETS_DIR]   (default: the project's assets folder)"""
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATORS = ["make_lobby_popups.py", "hud_templates.py"]


def main():
    shipped = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    with tempfile.TemporaryDirectory() as fresh:
        for generator in GENERATORS:
            subprocess.run([sys.executable, os.path.join(HERE, generator), fresh], check=True, stdout=subprocess.DEVNULL)
        stale = []
        for folder, _, files in os.walk(fresh):
            for name in files:
                rel = os.path.relpath(os.path.join(folder, name), fresh)
                theirs = os.path.join(shipped, rel)
                if not os.path.exists(theirs) or not filecmp.cmp(os.path.join(fresh, rel), theirs, shallow=False):
                    stale.append(rel)
    for rel in sorted(stale):
        print(f"{rel}: differs from what its generator in tools/uiart writes", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
