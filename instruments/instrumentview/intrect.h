#pragma once

// Two opposite corners of a rectangle in screen coordinates, in any order.
struct IntRect
{
    IntRect(int x1, int y1, int x2, int y2)
        : x1(x1)
        , y1(y1)
        , x2(x2)
        , y2(y2)
    {
    }

    int x1;
    int y1;
    int x2;
    int y2;
};

inline void swap(int& a, int& b)
{
    const int kept = a;
    a = b;
    b = kept;
}
