#pragma once

// What a line-up generator of the line-up tone analyser plays; Off leaves it silent.
enum BlitsMode : int {
    BlitsRepeat = 0,
    StereoEbuRepeat = 1,
    GlitsRepeat = 2,
    Off = 3,
};
