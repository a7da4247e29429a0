"""What the game does that the end-to-end and browser tests look and listen
for: the figures of the ring, their multiples, the light's speed profile and
the payout's pace.
"""

RING_SLOTS = (5, 8, 1, 9, 3, 8, 6, 9, 4, 7, 9, 8, 2, 9, 7, 6)    # the slot each ring position shows
MULTIPLES = (50, 30, 20, 15, 10, 8, 5, 3, 2)                    # slot 1 to 9
START_HEAD = 2                                                   # the ring position lit at start-up
RUN_STEPS = range(48, 65)                                        # how many steps a run of the light takes
PAYOUT_MS = 50                                                   # a coin of the payout
BLINK_MS = 150                                                   # the winning figure shown or hidden
# Seconds between two looks at the blink: every other look comes a quarter of
# its period later, as looks that take about a whole period each (a screenshot
# and its decoding on a busy machine) would see the same phase every time.
BLINK_LOOKS = (0.02, 0.02 + BLINK_MS / 2000)


def runs_stopping_on(stop, start=START_HEAD):
    """The run lengths that take the light from ring position start to stop."""
    return [s for s in RUN_STEPS if (start - 1 + s) % 16 + 1 == stop]


def spin_step_times(steps):
    """Milliseconds from GO to each step of the light in a run of `steps` steps:
    300 ms to the first, then 20 ms less after each of the first 14 steps,
    20 ms while more than 14 remain, 20 ms more after each of the last 14
    (but the last)."""
    period, at, times = 300, 300, [300]
    for k in range(1, steps):
        if k < 15:
            period -= 20
        if (steps - k) - 15 < 0:
            period += 20
        at += period
        times.append(at)
    return times
