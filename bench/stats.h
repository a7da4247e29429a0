// Percentiles of a set of measured durations, and their printing.
//
// Percentiles are taken by the nearest-rank rule on the sorted values, so
// p100 is the largest value and a set of one value gives it for every rank.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

struct Percentiles {
    std::size_t count = 0;
    double p50 = 0, p90 = 0, p99 = 0, max = 0;  // milliseconds
};

inline double toMs(std::chrono::nanoseconds d) { return static_cast<double>(d.count()) / 1e6; }

inline double nearestRank(const std::vector<double>& sorted, double percent) {
    if (sorted.empty()) return 0;
    auto rank = static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

inline Percentiles percentilesOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms.size(), nearestRank(ms, 50), nearestRank(ms, 90), nearestRank(ms, 99), ms.empty() ? 0 : ms.back()};
}

// The label padded to columns on a terminal, where a Chinese character
// (three bytes of UTF-8) takes two columns and other characters one.
inline std::string padded(const std::string& label, std::size_t columns) {
    std::size_t width = 0;
    for (unsigned char c : label) {
        if ((c & 0xC0) != 0x80) width += c >= 0xE0 ? 2 : 1;
    }
    return label + std::string(columns > width ? columns - width : 0, ' ');
}

// One table row: "label  n  p50  p90  p99  max" with times in milliseconds.
inline void printPercentiles(const std::string& label, const Percentiles& p) {
    std::printf("| %s | %5zu | %7.3f | %7.3f | %7.3f | %8.3f |\n", padded(label, 34).c_str(), p.count, p.p50, p.p90,
                p.p99, p.max);
}

inline void printPercentileHeader(const char* what) {
    std::printf("| %-34s | %5s | %7s | %7s | %7s | %8s |\n", what, "n", "p50 ms", "p90 ms", "p99 ms", "max ms");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(36, '-').c_str(), std::string(7, '-').c_str(),
                std::string(9, '-').c_str(), std::string(9, '-').c_str(), std::string(9, '-').c_str(),
                std::string(10, '-').c_str());
}
