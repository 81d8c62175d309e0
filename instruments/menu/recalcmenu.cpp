/*
 * Builds the settings page of the recalculation instrument on top of the test-time control page it
 * derives from. The audio group is taken from the instrument once, in the constructor, and handed
 * to the base class. show() has the base create the rows, then appends the note and finishes the
 * page.
 */
#include "menu/recalcmenu.h"

#include "application/debug.h"
#include "instrument/recalcinstrument.h"
#include "menubase/label.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

// A null instrument is accepted: the base gets a null group and getTitle() returns an empty
// string.
RecalcMenu::RecalcMenu(RecalcInstrument* instrument)
    : TestTimeControlMenu(instrument ? instrument->getAudioGroup() : nullptr)
    , instrument(instrument)
{
    TRACE_FUNCTION();
    // It edits a group of the loaded preset.
    setBoundToPreset(true);
}

RecalcMenu::~RecalcMenu()
{
    TRACE_FUNCTION();
}

void RecalcMenu::show()
{
    TRACE_FUNCTION();
    _createMenu();
    if (mainContent) {
        new Label(mainContent,
                  QCoreApplication::translate("RecalcMenu", "The settings affect the audio group of the instrument\n"
                                                            "which can also be set in the main menu."),
                  Qt::AlignLeft | Qt::AlignVCenter);
    }
    finishContent();
}

QString RecalcMenu::getTitle()
{
    return instrument ? instrument->getLabel() : QString();
}

QString RecalcMenu::getHelpName()
{
    return QStringLiteral("RecalcInstrumentMenu");
}

void RecalcMenu::createMainSubtitle(Widget* parent)
{
    TRACE_FUNCTION();
    mainSubtitle = new Subtitle(parent, QCoreApplication::translate("RecalcMenu", "Test Time Control"));
}
