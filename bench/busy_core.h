// Keeps one core busy for as long as it lives: a thread that spins on
// arithmetic, so that the program under measurement shares the machine the
// way it does when something else is running.
#pragma once

#include <atomic>
#include <thread>

class BusyCore {
public:
    BusyCore() : thread_([this] { spin(); }) {}
    ~BusyCore() {
        stop_.store(true, std::memory_order_relaxed);
        thread_.join();
    }
    BusyCore(const BusyCore&) = delete;
    BusyCore& operator=(const BusyCore&) = delete;

private:
    void spin() {
        volatile unsigned long sink = 0;
        while (!stop_.load(std::memory_order_relaxed)) {
            for (int i = 0; i < 100000; ++i) sink = sink * 2862933555777941757ul + 3037000493ul;
        }
    }

    std::atomic<bool> stop_{false};
    std::thread thread_;
};
