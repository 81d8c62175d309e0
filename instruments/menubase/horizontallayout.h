#pragma once

// Smallest form of the horizontal layout until the real class replaces it: it places nothing.

#include "menubase/layoutmanager.h"

class HorizontalLayout : public LayoutManager
{
public:
    using LayoutManager::LayoutManager;
};
