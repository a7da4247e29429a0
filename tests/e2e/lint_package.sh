#!/usr/bin/env bash
# Debian's own checker on the package: lintian may find no error and no
# warning (data/debian/lintian-overrides says why each tag it lets pass may), and
# none of its hardening checks may speak up either, though lintian counts
# those as information only: the program must carry the stack protector,
# fortified functions, full RELRO and BIND_NOW.
#
#   lint_package.sh build/package
set -uo pipefail
shopt -s nullglob
debs=("$1"/lumeko_*.deb)
if [[ ${#debs[@]} -ne 1 ]]; then
  echo "FAILED: expected one lumeko_*.deb in $1, found ${#debs[@]}" >&2
  exit 1
fi
if ! command -v lintian >/dev/null; then
  echo "FAILED: lintian is missing: scripts/install-deps.sh --tests installs it" >&2
  exit 1
fi

# Lintian says on its standard error that it would rather not run as root;
# that says nothing about the package.
tags="$(lintian --fail-on error,warning --display-info "${debs[0]}" 2>/dev/null)"
status=$?
echo "lintian $(lintian --print-version) on ${debs[0]##*/}:"
echo "${tags:-(no tags)}"
if [[ $status -ne 0 ]]; then
  echo "FAILED: lintian found an error or a warning (exit code $status)" >&2
  exit 1
fi
if grep -q ' hardening-' <<<"$tags"; then
  echo "FAILED: the program lacks a hardening feature (see the hardening- tags above)" >&2
  exit 1
fi
