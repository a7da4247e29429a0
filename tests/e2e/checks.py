"""Checks that fail the end-to-end test with a message that says what was
expected and what was found, and the frame of a small test's run."""
import itertools
import os
import shutil
import sys
import tempfile
import time
import traceback

from desktop import TestFailure


def check(condition, message):
    """Fails with message unless condition holds."""
    if not condition:
        raise TestFailure(message)


def wait_until(what, predicate, timeout, interval=0.05):
    """Polls predicate() until it returns something true, and returns that; fails after timeout seconds.
    interval: the seconds between two polls, or a sequence of them taken in turn."""
    intervals = itertools.cycle(interval if isinstance(interval, (tuple, list)) else (interval,))
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TestFailure(f"waited {timeout:.1f} s for {what}")
        time.sleep(next(intervals))


def run_test(prefix, body, logs=("game.log", "xvfb.log"), keep=None):
    """Runs body(folder) once in a temporary folder of its own, says how it
    went ("1 passed, 0 failed", or what failed with the last lines of the
    logs named) and gives the exit code: 0, or 1. keep(folder, failed), if
    given, saves what the folder holds before it goes (keep_in)."""
    folder = tempfile.mkdtemp(prefix=prefix)
    failed = True
    try:
        body(folder)
        failed = False
    except Exception as failure:  # a check that failed, or a tool that broke or hung
        report_failure(failure, folder, logs)
    finally:
        if keep:
            keep(folder, failed)
        shutil.rmtree(folder, ignore_errors=True)
    print("1 passed, 0 failed" if not failed else "0 passed, 1 failed")
    return 1 if failed else 0


def keep_in(artifacts, only_if_failed=False):
    """A keep for run_test: the folder's files and folders (not its pipes)
    copied into artifacts, if that is given."""
    def keep(folder, failed):
        if not artifacts or (only_if_failed and not failed):
            return
        shutil.copytree(folder, artifacts, dirs_exist_ok=True, ignore=lambda at, names: [
            n for n in names if not (os.path.isfile(os.path.join(at, n)) or os.path.isdir(os.path.join(at, n)))])
        if failed:
            print(f"What the test saw is kept in {artifacts}", file=sys.stderr)
    return keep


def report_failure(failure, folder, logs):
    """Says on the standard error what failed (a check, or a tool that broke or
    hung) and the last lines of the logs of folder that hold anything."""
    if isinstance(failure, TestFailure):
        print(f"FAILED: {failure}", file=sys.stderr, flush=True)
    else:
        print("FAILED: " + "".join(traceback.format_exception(failure)), file=sys.stderr, flush=True)
    for log in logs:
        path = os.path.join(folder, log)
        if os.path.exists(path) and os.path.getsize(path):
            with open(path, errors="replace") as f:
                print(f"--- {log} (last lines)\n" + "".join(f.readlines()[-15:]), file=sys.stderr)
