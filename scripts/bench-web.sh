#!/usr/bin/env bash
# Measures the browser edition as a player meets it, served compressed
# (tests/e2e/web/web_host.py, the precompressed copies of build-web/site):
# Lighthouse 12.2.3 (pinned in bench/web/package-lock.json) three times on
# mobile and three on desktop with Debian's chromium, the medians of its
# scores and of the total blocking time; then 10 cold loads at 1280 x 800,
# each with a new profile, quiet and beside a busy core: the first frame,
# the main thread's time before it and the bytes sent. A benchmark, not a
# test: it prints figures and fails only when a tool does. bench/RESULTS.md
# keeps the figures.
#
#   scripts/bench-web.sh [--runs N] [--loads N]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=3 loads=10
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs=${2:?}; shift ;;
    --loads) loads=${2:?}; shift ;;
    *) echo "usage: $0 [--runs N] [--loads N]" >&2; exit 2 ;;
  esac
  shift
done

scripts/web.sh --build-only
# npm's cache lives with the project's other downloads, not in the home folder.
export npm_config_cache="$HOME/.cache/lumeko-deps/npm" PUPPETEER_SKIP_DOWNLOAD=1
(cd bench/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)

work=$(mktemp -d)
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 tests/e2e/web/web_host.py build-web/site --port "$port" >"$work/host.log" 2>&1 &
host=$!
trap 'kill "$host" 2>/dev/null; rm -rf "$work"' EXIT
url="http://127.0.0.1:$port/"
for _ in $(seq 50); do curl -fs "$url" >/dev/null && break; sleep 0.1; done

export CHROME_PATH=/usr/bin/chromium
lighthouse() {  # lighthouse FORM RUN
  local form=$1 run=$2 preset=()
  [[ $form == desktop ]] && preset=(--preset=desktop)
  node bench/web/node_modules/lighthouse/cli/index.js "$url" "${preset[@]}" --quiet --output=json \
    --output-path="$work/$form-$run.json" --only-categories=performance,accessibility,best-practices,seo \
    --chrome-flags="--headless --no-sandbox --disable-gpu --user-data-dir=$work/profile-$form-$run"
}
for form in mobile desktop; do
  for run in $(seq "$runs"); do lighthouse "$form" "$run"; done
done
node - "$work" "$runs" <<'EOF'
const {readFileSync} = require('fs');
const [work, runs] = process.argv.slice(2);
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
for (const form of ['mobile', 'desktop']) {
  const reports = [];
  for (let run = 1; run <= Number(runs); ++run) reports.push(JSON.parse(readFileSync(`${work}/${form}-${run}.json`)));
  const score = (c) => median(reports.map((r) => Math.round(100 * r.categories[c].score)));
  const audit = (a) => median(reports.map((r) => r.audits[a].numericValue));
  const failed = new Set();
  for (const r of reports)
    for (const [id, a] of Object.entries(r.audits))
      if (a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary') failed.add(id);
  console.log(`Lighthouse ${reports[0].lighthouseVersion}, ${form}, median of ${runs}: performance ${score('performance')}, ` +
              `accessibility ${score('accessibility')}, best practices ${score('best-practices')}, SEO ${score('seo')}; ` +
              `total blocking time ${audit('total-blocking-time').toFixed(0)} ms, first contentful paint ` +
              `${audit('first-contentful-paint').toFixed(0)} ms, largest contentful paint ` +
              `${audit('largest-contentful-paint').toFixed(0)} ms, speed index ${audit('speed-index').toFixed(0)} ms` +
              (failed.size ? `; failing: ${[...failed].join(', ')}` : ''));
}
EOF
node bench/web/cold_start.mjs "$url" "$loads" --installable
node bench/web/cold_start.mjs "$url" "$loads" --busy
