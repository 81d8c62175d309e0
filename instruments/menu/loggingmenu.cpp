/*
 * Builds the settings page of a logging instrument and opens its two limit pages. show lays out
 * the mode, the limit buttons, the notes for USB, the cache bar switch and the keys section
 * inherited from InstrumentMenu. The limit commands each create a LimitsMenu on the attributes of
 * the main or the secondary set and pass it to the menu frame, so both sets share one page class.
 */
#include "loggingmenu.h"

#include "application/debug.h"
#include "instrument/logginginstrument.h"
#include "menu/limitsmenu.h"
#include "menubase/label.h"
#include "menubase/menuframe.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

// The base class and the member hold the same object; the member keeps the derived type, whose
// logging attributes the base pointer does not offer.
LoggingMenu::LoggingMenu(LoggingInstrument* instrument)
    : InstrumentMenu(instrument)
    , logging(instrument)
{
    TRACE_FUNCTION();
}

LoggingMenu::~LoggingMenu()
{
    TRACE_FUNCTION();
}

void LoggingMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    if (!mainContent)
        return;
    addField(logging->getLoggingModeEnumAttribute(), true);
    addButton(mainContent, QCoreApplication::translate("LoggingMenu", "Main Limits"), &LoggingMenu::onMainLimits);
    addButton(mainContent, QCoreApplication::translate("LoggingMenu", "Secondary Limits"),
              &LoggingMenu::onSecondaryLimits);
    // Decided once for each build of the page, so the notes match the mode only because a new mode
    // builds the page again.
    if (logging->getLoggingMode() == LoggingModeUsb)
        addUsbNotes();
    new Subtitle(mainContent, QCoreApplication::translate("LoggingMenu", "Visualization"));
    newRow();
    addCompactFieldRow(logging->getLoggingCacheBarVisibleAttribute(), QCoreApplication::translate("Menu", "on"),
                       QCoreApplication::translate("Menu", "off"));
    // Two blank cells follow the single switch in the row started above.
    addEmptyCompactFieldRow();
    addEmptyCompactFieldRow();
    addButtonsPanel(true);
    finishContent();
}

// The trailing blanks belong to the texts.
void LoggingMenu::addUsbNotes()
{
    TRACE_FUNCTION();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    // Qt finds a translation by the exact source text, so changing a blank or a line break in
    // these strings would lose the translated version.
    new Label(mainContent,
              QCoreApplication::translate("LoggingMenu",
                                          "Please note: USB mode requires a run and close command \nto manage the "
                                          "logfile. "),
              flags);
    new Label(mainContent,
              QCoreApplication::translate("LoggingMenu", "Operation is possible via control bar or keyboard field."),
              flags);
    new Label(mainContent,
              QCoreApplication::translate("LoggingMenu",
                                          "USB stick shall not be removed before the close command \nwas fired. "),
              flags);
}

QString LoggingMenu::getTitle()
{
    return QStringLiteral("Logging");
}

QString LoggingMenu::getHelpName()
{
    return QStringLiteral("LoggingMenu");
}

void LoggingMenu::onMainLimits()
{
    TRACE_FUNCTION();
    if (!g_menuFrame)
        return;
    // The five attributes have the same type, so the compiler would not notice two of them
    // swapped. They must follow the order of the LimitsMenu constructor: true peak, momentary,
    // short-term, minimum integrated, maximum integrated.
    g_menuFrame->showMenuScreenAndAddToHistory(new LimitsMenu(
        QCoreApplication::translate("LoggingMenu", "Main Limits"), QStringLiteral("MainLimitsMenu"),
        logging->getMaxTruePeakMainAttribute(), logging->getMaxMomentaryMainAttribute(),
        logging->getMaxShorttermMainAttribute(), logging->getMinIntegratedMainAttribute(),
        logging->getMaxIntegratedMainAttribute()));
}

void LoggingMenu::onSecondaryLimits()
{
    TRACE_FUNCTION();
    if (!g_menuFrame)
        return;
    // Same order of arguments as for the main limits, but taken from the secondary attributes and
    // with a help name of its own.
    g_menuFrame->showMenuScreenAndAddToHistory(new LimitsMenu(
        QCoreApplication::translate("LoggingMenu", "Secondary Limits"), QStringLiteral("SecondaryLimitsMenu"),
        logging->getMaxTruePeakSecondaryAttribute(), logging->getMaxMomentarySecondaryAttribute(),
        logging->getMaxShorttermSecondaryAttribute(), logging->getMinIntegratedSecondaryAttribute(),
        logging->getMaxIntegratedSecondaryAttribute()));
}
