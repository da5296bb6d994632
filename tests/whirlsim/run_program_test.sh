#!/usr/bin/env bash
# Runs the real whirlsim program as a user would, on the display the test runs under: a scene
# script with its keys, then the console prompt. Exit 77 = skipped (no display or no xdotool).
set -u
program=$1
[ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null || exit 77

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/whirlsim"
# Stereo asked for: a display without stereo must still open a (mono) window.
printf 'stereo:1\nswap:-1\n' > "$work/config.ini"
cat > "$work/whirlsim.lua" <<'LUA'
print("parameter " .. whirlsim_parameter)
planet = Planet:new()
planet:SetupName("地球")
GetScene():AddChild(planet)
function keyboard(key) print("keyboard " .. key) end
function destroy() print("destroy") planet:delete() end
LUA

fail() { echo "FAIL: $*"; echo "--- output"; cat "$work/out"; exit 1; }

# Sends keys to the program's window once it shows; waits for the program to end.
drive() {
    local pid=$1; shift
    local window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name "^$work/whirlsim\$" 2>/dev/null | head -1)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$window" ] || { kill "$pid" 2>/dev/null; fail "no window"; }
    sleep 0.3
    xdotool windowfocus "$window" 2>/dev/null
    for key in "$@"; do xdotool key "$key"; sleep 0.1; done
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "still running after q"; }
    wait "$pid"
}

# Script mode, started from another folder: the program works in its own.
cd /
"$work/whirlsim" solar > "$work/out" 2>&1 &
drive $! Right c q
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
expected="Current Diretory is : $work/
parameter solar
keyboard c
keyboard q
destroy"
[ "$(cat "$work/out")" = "$expected" ] || fail "unexpected output"

# Prompt mode: lines run until exit, which is reported as a syntax error; whirlsim.lua is not run.
printf 'print("from the prompt")\nfunction destroy() print("bye") end\nexit\n' |
    "$work/whirlsim" > "$work/out" 2>&1 &
drive $! q
status=$?
[ "$status" -eq 0 ] || fail "prompt mode exit status $status"
grep -q '^intput Lua script for whirlsim - exit is command to run whirlsim.:$' "$work/out" || fail "no prompt"
grep -q '^from the prompt$' "$work/out" || fail "prompt line not run"
grep -q "'=' expected" "$work/out" || fail "exit not reported"
grep -q "attempt to call global 'keyboard'" "$work/out" || fail "missing keyboard not reported"
grep -q '^bye$' "$work/out" || fail "destroy not run"
grep -q 'parameter' "$work/out" && fail "whirlsim.lua ran in prompt mode"
echo "2 passed, 0 failed"
