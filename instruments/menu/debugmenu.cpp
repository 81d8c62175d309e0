/*
 * Offers the service settings and opens the pages and actions behind them. show() binds rows
 * straight to the global settings and leaves the page empty when there are none. The ADC buttons
 * carry an index into the board list, which onAdcCorrection() resolves again when pressed. New
 * pages all pass through open(), which settles their ownership. The factory reset works on a
 * separate settings object, so the running one keeps its values.
 */
#include "debugmenu.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "hardware/board/board.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/hardware.h"
#include "menu/adccorrectionmenu.h"
#include "menu/debuggpiomenu.h"
#include "menubase/menuframe.h"
#include "menubase/messagemenu.h"

#include <QCoreApplication>

#include <memory>

DebugMenu::DebugMenu(BoardControllerBase* boards)
    : boards(boards)
{
    TRACE_FUNCTION();
}

DebugMenu::~DebugMenu()
{
    TRACE_FUNCTION();
}

void DebugMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    GlobalConfig* settings = g_globalConfig;
    if (mainContent && settings) {
        newRow();
        addSwitch(settings->getDebugAttribute());
        addSwitch(settings->getPaintDebugAttribute());
        addSwitch(settings->getHelpDebugAttribute());
        newRow();
        addSwitch(settings->getAudioLoopbackTestAttribute());
        addCompactFieldRow(settings->getBurstAmplitudeAttribute(), false);
        addSwitch(settings->getDemoOutputAttribute());
        newRow();
        addCompactFieldRow(settings->getTouchSensitivityAttribute(), false);
        newRow();
        addCompactFieldRow(settings->getSerialNumberAttribute(), Keyboard::TypeText);
        addCompactFieldRow(settings->getModelNumberAttribute(), Keyboard::TypeText);
        addAdcCorrectionRow();
        newRow();
        // Leaves the first column free, which puts the sample rate in the second.
        addEmptyCompactFieldRow();
        addCompactFieldRow(settings->getReferenceSamplerateAttribute());
        newRow();
        addSwitch(settings->getInfoInstrumentEnabledAttribute());
        addButton(getCurrentRow(), QCoreApplication::translate("DebugMenu", "GPIO"), &DebugMenu::onGpio);
        addButton(getCurrentRow(), QCoreApplication::translate("DebugMenu", "Reset Factory\nDefault"),
                  &DebugMenu::onResetFactoryDefault);
        newRow();
        addSwitch(settings->getStagetecDisplayAttribute());
        addSwitch(settings->getSeikoDisplayAttribute());
        addSwitch(settings->getAes2SdiTestAttribute());
    }
    finishContent();
}

void DebugMenu::addSwitch(BoolAttribute* attribute)
{
    addCompactFieldRow(attribute, QCoreApplication::translate("Menu", "on"), QCoreApplication::translate("Menu", "off"));
}

// One button per board with an ADC correction, numbered by slot from 1; no row without one.
void DebugMenu::addAdcCorrectionRow()
{
    BoardControllerBase* controller = getBoards();
    bool rowStarted = false;
    for (int i = 0; i < controller->getBoardCount(); ++i) {
        // The list may have an index without a board; it is skipped like a board without a
        // correction.
        const Board* board = controller->getBoard(i);
        if (!board || !board->hasAdcCorrection())
            continue;
        // The row is started by the first board that qualifies, so that no empty row is left when
        // none does.
        if (!rowStarted)
            newRow();
        rowStarted = true;
        // The text shows the slot, the button carries the list index, and the two can differ: a
        // board at index 0 in slot 2 reads "Slot 3" and passes 0.
        const QString text = QCoreApplication::translate("DebugMenu", "ADC cor. Slot") + QLatin1Char(' ')
                             + QString::number(board->getSlot() + 1);
        addIntButton(getCurrentRow(), text, &DebugMenu::onAdcCorrection, i);
    }
}

QString DebugMenu::getTitle()
{
    return QCoreApplication::translate("DebugMenu", "Debug Menu");
}

QString DebugMenu::getHelpName()
{
    return QStringLiteral("DebugMenu");
}

void DebugMenu::onGpio()
{
    TRACE_FUNCTION();
    open(new DebugGpioMenu);
}

void DebugMenu::onAdcCorrection(int boardIndex)
{
    TRACE_FUNCTION();
    // Looked up afresh, because the button holds only the index and the list may no longer have a
    // board there.
    Board* board = getBoards()->getBoard(boardIndex);
    if (!board)
        return;
    open(new AdcCorrectionMenu(board));
}

void DebugMenu::onResetFactoryDefault()
{
    TRACE_FUNCTION();
    if (!g_globalConfig)
        return;
    // Owned here, so it is freed on the failure path too.
    auto defaults = std::make_unique<GlobalConfig>();
    defaults->init(false);
    // The running settings' path makes save() replace the very file that the next start loads.
    defaults->setGlobalConfigPath(g_globalConfig->getGlobalConfigPath());
    // Comes after init(), which would otherwise be free to overwrite the values copied here.
    defaults->copyUbootAttributes();
    defaults->setDebug(false);
    defaults->setDemo(false);
    // A failed write returns before the running settings are marked as replaced, so they can still
    // be saved as usual.
    if (!defaults->save(false)) {
        open(new MessageMenu(QCoreApplication::translate("DebugMenu", "Reset failed")));
        return;
    }
    // Until the reboot reads them, nothing saves the running settings over the reset's.
    g_globalConfig->setReplacedOnDisk();
    quillon::reboot();
}

// Falls back to the global controller, so callers get a valid pointer and needn't check for null.
BoardControllerBase* DebugMenu::getBoards() const
{
    return boards ? boards : &g_boardController;
}

// The frame takes the page; without a frame nobody would.
void DebugMenu::open(MenuScreen* page)
{
    if (!g_menuFrame) {
        delete page;
        return;
    }
    g_menuFrame->showMenuScreenAndAddToHistory(page);
}
