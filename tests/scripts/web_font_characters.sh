# The page's Japanese font is VL Gothic cut to the characters scripts/web/font_characters.py
# gathers (scripts/web/build.sh; the build checks the cut font draws each one). Here: that list
# holds every character of every Japanese text the program has, read from the catalog msgfmt
# compiled (not from ja.po's text, which the script parses), plus printable ASCII and the game's
# own Japanese originals, so a new translation cannot go missing in the page. And the font check
# refuses a font that lacks a character. The Latin font's list (--latin): Latin-1, typographic
# marks and the other characters of the program's texts, none of the Japanese font's.
source "$(dirname "$0")/common.bash"
need_tool python3

SCRIPT="$SRC/scripts/web/font_characters.py"
CATALOG="$BUILD/po/ja.mo"
[ -s "$CATALOG" ] || fail "no compiled catalog at $CATALOG"
python3 "$SCRIPT" "$WORK/characters.txt" "$SRC/po/ja.po" "$SRC/framework/Messages.cpp" ||
    fail "font_characters.py failed"

# missing_from LIST CATALOG [SOURCE...]: the characters the program can show that LIST lacks.
missing_from() {
    python3 - "$@" <<'PY'
import gettext, sys
listed = {int(l.strip()[2:], 16) for l in open(sys.argv[1], encoding="ascii") if l.startswith("U+")}
with open(sys.argv[2], "rb") as f:
    catalog = gettext.GNUTranslations(f)._catalog
needed = {c for c in range(0x20, 0x7F)}
for key, text in catalog.items():
    if key == "":
        continue  # the header: not shown
    needed.update(ord(c) for c in text if ord(c) >= 0x20)
for source in sys.argv[3:]:
    needed.update(ord(c) for c in open(source, encoding="utf-8").read() if ord(c) > 0x7F)
missing = sorted(needed - listed)
print(" ".join(f"U+{c:04X}" for c in missing))
sys.exit(1 if missing else 0)
PY
}

count=$(grep -c '^U+' "$WORK/characters.txt")
[ "$count" -gt 200 ] || fail "only $count characters gathered: $(head -c 300 "$WORK/characters.txt")"
missing=$(missing_from "$WORK/characters.txt" "$CATALOG" "$SRC/framework/Messages.cpp") ||
    fail "the page's font would lack characters the Japanese texts use: $missing"

# The comparison itself fails when one character is left out: each of a kana, a kanji of the
# catalog, the game's own Japanese original and an ASCII letter.
for dropped in U+3092 U+8A2D U+4EE5 U+0041; do
    grep -qx "$dropped" "$WORK/characters.txt" || fail "$dropped is not in the gathered list to begin with"
    grep -vx "$dropped" "$WORK/characters.txt" >"$WORK/less.txt"
    if got=$(missing_from "$WORK/less.txt" "$CATALOG" "$SRC/framework/Messages.cpp"); then
        fail "a list without $dropped passed the comparison"
    fi
    [ "$got" = "$dropped" ] || fail "without $dropped the comparison named '$got'"
done

# A .po text over several lines, with escapes: every part counts (雪 U+96EA, " U+0022, 夜 U+591C).
cat >"$WORK/fixture.po" <<'PO'
msgid ""
msgstr ""
"Language: ja\n"

msgid "Snow"
msgstr ""
"雪\"\n"
"夜"
PO
python3 "$SCRIPT" "$WORK/fixture.txt" "$WORK/fixture.po" || fail "font_characters.py failed on the fixture"
for wanted in U+96EA U+0022 U+591C; do
    grep -qx "$wanted" "$WORK/fixture.txt" || fail "the fixture's $wanted was not gathered"
done
! grep -qx "U+000A" "$WORK/fixture.txt" || fail "a line break was gathered as a character to draw"

# The font check (the build's last word on the cut font): a cmap holding every character
# passes, one lacking a character fails.
{
    echo '<ttFont><cmap><cmap_format_4 platformID="3" platEncID="1" language="0">'
    sed -n 's/^U+\(.*\)$/<map code="0x\1" name="g"\/>/p' "$WORK/fixture.txt"
    echo '</cmap_format_4></cmap></ttFont>'
} >"$WORK/cmap-all.xml"
grep -v 'code="0x96EA"' "$WORK/cmap-all.xml" >"$WORK/cmap-less.xml"
python3 "$SCRIPT" --covers "$WORK/fixture.txt" "$WORK/cmap-all.xml" || fail "a font with every character was refused"
if python3 "$SCRIPT" --covers "$WORK/fixture.txt" "$WORK/cmap-less.xml" 2>"$WORK/covers.err"; then
    fail "a font without U+96EA was accepted"
fi
grep -q "U+96EA" "$WORK/covers.err" || fail "the refusal did not name U+96EA: $(cat "$WORK/covers.err")"

# The Latin font's list: Latin-1 and the typographic marks whatever the sources say, every other
# character of a source's string literals (× U+00D7 is Latin-1 already; − U+2212 and the arrow
# U+2192 are not), and none that the Japanese font draws (カ U+30AB, 雪 U+96EA, 、 U+3001).
cat >"$WORK/fixture.cpp" <<'CPP'
// ☃ U+2603 in a comment is never drawn
const char* a = "3 × 4 → 12";
const char* b = "カ雪、";
const char* c = "−";
CPP
python3 "$SCRIPT" --latin "$WORK/latin.txt" "$WORK/fixture.cpp" || fail "font_characters.py --latin failed"
for wanted in U+0020 U+007E U+00A0 U+00E9 U+00FF U+00D7 U+2192 U+2212 U+2026 U+2014; do
    grep -qx "$wanted" "$WORK/latin.txt" || fail "the Latin list lacks $wanted"
done
for unwanted in U+30AB U+96EA U+3001 U+2603 U+007F U+009F U+000A; do
    ! grep -qx "$unwanted" "$WORK/latin.txt" || fail "the Latin list holds $unwanted"
done
python3 "$SCRIPT" --latin "$WORK/latin-program.txt" $(find "$SRC/app" "$SRC/framework" "$SRC/scenes" "$SRC/world" \
    "$SRC/platform" \( -name '*.cpp' -o -name '*.h' \)) || fail "font_characters.py --latin failed on the program"
grep -qx "U+00D7" "$WORK/latin-program.txt" || fail "the program's × is not in the Latin list"
echo "ok: $count characters, every Japanese text's among them; the Latin list holds Latin-1 and the program's own marks"
