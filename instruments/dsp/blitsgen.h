#pragma once

// Smallest form of the line-up tone and ident generator until the generator itself is
// built: nothing creates one, so the line-up program has none.

class BlitsDsp;

// The two test-signal generators inside the line-up program.
class BlitsGen
{
public:
    virtual ~BlitsGen() = default;
    // Stops both generators, reloads their sequences for the current rate and restarts them.
    void configure() {}
    // Once per frame: follows the program's generator status.
    void update() {}
};
