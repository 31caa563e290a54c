#pragma once

#include "protocol/randomsource.h"

#include <QList>

// Tag numbers for tests: the given values in turn, then again from the start.
class FixedRandom : public RandomSource {
public:
    explicit FixedRandom(QList<int> values = { 1111, 2222, 3333, 4444, 5555, 6666, 7777, 8888 })
        : m_values(values)
    {
    }
    int bounded(int highest) override
    {
        highest = qMax(highest, 1);
        return m_values.at(m_next++ % m_values.size()) % highest;
    }

private:
    QList<int> m_values;
    int m_next = 0;
};
