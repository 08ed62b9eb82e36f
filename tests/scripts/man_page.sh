# The manual page the build makes (tools/manpage, from the table --help is printed from) agrees
# with --help: every option --help lists has an entry in the page's OPTIONS with the same value
# name, and the page lists no option the program does not know. Nothing to update here when an
# option is added: the lists are read from the two texts. The page must also render without
# warnings, and it holds none of the statements it once got wrong.
source "$(dirname "$0")/common.bash"
need_tool man

PAGE="$BUILD/packaging/tinselwick.6"
[ -s "$PAGE" ] || fail "no manual page at $PAGE"

# "--name VALUE" (or "--name") for each option line of --help: two spaces, then the option.
"$BIN" --help >"$WORK/help.txt"
sed -nE 's/^  (-[-a-z]+)( [A-Z][A-Z:]*)?( .*)?$/\1\2/p' "$WORK/help.txt" | sort -u >"$WORK/from-help.txt"
[ "$(wc -l <"$WORK/from-help.txt")" -ge 10 ] || fail "could not read the options from --help: $(cat "$WORK/from-help.txt")"

# The same from the page: the line after each .TP in the OPTIONS section, with the roff
# escapes and fonts taken off ('.BI \-\-frames " N"' -> '--frames N'); a second name given
# there (', \-h') is left out, as --help lists it on the same line.
awk '/^\.SH /{ in_options = ($2 == "OPTIONS") } in_options && previous == ".TP" { print } { previous = $0 }' "$PAGE" |
    sed -E -e 's/^\.(B|BI|BR|I|IR) //' -e 's/\\-/-/g' -e 's/"//g' -e 's/ +/ /g' -e 's/ , -h$//' -e 's/ $//' |
    sort -u >"$WORK/from-page.txt"

if ! diff -u "$WORK/from-help.txt" "$WORK/from-page.txt" >"$WORK/diff.txt"; then
    cat "$WORK/diff.txt" >&2
    fail "the manual page's options differ from --help ('-' only in --help, '+' only in the page)"
fi

# Every option --help knows is accepted by the program (no option in the texts alone).
while read -r option value; do
    case "$option" in --help|-h|--version) continue ;; esac
    grep -q -- "\"$option\"" "$SRC/app/CommandLine.cpp" || fail "$option is documented but not parsed"
done <"$WORK/from-help.txt"

# The page renders without warnings and has the sections a manual page needs.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$PAGE" 2>&1 >/dev/null) || fail "man could not render the page"
[ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS"; do
    grep -qE "^\.SH \"?$section\"?$" "$PAGE" || fail "the manual page has no $section section"
done
# The exit statuses the README and --help give are all there.
for status in 0 1 2 255; do
    awk '/^\.SH "?EXIT STATUS/{ on = 1; next } /^\.SH/{ on = 0 } on' "$PAGE" | grep -qx "\.B $status" ||
        fail "EXIT STATUS does not list $status"
done
# What the page once said wrongly: the options screen writes Game.ini, a best run starts at the
# title, and sound that cannot be set up is no start-up failure.
rendered=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$PAGE" 2>/dev/null | tr -s ' \n' '  ')
for wrong in "never written" "from the start of the program" "drawing, sound or controls"; do
    case "$rendered" in *"$wrong"*) fail "the manual page still says '$wrong'" ;; esac
done
case "$rendered" in *"options screen writes its changes"*) ;; *) fail "the manual page does not say the options screen writes Game.ini" ;; esac
echo "PASS"
