#!/usr/bin/env bash
# The whole program in a real window on its own Xvfb display: the time from
# exec to the window being mapped, the CPU it uses idle for 10 s and during a
# spin (utime + stime from /proc/PID/stat, and the scheduler's nanoseconds
# from /proc/PID/task/*/schedstat), and its peak memory (VmHWM).
#
# Sound goes to SDL's dummy driver, which calls the mixer at a sound card's
# pace, so the audio thread costs what it costs on a desktop.
#
# Usage: bench/program_under_xvfb.sh BUILD_DIR
set -euo pipefail
# On a display of its own: the script runs itself again under a new Xvfb.
here=$(cd "$(dirname "$0")" && pwd)
[[ "${LUMEKO_XVFB_DISPLAY:-}" == "${DISPLAY:-none}" ]] || exec "$here/../scripts/with_xvfb.sh" "$0" "$@"

build=$(cd "$1" && pwd)
program="$build/lumeko"
watch="$build/bench/window_watch"
ticks_per_second=$(getconf CLK_TCK)

pid=""
cleanup() {
  if [[ -n "$pid" ]] && kill "$pid" 2>/dev/null; then
    for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  fi
}
trap cleanup EXIT

# CPU ticks (utime + stime) of the whole process; fields after the command.
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
# Nanoseconds on the CPU, summed over the threads alive now.
cpu_nanoseconds() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%d\n", s }'; }
# Nanoseconds on the CPU of the main (user-interface) thread alone.
main_nanoseconds() { awk '{ print $1 }' "/proc/$1/task/$1/schedstat"; }
percent_of_core() { awk -v d="$1" -v s="$2" -v u="$3" 'BEGIN { printf "%.3f", 100 * d / u / s }'; }

export SDL_AUDIODRIVER=dummy
# Start-up five times (the first also loads the libraries from disk); the
# last start stays for the rest.
startups=()
for attempt in 1 2 3 4 5; do
  read -r pid startup_ms < <("$watch" "$program")
  startups+=("$startup_ms")
  if [[ $attempt -lt 5 ]]; then
    kill "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  fi
done
startup_median=$(printf '%s\n' "${startups[@]}" | sort -n | sed -n 3p)
sleep 1

# Meanwhile a thread that only wakes at the audio device's rhythm shows what
# such wakes cost on this machine.
"$build/bench/sleep_rhythm" 10 >"$build/sleep_rhythm.txt" &
rhythm_pid=$!
t0=$(cpu_ticks "$pid"); n0=$(cpu_nanoseconds "$pid"); m0=$(main_nanoseconds "$pid")
sleep 10
t1=$(cpu_ticks "$pid"); n1=$(cpu_nanoseconds "$pid"); m1=$(main_nanoseconds "$pid")
wait "$rhythm_pid"
idle_ticks=$(percent_of_core $((t1 - t0)) 10 "$ticks_per_second")
idle_ns=$(percent_of_core $((n1 - n0)) 10 1000000000)
idle_main=$(percent_of_core $((m1 - m0)) 10 1000000000)
idle_audio=$(percent_of_core $((n1 - n0 - m1 + m0)) 10 1000000000)

# The client area is the whole window (no window manager); the game's
# coordinates are client coordinates.
geometry=$(xdotool search --name "Lumeko" getwindowgeometry)
origin=$(sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p' <<<"$geometry")
read -r left top <<<"$origin"
click() { xdotool mousemove $((left + $1)) $((top + $2)) click 1; }
for _ in 1 2 3; do click 89 665; sleep 0.1; done
sleep 0.5
t2=$(cpu_ticks "$pid"); n2=$(cpu_nanoseconds "$pid"); m2=$(main_nanoseconds "$pid")
click 744 390
sleep 6
t3=$(cpu_ticks "$pid"); n3=$(cpu_nanoseconds "$pid"); m3=$(main_nanoseconds "$pid")
spin_main=$(percent_of_core $((m3 - m2)) 6 1000000000)
spin_audio=$(percent_of_core $((n3 - n2 - m3 + m2)) 6 1000000000)
spin_ticks=$(percent_of_core $((t3 - t2)) 6 "$ticks_per_second")
spin_ns=$(percent_of_core $((n3 - n2)) 6 1000000000)
peak_kb=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
steps=$(awk '/^Threads/ { print $2 }' "/proc/$pid/status")

echo
echo "### The whole program under Xvfb (window at $left,$top; $steps threads; audio: SDL dummy driver)"
echo
echo "| what | figure | goal |"
echo "|---|---|---|"
echo "| exec to window mapped, median of 5 | ${startup_median} ms (each: ${startups[*]}) | < 150 ms |"
echo "| CPU idle, 10 s | ${idle_ticks} % of a core (stat ticks), ${idle_ns} % (schedstat) | < 0.5 % |"
echo "| of which the user-interface thread / the audio thread | ${idle_main} % / ${idle_audio} % | |"
echo "| a bare thread waking at the audio rhythm, same 10 s | $(cat "$build/sleep_rhythm.txt") | (reference) |"
echo "| CPU during a spin, 6 s from GO | ${spin_ticks} % of a core (stat ticks), ${spin_ns} % (schedstat) | < 5 % |"
echo "| of which the user-interface thread / the audio thread | ${spin_main} % / ${spin_audio} % | |"
echo "| peak memory (VmHWM) | $((peak_kb / 1024)) MB (${peak_kb} kB) | < 60 MB |"
