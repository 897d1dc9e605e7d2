// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// What every benchmark prints of its timings, worked out in one place so that "median"
// means the same thing in each: the middle value, the upper one of an even count.
struct Spread {
    double median = 0;
    double decile9 = 0; // nine tenths of the values are at or below it
    double min = 0;
    double max = 0;
    std::size_t count = 0;
};

template <class T> Spread spreadOf(std::vector<T> values, double unit = 1) {
    Spread s;
    if (values.empty()) {
        return s;
    }
    std::sort(values.begin(), values.end());
    const auto at = [&](std::size_t i) { return double(values[i]) / unit; };
    s.count = values.size();
    s.median = at(values.size() / 2);
    s.decile9 = at(values.size() * 9 / 10);
    s.min = at(0);
    s.max = at(values.size() - 1);
    return s;
}
