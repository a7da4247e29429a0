#!/usr/bin/env bash
# Makes the two fonts built into the game (assets/heavy.ttf and
# assets/chinese.ttf), cut down to the characters the game shows, from
# Debian's font packages; the game draws with them where the machine has no
# face of its own (the browser always, Windows and Linux without the fonts):
#   heavy.ttf    the labels' face, Roboto Black, printable ASCII and Latin-1
#                (the "×" of the multiples among them)
#   chinese.ttf  the message box's face, WenQuanYi Zen Hei, the characters of
#                every text literal in the game's sources
#
#   scripts/subset-fonts.sh [OUTPUT-FOLDER]     (assets/ when not given)
#
# Run it again when a text of the game changes and commit the two files; the
# test fonts.built_in_current fails while they lack a character. Hinting and
# the embedded bitmaps stay, so that a face draws the same pixels from the
# cut-down file as from the whole one. The output is the same bytes on every
# run.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-assets}
heavy=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf
chinese=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc
for font in "$heavy" "$chinese"; do
  [[ -f "$font" ]] || { echo "subset-fonts: $font is missing (fonts-roboto-unhinted, fonts-wqy-zenhei)" >&2; exit 1; }
done
command -v pyftsubset >/dev/null || { echo "subset-fonts: pyftsubset is missing (fonttools)" >&2; exit 1; }
mkdir -p "$out"

# Every character of the string literals in the game's sources that is not
# ASCII: the title, the box's texts and captions, the multiples.
shown=$(mktemp)
trap 'rm -f "$shown"' EXIT
python3 - game ui app >"$shown" <<'PY'
import pathlib, re, sys
literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
chars = set()
for folder in sys.argv[1:]:
    for path in pathlib.Path(folder).rglob('*'):
        if path.suffix in ('.cpp', '.h'):
            for text in literal.findall(path.read_text(encoding='utf-8')):
                chars.update(c for c in text if ord(c) > 0x7E)
print(''.join(sorted(chars)))
PY

common=(--layout-features='*' --drop-tables-=EBDT,EBLC,EBSC --name-IDs='*' --notdef-outline)
pyftsubset "$heavy" "${common[@]}" --unicodes=U+0020-007E,U+00A0-00FF --output-file="$out/heavy.ttf"
pyftsubset "$chinese" "${common[@]}" --font-number=0 --unicodes=U+0020-007E --text-file="$shown" \
  --output-file="$out/chinese.ttf"
