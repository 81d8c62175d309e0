/*
 * Remembers which part of a bar image a buffer holds as one unbroken stretch, so that adjust() can
 * shorten copies and invalidate() can take back what was painted over.
 */
#include "instrumentview/linesegment.h"

void LineSegment::clear()
{
    start = 0;
    length = 0;
}

void LineSegment::adjust(int& requestStart, int& requestLength)
{
    if (requestLength <= 0) {
        requestLength = 0;
        return;
    }
    if (isEmpty()) {
        start = requestStart;
        length = requestLength;
        return;
    }
    const int s = start;
    const int e = start + length;
    const int a = requestStart;
    const int b = requestStart + requestLength;
    if (a >= s && a < e && s < b && b <= e) {
        requestLength = 0;
        return;
    }
    // Overlapping or touching on one side: only the part outside is copied.
    if ((a >= s || b <= e) && b >= s && a <= e) {
        // Holding [10, 20), a request for [5, 15) copies [5, 10) and the segment becomes [5, 20).
        if (a < s) {
            requestLength = s - a;
            start = a;
            length = e - a;
        } else {
            requestStart = e;
            requestLength = b - e;
            length = b - s;
        }
        return;
    }
    // A request apart from the segment, or reaching past both its ends, is copied whole and
    // replaces it.
    start = a;
    length = requestLength;
}

void LineSegment::invalidate(int invalidStart, int invalidLength)
{
    if (invalidLength <= 0 || isEmpty())
        return;
    const int s = start;
    const int e = start + length;
    const int a = invalidStart;
    const int b = invalidStart + invalidLength;
    // A hole would leave two stretches, which one segment cannot describe, so [12, 15) taken out
    // of [10, 20) empties it.
    if ((s < a && b < e) || (a < s && e < b)) {
        clear();
        return;
    }
    if (!(s < b && a < e))
        return;
    if (s < a) {
        length = a - s;
        return;
    }
    start = b;
    length = e - b;
    if (isEmpty())
        clear();
}
