#!/usr/bin/env bash
# Debian's piuparts on the package: in a clean chroot of this machine's own
# Debian release, made from the same Debian archive that apt uses here (the
# main suite, its updates and security suites, as apt lists them), it
# installs the package with what it depends on, removes it, purges it, and
# fails if anything is left behind or broken on the way.
#
#   scripts/piuparts.sh [path/to/lumeko_<version>_<arch>.deb | folder with one]
#
# Without a path it takes the package that the tests make in build/package/
# (making it with cpack first if there is none). It needs root. The clean
# chroot is made with debootstrap on the first run (a minute and more) and
# kept as a tarball beside the libraries of scripts/build-deps.sh, in
# ${LUMEKO_DEPS_CACHE:-~/.cache/lumeko-deps}/piuparts/, for the next runs in
# any clone; piuparts brings it up to date from the archive every time, and
# after 30 days it is made afresh. Delete it to start from a fresh one now.
# The log is in build-piuparts/.
set -euo pipefail
given="${1:+$(realpath -- "$1")}"
cd "$(dirname "$0")/.."

if [[ $(id -u) -ne 0 ]]; then
  echo "piuparts makes a chroot and mounts into it: run this script as root (sudo $0)" >&2
  exit 1
fi
for tool in piuparts debootstrap; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [[ -n "${missing[*]:-}" ]]; then
  echo "Installing: ${missing[*]}"
  source scripts/apt-get.sh
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

shopt -s nullglob
if [[ -f "$given" ]]; then
  deb="$given"
else
  folder="${given:-build/package}"
  debs=("$folder"/lumeko_*.deb)
  if [[ ${#debs[@]} -eq 0 && -z "$given" ]]; then
    scripts/build.sh
    (cd build && cpack --config CPackConfig.cmake -G DEB -B "$PWD/package" >/dev/null)
    debs=(build/package/lumeko_*.deb)
  fi
  if [[ ${#debs[@]} -ne 1 ]]; then
    echo "expected one lumeko_*.deb in $folder, found: ${debs[*]:-none}" >&2
    exit 1
  fi
  deb="$(realpath "${debs[0]}")"
fi

# The Debian suites apt uses here, one "URI suite components" line each.
. /etc/os-release
codename="$VERSION_CODENAME"
mapfile -t suites < <(apt-get indextargets --format '$(ORIGIN) $(REPO_URI) $(RELEASE) $(COMPONENT)' \
  'Created-By: Packages' | awk '$1 == "Debian" { c[$2 " " $3] = c[$2 " " $3] " " $4 }
                                END { for (s in c) print s c[s] }' | sort -u)
mirror="" extra=()
for line in "${suites[@]}"; do
  read -r uri suite components <<<"$line"
  if [[ "$suite" == "$codename" ]]; then
    mirror="$uri $components"
  else
    extra+=(--extra-repo "deb $uri $suite $components")
  fi
done
if [[ -z "$mirror" ]]; then
  echo "apt here has no Debian archive for $codename: see /etc/apt/sources.list*" >&2
  exit 1
fi

mkdir -p build-piuparts
cache=${LUMEKO_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumeko-deps}/piuparts
mkdir -p "$cache"
base="$cache/$codename.tgz"
partial=""
if [[ -f "$base" && -n "$(find "$base" -mtime -30)" ]]; then
  chroot_from=(--basetgz "$base")
else
  # Saved under a name of this run's own and put in place only once the run
  # has passed: a run stopped half way, or another run beside it, never
  # leaves a broken tarball for the next.
  partial="$base.partial-$$"
  chroot_from=(--save "$partial")
fi

echo "piuparts $(dpkg-query -W -f '${Version}' piuparts) on ${deb##*/}"
echo "Debian $codename from $mirror ${extra[*]:+(and ${extra[*]//--extra-repo /})}"
start=$SECONDS
status=0
piuparts --distribution "$codename" --mirror "$mirror" "${extra[@]}" \
  --keyring /usr/share/keyrings/debian-archive-keyring.gpg "${chroot_from[@]}" \
  --log-file "$PWD/build-piuparts/piuparts.log" "$deb" || status=$?
if [[ -n "$partial" ]]; then
  if [[ $status -eq 0 && -s "$partial" ]]; then mv -f "$partial" "$base"; else rm -f "$partial"; fi
fi
echo "piuparts $([[ $status -eq 0 ]] && echo passed || echo "FAILED ($status)") in $((SECONDS - start)) s;" \
  "its log is build-piuparts/piuparts.log"
exit $status
