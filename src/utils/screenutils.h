#pragma once

class ScreenUtils {
public:
    // The primary screen's device pixel ratio (1.0 without a screen).
    static double GetScreenFactor();
};
