#pragma once

// A stretch [start, start + length) along a bar's axis in screen coordinates, where a
// frame buffer already holds the pixels of one bar image. Empty when the length is not
// positive.
class LineSegment
{
public:
    LineSegment() = default;
    LineSegment(int start, int length)
        : start(start)
        , length(length)
    {
    }

    int getStart() const { return start; }
    int getLength() const { return length; }
    bool isEmpty() const { return length <= 0; }
    void clear();

    // Cuts a copy request to the part the buffer does not hold yet (length 0 when it
    // holds all of it) and takes that part into the segment.
    void adjust(int& requestStart, int& requestLength);
    // The stretch was painted over: the segment no longer holds it.
    void invalidate(int invalidStart, int invalidLength);

private:
    int start = 0;
    int length = 0;
};
