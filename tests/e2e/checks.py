"""Checks that fail the end-to-end test with a message that says what was
expected and what was found."""
import time

from desktop import TestFailure


def check(condition, message):
    """Fails with message unless condition holds."""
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
