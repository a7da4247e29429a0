# apt_get ARGUMENTS...: apt-get as root (through sudo where needed), waiting
# its turn when another apt-get or dpkg holds apt's locks (an unattended
# upgrade, the other platform's library build, a package install in another
# terminal) instead of failing: apt-get waits for dpkg's lock when asked, but
# never for the lock of the package lists. Sourced by the install scripts.

apt_get() {
  local sudo=() errors status attempt
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  errors=$(mktemp)
  for attempt in $(seq 1 120); do
    status=0
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$errors" || status=$?
    if [[ $status -eq 0 ]] || ! grep -q "Could not get lock" "$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return "$status"
    fi
    [[ $attempt -eq 1 ]] && echo "apt-get: another package manager is at work; waiting for it" >&2
    sleep 5
  done
  cat "$errors" >&2
  rm -f "$errors"
  return 1
}
