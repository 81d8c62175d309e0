#pragma once

class VramSprite;

// A plain horizontal level bar filled with a green-to-red gradient, rendered once
// into video memory and copied up to the current level when drawn. GUI thread only.
class GradientBar
{
public:
    GradientBar(int x, int y, int width, int height);
    ~GradientBar();
    GradientBar(const GradientBar&) = delete;
    GradientBar& operator=(const GradientBar&) = delete;

    // The level that fills the whole bar.
    void setLevelMaximum(int value) { levelMaximum = value; }
    // Without a positive maximum the bar stays empty.
    void setLevel(int level);
    void setPosition(int newX, int newY);
    void draw();

private:
    int x;
    int y;
    int width;
    int height;
    int levelMaximum = 0;
    // Lit share of the bar, at most 1.
    float fraction = 0.0f;
    VramSprite* sprite = nullptr;
};
