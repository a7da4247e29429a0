// The period rules of timers and the rhythm of their events.
#include <gtest/gtest.h>

#include "ui/timer_queue.h"

using namespace std::chrono;

namespace {

// Drives one timer: writes at given times, and lists when events come.
struct TimerDriver {
    // The queue holds this one timer; events lists, in ms, the due time of each event that was
    // still current when it was taken.
    TimerQueue queue;
    int timer = queue.add();
    std::vector<long long> events;

    // Takes due events in time order until none is left or the next falls after endMs; an event
    // due exactly at endMs is still taken, which is why the same-period case lists 200 for an end
    // of 200.
    void runUntil(long long endMs) {
        for (;;) {
            auto next = queue.nextDue();
            if (!next || *next > milliseconds(endMs)) return;
            std::vector<TimerQueue::DueEvent> due;
            queue.takeDue(*next, due);
            for (auto& e : due) {
                // The time recorded is the due time *next, not a delivery time, so the expected
                // lists are the timer's rhythm.
                if (queue.isCurrent(e)) events.push_back(duration_cast<milliseconds>(*next).count());
                // Every taken event is finished, stale or not: the late-timer test shows that no
                // further event of the timer comes while one waits unfinished.
                queue.finish(e);
            }
        }
    }
    // Events before the write are taken first so they land in order; the write comes outside any
    // handler, so a new period counts from atMs: 300 written at 120 gives 420, then 720.
    void write(long long atMs, int period) {
        runUntil(atMs);
        queue.setPeriod(timer, period, milliseconds(atMs));
    }
};

}  // namespace

TEST(TimerPeriod, FollowsTheWriteRules) {
    struct Case {
        const char* name;
        std::vector<std::pair<long long, int>> writes;  // at ms, period
        long long until;
        std::vector<long long> events;
        int periodAfter;
    };
    // In the same-period case, writing 50 again at 120 keeps the grid 150, 200 instead of
    // restarting at 170; a negative period stops the timer and then reads back as 0.
    const Case cases[] = {
        {"a stopped timer given 300 waits 300 first", {{0, 300}}, 700, {300, 600}, 300},
        {"writing the same period keeps the rhythm", {{0, 50}, {120, 50}}, 200, {50, 100, 150, 200}, 50},
        {"another period restarts from the write", {{0, 50}, {120, 300}}, 800, {50, 100, 420, 720}, 300},
        {"zero stops", {{0, 50}, {120, 0}}, 500, {50, 100}, 0},
        {"a negative period stops and reads 0", {{0, 0}, {10, -20}}, 500, {}, 0},
        {"negative on a running timer stops it", {{0, 100}, {150, -20}}, 500, {100}, 0},
    };
    for (const Case& c : cases) {
        TimerDriver d;
        for (auto [at, period] : c.writes) d.write(at, period);
        d.runUntil(c.until);
        EXPECT_EQ(d.events, c.events) << c.name;
        EXPECT_EQ(d.queue.period(d.timer), c.periodAfter) << c.name;
    }
}

TEST(TimerPeriod, ALateTimerRaisesOneEventNotABurst) {
    TimerQueue queue;
    int timer = queue.add();
    queue.setPeriod(timer, 20, milliseconds(0));
    std::vector<TimerQueue::DueEvent> due;
    // Due times 20, 40, 60 and 80 have all passed by 95, yet only one event is expected.
    queue.takeDue(milliseconds(95), due);  // four periods have passed
    ASSERT_EQ(due.size(), 1u);
    // Called again before finish, due is still expected to hold just that one event.
    queue.takeDue(milliseconds(95), due);
    EXPECT_EQ(due.size(), 1u) << "no second event while the first waits";
    queue.finish(due[0]);
    // The next due time stays on the grid of 20 from 0, so it is 100, not 95 + 20.
    EXPECT_EQ(queue.nextDue(), milliseconds(100)) << "the rhythm goes on from where it was";
}

TEST(TimerPeriod, AnEventOfAStoppedOrRestartedTimerIsDropped) {
    TimerQueue queue;
    int timer = queue.add();
    queue.setPeriod(timer, 50, milliseconds(0));
    std::vector<TimerQueue::DueEvent> due;
    queue.takeDue(milliseconds(50), due);
    // The event taken at 50 goes stale on the stop, and stays stale after the restart below.
    queue.setPeriod(timer, 0, milliseconds(51));
    EXPECT_FALSE(queue.isCurrent(due[0]));
    queue.setPeriod(timer, 30, milliseconds(52));
    EXPECT_FALSE(queue.isCurrent(due[0]));
    // The restart counts from the write: 52 + 30 = 82.
    EXPECT_EQ(queue.nextDue(), milliseconds(82));
}

// A tick delivered late: when its handler changes periods, where does the
// next event fall? Times in ms; the event was due at 300.
TEST(TimerPeriod, AHandlerChangingItsOwnPeriodCountsFromWhenItsTickWasDue) {
    struct Case {
        const char* name;
        long long deliveredAt;
        bool ownTimer;       // the handler writes its own timer's period
        int period;
        long long nextDue;
    };
    // Inside its own handler a write counts from the due time 300 (2 ms late gives 300 + 280 =
    // 580), unless that lies in the past: at 330 with 20, 300 + 20 = 320 has passed, so 330 + 20 =
    // 350.
    const Case cases[] = {
        {"on time", 300, true, 280, 580},
        {"2 ms late, own period: the lateness is not added", 302, true, 280, 580},
        {"19 ms late, shorter period still ahead", 319, true, 20, 320},
        {"later than the new period: from now, never in the past", 330, true, 20, 350},
        {"another timer's period counts from now", 302, false, 50, 352},
    };
    for (const Case& c : cases) {
        TimerQueue queue;
        int ticking = queue.add();
        int other = queue.add();
        queue.setPeriod(ticking, 300, milliseconds(0));
        std::vector<TimerQueue::DueEvent> due;
        queue.takeDue(milliseconds(c.deliveredAt), due);
        ASSERT_EQ(due.size(), 1u) << c.name;
        // The value beginHandling returns is handed back to endHandling; the period is written
        // between the two calls.
        auto outer = queue.beginHandling(due[0]);
        queue.setPeriod(c.ownTimer ? ticking : other, c.period, milliseconds(c.deliveredAt));
        queue.endHandling(outer);
        queue.finish(due[0]);
        EXPECT_EQ(queue.nextDue(), milliseconds(c.nextDue)) << c.name;
    }
}

TEST(TimerPeriod, OutsideItsHandlerAWriteCountsFromNow) {
    TimerQueue queue;
    int timer = queue.add();
    queue.setPeriod(timer, 300, milliseconds(0));
    std::vector<TimerQueue::DueEvent> due;
    queue.takeDue(milliseconds(302), due);
    queue.endHandling(queue.beginHandling(due[0]));
    queue.finish(due[0]);
    queue.setPeriod(timer, 280, milliseconds(302));
    // Outside the handler the lateness counts: 302 + 280 = 582, where the same write inside the
    // handler gives 580.
    EXPECT_EQ(queue.nextDue(), milliseconds(582));
}
