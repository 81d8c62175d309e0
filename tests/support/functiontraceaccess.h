#pragma once

// The tests' access to the trace ring: each test case starts from an empty ring.
class FunctionTraceAccess
{
public:
    // Forgets every entry, the call count and the printed flag.
    static void reset();
};
