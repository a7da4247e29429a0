#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

# What the later stages need is built in the background while the Linux
# tree's tests run, which mostly wait on real time: the two sanitizer trees
# with their tests that need no display (scripts/test-sanitized.sh), and the
# browser's and Windows' builds with the SDL libraries they stand on
# (scripts/build-deps.sh, minutes the first time; cached afterwards), with
# what else of their stages measures no time (the browser's text tests,
# Windows' packages and a new Wine prefix). They run at a low priority, so that
# the tests that measure time keep the processor when they want it; the
# sanitizer trees, needed first, before the others (they start once the
# Linux tree is built, the others at once).
#
# Each builds in a process group of its own (setsid), so that a run that
# fails or is stopped ends everything they started, compilers and configure
# steps included, and leaves no process of its own behind.
mkdir -p build
# Each stage and each background job says when it ended, counted from the
# start, so that a slow run shows where its time went.
started=$(date +%s)
since_start() { local s=$(($1 - started)); printf '%d:%02d' $((s / 60)) $((s % 60)); }
stage() { echo; echo "== $(since_start "$(date +%s)") $*"; }
declare -A builds nicenesses
background() {  # name, niceness, command...
  local name=$1 niceness=$2
  shift 2
  nicenesses[$name]=$niceness
  rm -f "build/background-$name.status"
  # Where the kernel schedules each session as a group of its own (autogroup),
  # a job's nice counts only within its session: the new session's group is
  # given the same niceness, or the job would take half of the processor from
  # the tests whatever its nice. The job's exit status is kept in a file, so
  # that the stages can take the jobs in the order they end.
  setsid bash -c 'echo "$1" 2>/dev/null >/proc/self/autogroup || true
                  nice -n "$1" "${@:3}"
                  echo $? >"$2"' \
    background "$niceness" "build/background-$name.status" "$@" >"build/background-$name.log" 2>&1 &
  builds[$name]=$!
}
# While a stage tests, the background jobs keep their low priority; while the
# stages wait for them and nothing of the run measures time, they run at the
# normal priority, as any build would beside other work (where the run may
# raise a priority again: as root, or within the user's nice limit).
background_priority() {  # low | normal
  local name pid niceness
  for name in "${!builds[@]}"; do
    pid=${builds[$name]}
    niceness=$([[ $1 == low ]] && echo "${nicenesses[$name]}" || echo 0)
    echo "$niceness" 2>/dev/null >"/proc/$pid/autogroup" || true
    renice -n "$niceness" -g "$pid" >/dev/null 2>&1 || true
  done
}
end_builds() {
  local group
  for group in "${builds[@]}"; do kill -- -"$group" 2>/dev/null || true; done
}
next_ended() {  # waits until one of the background jobs left has ended; prints its name
  local name
  while :; do
    for name in "${!builds[@]}"; do
      # Ended with its status written, or ended without (killed from outside).
      if [[ -s "build/background-$name.status" ]] || ! kill -0 "${builds[$name]}" 2>/dev/null; then
        echo "$name"
        return
      fi
    done
    sleep 1
  done
}
built() {  # name: takes its ended background job; its log on failure
  local log="build/background-$1.log"
  wait "${builds[$1]}" || true
  unset "builds[$1]"
  if [[ "$(cat "build/background-$1.status")" != 0 ]]; then
    cat "$log" >&2
    echo "the background job $1 failed" >&2
    exit 1
  fi
  echo "(the background job $1 ended at $(since_start "$(stat -c %Y "build/background-$1.status")"))"
}

