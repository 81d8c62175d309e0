#pragma once

// Fixed-capacity FIFO that never blocks: writing into a full ring overwrites
// the oldest value. Unusable (every operation a no-op returning 0) until init
// with a positive size. Not locked; one thread per ring.
template <typename T>
class Ringbuffer
{
public:
    Ringbuffer() = default;
    ~Ringbuffer() { delete[] m_items; }
    Ringbuffer(const Ringbuffer&) = delete;
    Ringbuffer& operator=(const Ringbuffer&) = delete;

    // Discards the contents; a size of 0 or less leaves the ring without storage.
    void init(int n)
    {
        delete[] m_items;
        m_items = nullptr;
        m_size = 0;
        if (n > 0) {
            m_items = new T[n]();
            m_size = n;
        }
        reset();
    }

    void reset()
    {
        m_writePos = 0;
        m_filled = 0;
    }

    void write(T value)
    {
        if (!m_items)
            return;
        m_items[m_writePos] = value;
        m_writePos = (m_writePos + 1 == m_size) ? 0 : m_writePos + 1;
        if (m_filled < m_size)
            ++m_filled;
    }

    T read()
    {
        if (!m_items || m_filled == 0)
            return T(0);
        int oldest = m_writePos - m_filled;
        if (oldest < 0)
            oldest += m_size;
        --m_filled;
        return m_items[oldest];
    }

    int getFilled() const { return m_items ? m_filled : 0; }
    int getSize() const { return m_items ? m_size : 0; }

private:
    T* m_items = nullptr;
    int m_writePos = 0;
    int m_filled = 0;
    int m_size = 0;
};

// The two instantiations the application uses are compiled once, in ringbuffer.cpp.
extern template class Ringbuffer<unsigned char>;
extern template class Ringbuffer<long long>;
