"""Checks that fail the end-to-end test with a message that says what was
expected and what was found, and the frame of a small test's run."""
import os
import shutil
import sys
import tempfile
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


def run_test(prefix, body, artifacts=None):
    """Runs body(folder) in a temporary folder of its own and gives the exit
    code: 0, or 1 with the failure on the standard error. The folder's files
    are kept in artifacts, if given."""
    folder = tempfile.mkdtemp(prefix=prefix)
    try:
        body(folder)
        return 0
    except TestFailure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        if artifacts:
            shutil.copytree(folder, artifacts, dirs_exist_ok=True)
        shutil.rmtree(folder, ignore_errors=True)


def run_once(prefix, body, logs, keep=None):
    """Runs body(folder) once in a temporary folder of its own, says how it
    went ("1 passed, 0 failed", or what failed with the last lines of the logs
    named) and gives the exit code. keep(folder, failed), if given, saves what
    the folder holds before it goes."""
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


def copy_files(folder, to):
    """Copies the files of folder (not its pipes or folders) into to."""
    for name in os.listdir(folder):
        if os.path.isfile(os.path.join(folder, name)):
            shutil.copy(os.path.join(folder, name), to)


def report_failure(failure, folder, logs):
    """Says on the standard error what failed (a check, or a tool that broke or
    hung) and the last lines of the logs of folder that hold anything."""
    kind = "" if isinstance(failure, TestFailure) else f"{type(failure).__name__}: "
    print(f"FAILED: {kind}{failure}", file=sys.stderr, flush=True)
    for log in logs:
        path = os.path.join(folder, log)
        if os.path.exists(path) and os.path.getsize(path):
            with open(path, errors="replace") as f:
                print(f"--- {log} (last lines)\n" + "".join(f.readlines()[-15:]), file=sys.stderr)
