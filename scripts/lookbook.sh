#!/usr/bin/env bash
# Draws every screen and popup of the game, in both languages, at every shape the game is played on
# (1280x720, 1920x1080, 2400x1080 with and without a notch, 720x1280 portrait), plus the stage's moments
# (the first wave, a big fight, the boss, the results), into build/lookbook/<shape>/<language>/, and writes
# build/lookbook/index.html, a contact sheet to judge them by. A layout fault found on the way (a text
# outside its box, an element off screen, the HUD's fixed elements overlapping) is listed in
# build/lookbook/faults.txt and makes the script fail.
#   QV_JOBS=N   build and drawing parallelism (default: the number of cores)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
out="$build/lookbook"
export QV_JOBS="${QV_JOBS:-$(nproc 2>/dev/null || echo 2)}"

"$root/scripts/build.sh" "$build"
rm -rf "$out"
mkdir -p "$out"
export QV_LOOKBOOK_DIR="$out"

# One process per shape and language, a few side by side.
mapfile -t cases < <("$build/tests/quorvane_tests" --gtest_list_tests --gtest_filter='LookBook/*' |
                     awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}')
status=0
printf '%s\n' "${cases[@]}" |
    xargs -P "$QV_JOBS" -I{} sh -c '"$1" --gtest_filter="$2" --gtest_brief=1 > "$3/log_$(echo "$2" | tr "/." "__").txt" 2>&1 || echo "$2" >> "$3/failed.txt"' \
        _ "$build/tests/quorvane_tests" {} "$out" || status=1
grep -h -E "text spills|off screen|overlap|Failure|error" "$out"/log_*.txt > "$out/faults.txt" || true

python3 - "$out" <<'PY'
import html, os, sys
out = sys.argv[1]
shapes = sorted(d for d in os.listdir(out) if os.path.isdir(os.path.join(out, d)))
order = ["1280x720", "1920x1080", "2400x1080", "2400x1080_notch", "720x1280"]
shapes.sort(key=lambda s: order.index(s) if s in order else len(order))
names = []
for shape in shapes:
    for lang in ("ko", "en"):
        folder = os.path.join(out, shape, lang)
        if os.path.isdir(folder):
            for f in sorted(os.listdir(folder)):
                if f.endswith(".png") and f[:-4] not in names:
                    names.append(f[:-4])
faults = open(os.path.join(out, "faults.txt"), encoding="utf-8").read().strip()
rows = []
for name in names:
    cells = []
    for shape in shapes:
        for lang in ("ko", "en"):
            path = f"{shape}/{lang}/{name}.png"
            if os.path.exists(os.path.join(out, path)):
                cells.append(f'<td><a href="{path}"><img src="{path}" loading="lazy"></a><br>{shape} {lang}</td>')
            else:
                cells.append(f"<td class=none>{shape} {lang}: none</td>")
    rows.append(f"<tr><th>{html.escape(name)}</th>{''.join(cells)}</tr>")
page = f"""<!doctype html><meta charset=utf-8><title>Quorvane look book</title>
<style>body{{font:14px sans-serif;background:#111;color:#ddd}} td,th{{vertical-align:top;padding:4px}}
img{{max-width:240px;max-height:240px;border:1px solid #444}} .none{{color:#666}} pre{{color:#f88}}</style>
<h1>Quorvane look book</h1><p>{len(names)} screens, {len(shapes)} shapes, 2 languages.</p>
<h2>Layout faults</h2><pre>{html.escape(faults) or "none"}</pre>
<table>{''.join(rows)}</table>"""
open(os.path.join(out, "index.html"), "w", encoding="utf-8").write(page)
print(f"look book: {out}/index.html ({len(names)} screens x {len(shapes)} shapes x 2 languages)")
PY
if [ -s "$out/faults.txt" ] || [ -f "$out/failed.txt" ]; then
    echo "layout faults: see $out/faults.txt" >&2
    status=1
fi
exit "$status"
