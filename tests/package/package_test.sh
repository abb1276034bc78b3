#!/usr/bin/env bash
# The Debian package, installed as a user gets it: installs the .deb into this machine, checks
# what it put where (programs, data, desktop entry, AppStream metadata, manual pages), runs
# kestrel-calc and the program from /usr/bin under Xvfb as a non-root user with a fresh home
# (the main window opens with no box, closing writes ~/.config/kestrel/prefs.kestrel, a state
# then gives a heading), and removes the package cleanly; lintian finds no error in it. Needs root (dpkg); CI runs it after
# the tests, it is not part of the README's test command.
# usage: tests/package/package_test.sh PACKAGE.deb
set -u
if [ "$(id -u)" != 0 ]; then
  echo "package_test: needs root (it installs the package with dpkg)" >&2
  exit 2
fi
DEB=$(realpath "${1:?usage: package_test.sh PACKAGE.deb}")
[ -n "${E2E_INNER:-}" ] || EMPTY=$(mktemp -d) && export EMPTY
. "$(dirname "$0")/../e2e/journey_lib.bash"
journey_begin package "$0" "$DEB" "$EMPTY"

USER_NAME=kestrel-pkg-test
USER_HOME=$(mktemp -d /tmp/kestrel-pkg-home.XXXXXX)
cleanup_package() {
  kill_program
  dpkg -P kestrel >/dev/null 2>&1
  userdel "$USER_NAME" >/dev/null 2>&1
  rm -rf "$USER_HOME" "$EMPTY"
  e2e_cleanup
}
trap cleanup_package EXIT

# ---- The package itself: lintian finds no error ----
lintian --fail-on error --suppress-tags binary-has-unneeded-section "$DEB" >"$SHOT_DIR/lintian.log" 2>&1 ||
  fault "lintian: $(grep -E '^E: ' "$SHOT_DIR/lintian.log")"

# ---- Install ----
dpkg -P kestrel >/dev/null 2>&1
dpkg -i "$DEB" >"$SHOT_DIR/dpkg-i.log" 2>&1 || fail "dpkg -i failed: $(tail -5 "$SHOT_DIR/dpkg-i.log")"
for f in /usr/bin/kestrel /usr/bin/kestrel-calc /usr/share/kestrel/states.txt /usr/share/kestrel/cty.dat \
         /usr/share/kestrel/land-50m.txt /usr/share/kestrel/worldmap.png /usr/share/kestrel/Zones.gif \
         /usr/share/kestrel/bands.gif /usr/share/applications/org.kestrelradio.Kestrel.desktop \
         /usr/share/metainfo/org.kestrelradio.Kestrel.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/org.kestrelradio.Kestrel.svg \
         /usr/share/icons/hicolor/48x48/apps/org.kestrelradio.Kestrel.png \
         /usr/share/man/man1/kestrel.1.gz /usr/share/man/man1/kestrel-calc.1.gz /usr/share/doc/kestrel/copyright; do
  [ -f "$f" ] || fault "the package did not install $f"
done
outside=$(dpkg -L kestrel | grep -v -E '^/usr(/|$)|^/\.$')
[ -z "$outside" ] || fault "files outside /usr: $outside"
desktop-file-validate /usr/share/applications/org.kestrelradio.Kestrel.desktop ||
  fault "the desktop entry is not valid"
appstreamcli validate --no-net /usr/share/metainfo/org.kestrelradio.Kestrel.metainfo.xml >"$SHOT_DIR/appstream.log" 2>&1 ||
  fault "the AppStream metadata is not valid: $(cat "$SHOT_DIR/appstream.log")"
for page in kestrel kestrel-calc; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "/usr/share/man/man1/$page.1.gz" 2>&1 >"$SHOT_DIR/$page.txt")
  [ -z "$warnings" ] || fault "man $page: $warnings"
  grep -q "^NAME" "$SHOT_DIR/$page.txt" || fault "man $page rendered no NAME section"
done

