#!/usr/bin/env bash
# The browser build's download: the synthesized sounds as Ogg Vorbis, and the fonts cut to the glyphs the
# game's texts use (every character of the tables, scenes, templates and the game's sources, plus printable
# ASCII and Latin-1, so numbers, names and typed Latin text always draw).
#   scripts/web/pack-assets.sh OUT_DIR TEXT_DIRS GENERATED_ASSETS_DIR FONT...    (TEXT_DIRS: a:b:c)
set -euo pipefail
out="$1" texts="$2" generated="$3"
shift 3
mkdir -p "$out/Sound" "$out/fonts"
for wav in "$generated"/Sound/*.wav; do
  oggenc --quiet -q 3 -o "$out/Sound/$(basename "$wav" .wav).ogg" "$wav"
done

glyphs="$out/glyphs.txt"
/usr/bin/python3 - "$texts" "$glyphs" <<'PY'
import pathlib, sys
chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
for folder in sys.argv[1].split(":"):
    for path in pathlib.Path(folder).rglob("*"):
        if path.suffix.lower() in (".csv", ".json", ".txt", ".cpp", ".h"):
            chars |= set(path.read_text(encoding="utf-8", errors="ignore"))
chars = sorted(c for c in chars if c.isprintable() or c == " ")
pathlib.Path(sys.argv[2]).write_text("".join(chars), encoding="utf-8")
PY
for font in "$@"; do
  /usr/bin/python3 -m fontTools.subset "$font" --text-file="$glyphs" --output-file="$out/fonts/$(basename "$font")" \
    --layout-features='*' --no-hinting 2>&1 | { grep -v "NOT subset" || true; } >&2
done
touch "$out/.packed"
