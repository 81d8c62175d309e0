#pragma once

#include "hardware/board/boardcontrollerbase.h"

// The OV5's board configuration, standard or SDI variant as the global settings
// say at the time of init.
class BoardController : public BoardControllerBase
{
public:
    BoardController();

    void init() override;
    AesReference getAesReference(SyncRef ref) override;

private:
    void createSdiVariant();
    void createStandardVariant();
    void routeAesOutputsToSdi();
};

// Built when the library is loaded; init runs once the global settings are loaded.
extern BoardController g_boardController;
