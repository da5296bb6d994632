#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and runs the installed programs as a user would:
# from another folder, with the installed files read-only and the settings in the user's
# configuration folder. Exit 77 = skipped (no display, or no xdotool or ImageMagick).
set -u
build=$1
[ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null && command -v import >/dev/null || exit 77

work=$(mktemp -d)
prefix=$work/prefix
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    chmod -R u+w "$work" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -s "$work/out" ] && { echo "--- program output"; cat "$work/out"; }; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$work/out" 2>&1 || fail "cmake --install"

# Programs in bin/, everything they read in share/astervane/.
for f in bin/AstervaneSDI bin/whirlsim bin/astervane-catalog \
         share/astervane/stars.tbl share/astervane/clusters.tbl share/astervane/galaxies.tbl \
         share/astervane/whirlsim/whirlsim.lua share/astervane/whirlsim/config.ini \
         share/astervane/whirlsim/textures/earth.bmp \
         share/applications/astervane.desktop share/icons/hicolor/scalable/apps/astervane.svg \
         share/doc/astervane/LICENSE share/doc/astervane/LICENSES.md share/doc/astervane/SOURCES.md; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
done
# Files other build steps put beside the programs go along whenever the build made them.
for f in default.avl default.avn Astervane2.pdf; do
    if [ -e "$build/bin/$f" ] && [ ! -e "$prefix/share/astervane/$f" ]; then fail "not installed: $f"; fi
done
[ "$(ls "$prefix/bin" | tr '\n' ' ')" = "AstervaneSDI astervane-catalog whirlsim " ] ||
    fail "bin/ holds: $(ls "$prefix/bin" | tr '\n' ' ')"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/astervane.desktop" > "$work/out" 2>&1 ||
        fail "desktop-file-validate"
fi

# From here on the installation must stay as it was installed.
chmod -R a-w "$prefix"
snapshot() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
installed=$(snapshot)
export XDG_CONFIG_HOME=$work/config HOME=$work/home
mkdir -p "$work/elsewhere" "$HOME"
cd "$work/elsewhere"

"$prefix/bin/astervane-catalog" info > "$work/out" 2>&1 || fail "astervane-catalog info"
grep -q '^stars: [0-9]' "$work/out" || fail "astervane-catalog info found no tables"

# Waits for a visible window of process $1 named exactly $2; prints the id of the largest one
# (the top-level window, not a child with the same name). xdotool's name search also returns
# windows with other, non-Latin titles, so each name is read back and compared.
window_of() {
    local pid=$1 name=$2 window="" w
    for _ in $(seq 300); do
        for w in $(xdotool search --pid "$pid" --onlyvisible --name "^$name\$" 2>/dev/null); do
            [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$name" ] || continue
            eval "$(xdotool getwindowgeometry --shell "$w")"
            echo "$((WIDTH * HEIGHT)) $w"
        done | sort -n | tail -1 | cut -d' ' -f2 > "$work/window"
        window=$(cat "$work/window")
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    echo "$window"
}
# Waits up to 30 s for process $1 to end; false if it is still running.
ended() {
    for _ in $(seq 150); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.2; done
    return 1
}

# The star map: it starts, shows the sky, and keeps its settings in the XDG folder.
"$prefix/bin/AstervaneSDI" > "$work/out" 2>&1 &
pid=$!
pids+=("$pid")
window=$(window_of "$pid" Astervane2)
[ -n "$window" ] || fail "AstervaneSDI showed no window"
# The middle of the window is all star map: a dark sky with stars in it. A loaded machine
# may take some seconds to the first frame, so look again for up to 20 s.
for _ in $(seq 10); do
    sleep 2
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "$((WIDTH / 2))x$((HEIGHT / 2))+$((X + WIDTH / 4))+$((Y + HEIGHT / 4))" \
        "$work/sky.png" || fail "no screenshot"
    dark=$(convert "$work/sky.png" -colorspace Gray -format '%[fx:mean]' info:)
    stars=$(convert "$work/sky.png" -colorspace Gray -threshold 30% -define connected-components:verbose=true \
        -connected-components 8 null: | grep -c ' gray(255)')
    [ "$stars" -ge 20 ] && break
done
echo "sky: mean brightness $dark, $stars bright spots in ${WIDTH}x${HEIGHT}+${X}+${Y} of $window"
for w in $(xdotool search --pid "$pid" --onlyvisible --name . 2>/dev/null); do
    echo "window $w: $(xdotool getwindowname "$w") $(xdotool getwindowgeometry --shell "$w" | tr '\n' ' ')"
done
awk -v d="$dark" 'BEGIN { exit !(d < 0.15) }' || fail "the view is not a dark sky (mean $dark)"
[ "$stars" -ge 20 ] || fail "only $stars stars in the view"

xdotool windowfocus --sync "$window" key ctrl+q
ended "$pid" || fail "AstervaneSDI still running after Ctrl+Q"
wait "$pid" || fail "AstervaneSDI exit status $?"
[ -s "$XDG_CONFIG_HOME/astervane/AstervaneSDI.INI" ] || fail "no settings in $XDG_CONFIG_HOME/astervane/"

# The simulator works in its installed data folder, wherever it is started from.
"$prefix/bin/whirlsim" solar > "$work/out" 2>&1 &
pid=$!
pids+=("$pid")
window=$(window_of "$pid" "$prefix/bin/whirlsim")
[ -n "$window" ] || fail "whirlsim showed no window"
xdotool windowfocus --sync "$window" key q
ended "$pid" || fail "whirlsim still running after q"
grep -qx "Current Diretory is : $prefix/share/astervane/whirlsim/" "$work/out" || fail "whirlsim's folder"
grep -qi "error" "$work/out" && fail "whirlsim reported an error"

[ "$(snapshot)" = "$installed" ] || fail "the running programs changed the installation: $(diff <(echo "$installed") <(snapshot))"
echo "installed layout found and used"
