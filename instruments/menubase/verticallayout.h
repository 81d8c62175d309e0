#pragma once

// Smallest form of the vertical layout until the real class replaces it: it places nothing.

#include "menubase/layoutmanager.h"

class VerticalLayout : public LayoutManager
{
public:
    using LayoutManager::LayoutManager;
};
