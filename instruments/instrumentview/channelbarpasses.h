#pragma once

#include <vector>

class ChannelBarView;
class ScaleView;

// One pass of the widget protocol, handed on to every strip of a bar view in order.
using ChannelBarPass = void (ChannelBarView::*)();
void paintStrips(const std::vector<ChannelBarView*>& strips, ChannelBarPass pass);

// The dynamic pass of views that bring their strips up to date in it: each strip's
// update and dynamic pass in order, then the scale's update when there is a scale.
void paintStripsAndScale(const std::vector<ChannelBarView*>& strips, ScaleView* scale);