# The run leaves nothing behind in the user's home: the tests give the game,
# the window managers, the sound servers and the browser homes of their own,
# and npm its cache in the project's. Only the project's cache folder of
# libraries may change. The whole home is listed before and after (a file by
# its size and time, a folder by its name); LUMEKO_HOME_CHANGES_ALLOWED names
# folders of the home, relative to it and separated by spaces, that other
# programs change meanwhile (a mail client, another build).
deps_cache=${LUMEKO_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumeko-deps}
home_now() {
  local skip=(-path "$deps_cache") allowed folder=$deps_cache ways=()
  for allowed in ${LUMEKO_HOME_CHANGES_ALLOWED:-}; do skip+=(-o -path "$HOME/$allowed"); done
  # The folders on the way to the cache, which the run may make.
  while [[ "$folder" == "$HOME"/* ]]; do folder=${folder%/*}; ways+=("$folder/"); done
  find "$HOME" \( "${skip[@]}" \) -prune -o -type d -printf '%p/\n' -o -printf '%p %s %T@\n' 2>/dev/null |
    grep -vxF -f <(printf '%s\n' "${ways[@]}") | sort
}
home_before=$(home_now)

# Every process the run starts carries this mark in its environment, also
# those in sessions of their own (X servers, games, browsers): none may be
# left when the run ends, whether it passed or not.
export LUMEKO_TEST_RUN="run-$$-$(date +%s%N)"
processes_of_the_run() {
  local file pid
  for file in $(grep -lsxzF "LUMEKO_TEST_RUN=$LUMEKO_TEST_RUN" /proc/[0-9]*/environ); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    # This script, the subshell that runs this function, and grep, gone by now.
    [[ $pid == "$$" || $pid == "$BASHPID" || ! -e /proc/$pid ]] || echo "$pid"
  done
}
traces_left() {
  local left="" tries found=0
  for tries in {1..50}; do  # the groups just ended take a moment to go
    left=$(processes_of_the_run)
    left=${left//$'\n'/ }
    [[ -z "${left// }" ]] && break
    sleep 0.1
  done
  if [[ -n "${left// }" ]]; then
    echo "the run left processes behind:" >&2
    # shellcheck disable=SC2086
    ps -o pid,pgid,etime,args -p "$(echo $left | tr ' ' ',')" >&2 || true
    for pid in $left; do
      kill -KILL -- "-$(ps -o pgid= -p "$pid" | tr -d ' ')" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
    done
    found=1
  fi
  if [[ "$(home_now)" != "$home_before" ]]; then
    echo "the run changed the home folder $HOME (outside $deps_cache; < before, > after):" >&2
    diff <(echo "$home_before") <(home_now) >&2 || true
    found=1
  fi
  return $found
}
finish() {
  local status=$?
  end_builds
  traces_left || status=1
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

background windows 19 scripts/test-windows.sh --prepare
background web 19 scripts/test-web.sh --prepare
# The benchmarks are built and run by scripts/bench.sh.
stage "The Linux tree"
scripts/build.sh -DLUMEKO_BENCH=OFF
background sanitized 10 scripts/test-sanitized.sh --headless
stage "CTest"
ctest --test-dir build --output-on-failure -j2 | tee build/ctest.log

# The stages that stand on the background jobs, each as soon as its job has
# ended, the first to end first:
# - the sanitizers' trees: their tests that need no display ran in the
#   background beside CTest; the real program's games under them run here;
# - the game cross-built for Windows, its tests, its game and its installer
#   under Wine;
# - the game built for the browser, played whole in headless Chromium.
declare -A stage_names=([sanitized]="The sanitizers' games" [windows]="Windows" [web]="The browser")
declare -A stage_commands=([sanitized]="scripts/test-sanitized.sh --games" [windows]="scripts/test-windows.sh --play"
                           [web]="scripts/test-web.sh --play")
while ((${#builds[@]} > 0)); do
  background_priority normal
  job=$(next_ended)
  background_priority low
  stage "${stage_names[$job]}"
  built "$job"
  ${stage_commands[$job]}
done

# Every run passed (a failure ends the script above); close with
# the summary of the main run, so the last line tells how the tests went.
stage "Every stage passed"
grep -E "tests passed|tests failed" build/ctest.log | tail -n 1