# ---- A user with a fresh home ----
useradd --home-dir "$USER_HOME" --no-create-home --shell /bin/sh "$USER_NAME" || fail "useradd failed"
chown "$USER_NAME" "$USER_HOME"
cp "$XAUTHORITY" "$USER_HOME/.Xauthority" && chown "$USER_NAME" "$USER_HOME/.Xauthority"
as_user() {
  runuser -u "$USER_NAME" -- env -i HOME="$USER_HOME" PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" \
    XAUTHORITY="$USER_HOME/.Xauthority" "$@"
}
e2e_start() { as_user /usr/bin/kestrel & E2E_PID=$!; }

bearing=$(cd / && as_user kestrel-calc bearing EL29 JN58) || fault "kestrel-calc bearing failed: $bearing"
[[ "$bearing" =~ ^heading\ 4[0-9]\.[0-9]\ long_path\ 2[0-9][0-9]\.[0-9]\ km\ 8[0-9]{3}\.[0-9]{2}\ mi\ [0-9.]+$ ]] ||
  fault "kestrel-calc bearing EL29 JN58 wrote: $bearing"
for program in kestrel kestrel-calc; do
  help=$(as_user $program --help)
  grep -q ": $USER_HOME/.config/kestrel$" <<<"$help" || fault "$program --help does not name the user's folder: $help"
  grep -q ": /usr/share/kestrel$" <<<"$help" || fault "$program --help does not name the data folder: $help"
done

CONFIG="$USER_HOME/.config/kestrel"
start_main "the installed program, a fresh home"
expect_no_box 20 "at the first start of the installed program"
shot "first-start"
[ -d "$CONFIG" ] || fault "the first start did not make $CONFIG"
[ "$(stat -c '%U %a' "$CONFIG" 2>/dev/null)" = "$USER_NAME 700" ] ||
  fault "$CONFIG is $(stat -c '%U %a' "$CONFIG" 2>/dev/null), not the user's alone"
close_cleanly "the first start" "first-"
[ -f "$CONFIG/prefs.kestrel" ] || fault "closing did not write $CONFIG/prefs.kestrel"

# A home in Texas; a state gives the heading.
printf '0110000001000000001\r\nW\xb094.47\r\nN\xb029.18\r\n-6\r\n1\r\n' | as_user tee "$CONFIG/prefs.kestrel" >/dev/null
start_main "the installed program with a home"
expect_no_box 10 "at the start with a home"
settle "$MAIN"
crop "$MAIN" 0 318 462 18 "$SHOT_DIR/status-before.png"
click_at "$MAIN" 291 193   # Texas
expect_list 30 "on the Texas button"
xdotool key Escape
crop_changed "$MAIN" 0 318 462 18 "$SHOT_DIR/status-after.png" "$SHOT_DIR/status-before.png" ||
  fault "the Texas button gave no heading in the status bar"
expect_no_box 5 "on the Texas button"
shot "texas"
close_cleanly "the start with a home" "home-"
LC_ALL=C grep -q "N.29.18" "$CONFIG/prefs.kestrel" || fault "the home was not kept in $CONFIG/prefs.kestrel"
[ -z "$(find /usr/share/kestrel -newer "$DEB" -name '*.kestrel' 2>/dev/null)" ] ||
  fault "the program wrote into /usr/share/kestrel"

# ---- Remove ----
dpkg -r kestrel >"$SHOT_DIR/dpkg-r.log" 2>&1 || fault "dpkg -r failed: $(cat "$SHOT_DIR/dpkg-r.log")"
for f in /usr/bin/kestrel /usr/bin/kestrel-calc /usr/share/kestrel /usr/share/applications/org.kestrelradio.Kestrel.desktop; do
  [ ! -e "$f" ] || fault "$f is still there after dpkg -r"
done
dpkg -P kestrel >/dev/null 2>&1 || fault "dpkg -P failed"
dpkg -s kestrel >/dev/null 2>&1 && fault "dpkg still knows kestrel after the purge"
[ -f "$CONFIG/prefs.kestrel" ] || fault "removing the package took the user's files"
end_journey package
