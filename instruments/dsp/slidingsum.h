#pragma once

#include "utility/ringbuffer.h"

#include <algorithm>
#include <vector>

// A window of the most recent values with their running sum. Each add writes the value
// and adds it; a window that is then full drops its oldest value again, so once n values
// have come the sum covers the n - 1 most recent. Without a window (no init, or a size of
// 0) nothing is dropped. Not locked; one thread per window.
template <typename T>
class SlidingSum
{
public:
    // A window of n values, empty and summing to 0.
    void init(int n)
    {
        m_ring.init(n);
        m_sum = 0;
    }

    // A window of n values that keeps the newest values it holds, as many as it covers,
    // and their sum. Allocates only when the size changes.
    void resize(int n)
    {
        if (n == getSize())
            return;
        std::vector<T> held;
        held.reserve(size_t(getFilled()));
        while (m_ring.getFilled() > 0)
            held.push_back(m_ring.read());
        init(n);
        const size_t kept = std::min(held.size(), size_t(std::max(n - 1, 0)));
        for (size_t i = held.size() - kept; i < held.size(); ++i)
            add(held[i]);
    }

    void add(T value)
    {
        m_ring.write(value);
        m_sum += value;
        if (m_ring.getSize() > 0 && m_ring.getFilled() == m_ring.getSize())
            m_sum -= m_ring.read();
    }

    // Sum 0 and the window emptied; the capacity stays.
    void reset()
    {
        m_sum = 0;
        m_ring.reset();
    }

    long long getSum() const { return m_sum; }
    int getFilled() const { return m_ring.getFilled(); }
    int getSize() const { return m_ring.getSize(); }

private:
    Ringbuffer<T> m_ring;
    long long m_sum = 0;
};
