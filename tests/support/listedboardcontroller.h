#pragma once

#include "hardware/board/boardcontrollerbase.h"

// A board list the test fills itself, for pages that take a board controller.
class ListedBoardController : public BoardControllerBase
{
public:
    using BoardControllerBase::addBoard;
};
