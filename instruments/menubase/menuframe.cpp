#include "menuframe.h"

MenuFrame* g_menuFrame = nullptr;

MenuFrame::MenuFrame()
    : Widget(0, 0, 0, 0, nullptr)
{
}
