/*
 * Builds the settings page of the real-time analyser from rows bound directly to the instrument's
 * attributes. show() adds the general rows, the subtitle of the keys section, the initial settings
 * and the buttons panel in that order. The row helpers share currentRow: newRow() opens a row and
 * the fields that follow go into it, so the calls depend on their order. Whether the 1/12-octave
 * filter is offered is decided once per build, in addGeneralRows().
 */
#include "rtamenu.h"

#include "application/debug.h"
#include "dsp/dspcontroller.h"
#include "instrument/rtainstrument.h"
#include "menubase/expandingspacer.h"
#include "menubase/label.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

#include <vector>

RtaMenu::RtaMenu(RtaInstrument* instrument)
    : InstrumentMenu(instrument)
    , rta(instrument)
{
    TRACE_FUNCTION();
}

RtaMenu::~RtaMenu()
{
    TRACE_FUNCTION();
}

void RtaMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // The rows and the subtitle below are built into mainContent, so the build ends here without
    // it.
    if (!mainContent)
        return;
    setMainSubtitle(QCoreApplication::translate("RtaMenu", "General Settings"));
    addGeneralRows();
    new Subtitle(mainContent, getKeySubtitleName());
    addInitialRows();
    addButtonsPanel(false);
    finishContent();
}

QString RtaMenu::getTitle()
{
    return rta->getLabel();
}

QString RtaMenu::getHelpName()
{
    return QStringLiteral("RtaMenu");
}

// The 1/12-octave filter runs two programs, so it needs a free core unless it is set
// already and holds its cores.
void RtaMenu::addGeneralRows()
{
    newRow();
    std::vector<RtaFilter> filters{RtaFilter_1_3, RtaFilter_1_6};
    // With no free core and 1/3 set, the list keeps two entries and the note appears. With 1/12
    // set it has three entries even at zero free cores, so the current value stays among the
    // choices.
    if (rta->getFilter() == RtaFilter_1_12 || g_dspController.getFreeCoresCount() > 0)
        filters.push_back(RtaFilter_1_12);
    else
        addFilterNote();
    addCompactFieldRow(rta->getFilterAttribute(), filters, false);
    addCompactFieldRow(rta->getHighpassFilterAttribute(), QCoreApplication::translate("Menu", "on"),
                       QCoreApplication::translate("Menu", "off"));
    addCompactFieldRow(rta->getWeightingFilterAttribute());
    newRow();
    addCompactFieldRow(rta->getBarOrganizationAttribute());
    addCompactFieldRow(rta->getPeakholdModeAttribute());
    addCompactFieldRow(rta->getPeakholdFallbackTimeAttribute());
    // One button stands for three colour attributes, handed over in the order over, normal,
    // background.
    addColorsButtonRow({rta->getBarOverColorIndexAttribute(), rta->getBarNormalColorIndexAttribute(),
                        rta->getBarBackgroundColorIndexAttribute()},
                       QCoreApplication::translate("RtaMenu", "Bar Colors"), QString());
}

void RtaMenu::addFilterNote()
{
    setDetailSubtitle(QCoreApplication::translate("RtaMenu", "Note: 1/12 Oct filter disabled"));
    if (!detailContent)
        return;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    new Label(detailContent,
              QCoreApplication::translate("RtaMenu", "Insufficient dsp resources left to activate 1/12 Oct filter.\n"),
              flags);
    new Label(detailContent,
              QCoreApplication::translate("RtaMenu",
                                          "Remove some dsp consuming instruments in order\nto free resources for "
                                          "this filter."),
              flags);
}

// The settings the control bar changes as well.
void RtaMenu::addInitialRows()
{
    newRow();
    addInputField();
    addCompactFieldRow(rta->getResolutionAttribute());
    addCompactFieldRow(rta->getRangeAttribute());
    newRow();
    addCompactFieldRow(rta->getBallisticsAttribute());
    // This row has two fields where the one above has three places; the spacer takes the third.
    addCompactFieldRow(rta->getRefOffsetAttribute(), RtaInstrument::RefStepDb, true);
    if (currentRow)
        new ExpandingSpacer(currentRow);
}

// Only the index is set: the control bar's choice also resets the range, this one not.
void RtaMenu::addInputField()
{
    const QList<ChannelCombination> combinations = rta->getInputChannelCombinations();
    // With no or one combination there is nothing to choose. A spacer then takes the field's
    // place, so that resolution and range still follow as the second and third items of the row.
    if (combinations.size() < 2) {
        if (currentRow)
            new ExpandingSpacer(currentRow);
        return;
    }
    addCompactFieldRow(rta->getAudioGroup(), rta->getSelectedInputIndexAttribute(),
                       std::vector<ChannelCombination>(combinations.begin(), combinations.end()));
}
