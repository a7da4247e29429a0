"""Checks that fail the end-to-end test with a message that says what was
expected and what was found, and the list of known bugs of the program."""
import time

from desktop import TestFailure

# Known bugs of the program, reported and not yet fixed. A check that meets
# one says so on every run and goes on; once the bug is fixed the check fails
# until its entry is removed here, so from then on it guards the fix.
KNOWN_ISSUES = {
    "wm-name": "WM_NAME holds the title's UTF-8 bytes typed STRING (Latin-1), so tools that read WM_NAME "
               "(xdotool search --name) see 'LumekoÃ¥Â¤Â§...'; _NET_WM_NAME is right",
}


def check(condition, message, known_issue=None):
    """Fails with message unless condition holds; for a known issue, the other way round."""
    if known_issue:
        if condition:
            raise TestFailure(f"known issue '{known_issue}' no longer shows ({message}): remove it from KNOWN_ISSUES")
        print(f"KNOWN ISSUE {known_issue}: {KNOWN_ISSUES[known_issue]}", flush=True)
        return
    if not condition:
        raise TestFailure(message)


def wait_until(what, predicate, timeout, interval=0.05):
    """Polls predicate() until it returns something true, and returns that; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TestFailure(f"waited {timeout:.1f} s for {what}")
        time.sleep(interval)
