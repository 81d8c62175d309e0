#pragma once

#include "view/widget.h"

namespace TestSupport {

// The first widget of type T in the tree under root, root included, depth first in
// child order; null when there is none.
template <class T>
T* findWidget(Widget* root)
{
    if (auto* found = dynamic_cast<T*>(root))
        return found;
    for (int i = 0; root && i < root->getChildCount(); ++i) {
        if (T* found = findWidget<T>(root->getChild(i)))
            return found;
    }
    return nullptr;
}

} // namespace TestSupport
