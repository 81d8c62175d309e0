/*
 * Lays out an instrument page from top to bottom: the optional switch row, the keys panel in its
 * two forms, then a row ending in the keys button.
 */
#include "keysdemopage.h"

#include "instrument/instrument.h"

#include <QCoreApplication>

KeysDemoPage::KeysDemoPage(Instrument* instrument, BoolAttribute* setting)
    : InstrumentMenu(instrument)
    , setting(setting)
{
}

KeysDemoPage::~KeysDemoPage() = default;

void KeysDemoPage::show()
{
    ++builds;
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    setMainSubtitle(getKeySubtitleName());
    if (setting) {
        newRow();
        addCompactFieldRow(setting, QCoreApplication::translate("Menu", "on"),
                           QCoreApplication::translate("Menu", "off"));
        // Two empty cells follow the switch, just as two precede the button in the last row.
        addEmptyCompactFieldRow();
        addEmptyCompactFieldRow();
    }
    // The two calls differ only in the flag that picks the panel's form.
    addButtonsPanel(true);
    addButtonsPanel(false);
    newRow();
    addEmptyCompactFieldRow();
    addEmptyCompactFieldRow();
    addButtonsButton(getCurrentRow(), true);
    finishContent();
}

QString KeysDemoPage::getTitle()
{
    return getInstrument()->getLabel();
}

QString KeysDemoPage::getHelpName()
{
    return QStringLiteral("KeysDemo");
}
