/*
 * Builds the programme meter's page anew on each show() and corrects the meter before any row
 * reads it. show() looks the PPM scale up once and hands it to the steps that depend on it:
 * integration time and headroom label first, the rows later. Rows hold three cells, with blanks
 * where a setting does not apply. The scale name kept between builds is what tells a new scale
 * from an unchanged one. The PPM and the loudness configuration may each be null, and the section
 * concerned is then left out.
 */
#include "programmetermenu.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/barconfig.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/tracklayout.h"
#include "menu/programmeteradvancedmenu.h"
#include "menubase/menuframe.h"
#include "menubase/menuitemlist.h"
#include "menubase/subtitle.h"
#include "menubase/subtitlewithouttext.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <QCoreApplication>

namespace {

// The track layout cell: the offered layouts by their labels; a choice is written into
// the meter without a rebuild. The list is a copy; the layouts are the meter's table's.
class TrackLayoutListMenu : public MenuItemList
{
public:
    // Takes the page's detail content at construction, so the page must have run
    // createMainAndDetailContent() before it builds this cell.
    TrackLayoutListMenu(Widget* row, MenuScreen* page, ProgramMeterInstrument* meter,
                        const QList<TrackLayout*>& layouts)
        : MenuItemList(row, page->getDetailContent(), QCoreApplication::translate("ProgramMeterMenu", "Track Layout"),
                       page, meter->getTrackLayoutAttribute(), false, true)
        , layouts(layouts)
        , meter(meter)
    {
    }

    int getItemCount() override { return int(layouts.size()); }
    // -1 for a layout the group does not offer.
    int getItemIndex() override { return int(layouts.indexOf(meter->getTrackLayout())); }
    QString getItemLabel(int index) override
    {
        // The -1 that getItemIndex() gives for a layout outside the list ends here as an empty
        // label instead of a read outside the list.
        if (index < 0 || index >= layouts.size())
            return QString();
        return layouts.at(index)->getLabel();
    }
    QString getButtonLabel(int index) override { return fieldText(true, title, getItemLabel(index)); }
    // Outside the list the meter falls back to its default layout.
    void setItemIndex(int index) override
    {
        meter->setTrackLayout(index >= 0 && index < layouts.size() ? layouts.at(index) : nullptr);
    }

private:
    QList<TrackLayout*> layouts;
    ProgramMeterInstrument* meter;
};

} // namespace

ProgramMeterMenu::ProgramMeterMenu(ProgramMeterInstrument* instrument)
    : InstrumentMenu(instrument)
    , meter(instrument)
{
    TRACE_FUNCTION();
    // Starting from the current scale keeps the first show() from resetting an integration time
    // the user has chosen. From an empty name, that build would take any named scale for a new
    // one.
    if (const BarConfig* ppmConfig = meter->getPpmBarConfig())
        rememberedScaleName = ppmConfig->getScaleName();
}

ProgramMeterMenu::~ProgramMeterMenu()
{
    TRACE_FUNCTION();
}

QString ProgramMeterMenu::getAttributeHelpName(Attribute* attribute)
{
    TRACE_FUNCTION();
    const QString name = InstrumentMenu::getAttributeHelpName(attribute);
    BarConfig* ppmConfig = meter->getPpmBarConfig();
    // The setting is recognised by the attribute's address, not by its key, so another attribute
    // with the same key stays without the prefix.
    if (!attribute || !ppmConfig || attribute != ppmConfig->getScaleNameAttribute())
        return name;
    return (meter->isDigital() ? QStringLiteral("Digital") : QStringLiteral("Analog")) + name;
}

void ProgramMeterMenu::show()
{
    TRACE_FUNCTION();
    BarConfig* ppmConfig = meter->getPpmBarConfig();
    const Scale* scale = ppmConfig ? g_scaleManager.getScale(ppmConfig->getScaleName()) : nullptr;
    if (ppmConfig) {
        // The corrections come before the content is created, because the rows are built from the
        // values they change: the integration time, the headroom label and the bar style.
        applyScaleChange(ppmConfig, scale);
        applyHeadroomLabel(ppmConfig, scale);
    }
    // Not tied to the PPM configuration, since the bar style belongs to the meter itself.
    // addLoudnessSection() reads the style later in the same build.
    applyClassicArrangement();

    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addHeadRows();
    if (ppmConfig)
        addPpmSection(scale);
    if (!isSmartLargeModel())
        addLoudnessSection();
    addTail();
    finishContent();
}

QString ProgramMeterMenu::getTitle()
{
    return meter->getLabel();
}

QString ProgramMeterMenu::getHelpName()
{
    return QStringLiteral("ProgramMeterMenu");
}

void ProgramMeterMenu::onAdvancedSettings()
{
    TRACE_FUNCTION();
    // Without a menu frame the press does nothing. Each press makes a new page for the same meter.
    if (g_menuFrame)
        g_menuFrame->showMenuScreenAndAddToHistory(new ProgramMeterAdvancedMenu(meter));
}

// Without a scale the integration time stays as it is.
void ProgramMeterMenu::applyScaleChange(BarConfig* ppmConfig, const Scale* scale)
{
    const QString name = ppmConfig->getScaleName();
    // An unchanged name leaves the integration time alone, so a value set by hand survives every
    // rebuild until another scale is chosen.
    if (name == rememberedScaleName)
        return;
    if (scale)
        ppmConfig->setIntegrationTime(scale->getIntegrationTimeDefault());
    // Remembered even when no scale was found, so that the next build does not take the same name
    // for a change again.
    rememberedScaleName = name;
    ppmConfig->setScaleName(name);
}

void ProgramMeterMenu::applyHeadroomLabel(BarConfig* ppmConfig, const Scale* scale)
{
    NumericAttribute<int>* headroom = ppmConfig->getHeadroomAttribute();
    const bool vari = scale && scale->isHeadroomBarCalcUseVariOnPresetHeadroom();
    // Written on every build in both directions: after a change from a vari scale to a plain one,
    // the attribute would otherwise keep "Headroom Ref".
    headroom->setLabel(vari ? QCoreApplication::translate("ProgramMeterMenu", "Headroom Ref")
                            : QCoreApplication::translate("ProgramMeterMenu", "Headroom"));
    // The text has already been through translate(), so it is marked to be taken as it stands.
    headroom->setLabelLookup(Attribute::LabelLookup::AsItIs);
}

void ProgramMeterMenu::applyClassicArrangement()
{
    const BarStyle style = meter->getBarStyle();
    // Either split style stays as chosen; only another style is replaced, so a classic meter set
    // to the vertical split is not turned to the horizontal one.
    if (isClassic() && style != BarStyleTwoBlocksHorizontal && style != BarStyleTwoBlocksVertical)
        meter->setBarStyle(BarStyleTwoBlocksHorizontal);
}

void ProgramMeterMenu::addHeadRows()
{
    newRow();
    addCompactFieldRow(meter->getBarOrientationAttribute(), false);
    // Orientation, bar style and track layout make three cells. The smart larger model has no bar
    // style cell and gets a blank at the end of the row instead.
    if (!isSmartLargeModel())
        addBarStyleFieldRow();
    const AudioGroup* group = meter->getAudioGroup();
    const QList<TrackLayout*> layouts = group ? group->getPossibleTrackLayouts() : QList<TrackLayout*>();
    // A single layout leaves nothing to choose, and a meter without a group has an empty list;
    // both get a blank.
    if (layouts.size() > 1)
        addTrackLayoutField(getCurrentRow(), layouts);
    else
        addEmptyCompactFieldRow();
    // Every cell keeps a third of the width.
    if (isSmartLargeModel())
        addEmptyCompactFieldRow();

    // Where isOv68() holds, only the smart larger model goes on to the bar design row.
    if (isOv68() && !isSmartLargeModel())
        return;
    newRow();
    // The classic design is not among the choices, so picking one here takes a classic meter out
    // of it, and applyClassicArrangement() no longer restricts the bar style.
    addCompactFieldRow(meter->getBarDesignAttribute(), std::vector<BarDesign>{BarDesignSolid, BarDesignSegment},
                       true);
    fillRow(1);
}

void ProgramMeterMenu::addPpmSection(const Scale* scale)
{
    const bool digital = meter->isDigital();
    const bool truepeak = meter->isTruepeak();
    // True peak is tested before the domain, so a true-peak meter gets its own heading whether
    // digital or not. The literals are only marked for translation here; translate() below looks
    // up the chosen one.
    const char* subtitle = truepeak  ? QT_TRANSLATE_NOOP("ProgramMeterMenu", "PPM Truepeak")
                           : digital ? QT_TRANSLATE_NOOP("ProgramMeterMenu", "PPM Digital")
                                     : QT_TRANSLATE_NOOP("ProgramMeterMenu", "PPM Analog");
    new Subtitle(mainContent, QCoreApplication::translate("ProgramMeterMenu", subtitle));

    BarConfig* ppmConfig = meter->getPpmBarConfig();
    DataAttribute<BarConfig>* ppmData = meter->getPpmBarConfigDataAttribute();
    newRow();
    const QStringList scaleNames =
        digital ? g_scaleManager.getDigitalScaleNames() : g_scaleManager.getAnalogScaleNames();
    // Only scales of the meter's own domain are offered. A choice changes the name that
    // applyScaleChange() compares in the next build.
    addCompactScaleFieldRow(ppmConfig->getScaleNameAttribute(), scaleNames, true);
    // A true-peak meter has no integration time cell; the blank keeps the advanced settings button
    // in the third place.
    if (truepeak)
        addEmptyCompactFieldRow();
    else
        addIntegrationFieldRow();
    addAvancedSettingsButton();

    newRow();
    addCompactColorFieldRow(ppmData);
    addCompactActiveFieldRow(ppmData, QCoreApplication::translate("ProgramMeterMenu", "Active Bars"), nullptr);
    addPeakholdCell(ppmConfig);

    newRow();
    addPpmNumberRow(scale);
}

void ProgramMeterMenu::addPpmNumberRow(const Scale* scale)
{
    BarConfig* ppmConfig = meter->getPpmBarConfig();
    // Counts the cells of the analog part, whose number varies. A VU meter on a scale with
    // isCorrectForReference() has four: the fourth nextCell() finds cells at 3 and opens a row,
    // where the lead stands alone, and 4 % 3 = 1 then adds two blanks.
    int cells = 0;
    // Each cell of this part; a fourth starts the next row.
    const auto nextCell = [&]() {
        // The caller has already opened the first row, so none is opened while the count is 0.
        if (cells > 0 && cells % CellsPerRow == 0)
            newRow();
        ++cells;
    };
    if (!meter->isDigital()) {
        if (scale && scale->isCorrectForReference()) {
            nextCell();
            addNumberCell(ppmConfig->getHeadroomAttribute());
            nextCell();
            addNumberCell(ppmConfig->getNhkReferenceAttribute());
        }
        nextCell();
        addNumberCell(ppmConfig->getOperationIndicatorAreaAttribute());
        if (meter->isVu()) {
            nextCell();
            addPpmLeadField();
        }
        // A remainder of 0 means a full row, not an empty one. Three cells passed on as 3 % 3 = 0
        // would bring three more blanks, so CellsPerRow is passed instead.
        fillRow(cells % CellsPerRow == 0 ? CellsPerRow : cells % CellsPerRow);
        return;
    }
    // The digital part always places exactly three cells, blanks included, and needs no count.
    // True peak has the headroom cell even without a scale; other digital meters need a scale that
    // allows the change.
    const bool headroom = meter->isTruepeak() || (scale && scale->isAllowPresetHeadroomChange());
    if (headroom)
        addNumberCell(ppmConfig->getHeadroomAttribute());
    else
        addEmptyCompactFieldRow();
    addNumberCell(ppmConfig->getOperationIndicatorAreaAttribute());
    if (meter->isVu())
        addPpmLeadField();
    else
        addEmptyCompactFieldRow();
}

void ProgramMeterMenu::addLoudnessSection()
{
    BarConfig* loudnessConfig = meter->getLoudnessBarConfig();
    DataAttribute<BarConfig>* loudnessData = meter->getLoudnessBarConfigDataAttribute();
    // Leaves before the subtitle, so no heading stands without rows.
    if (!loudnessConfig)
        return;
    new Subtitle(mainContent, QCoreApplication::translate("ProgramMeterMenu", "Loudness"));
    newRow();
    addCompactColorFieldRow(loudnessData);
    // The PPM configuration goes along only in the style BarStylePpmBar; in any other style the
    // argument is null, as it is for the PPM section's own active bars.
    BarConfig* link = meter->getBarStyle() == BarStylePpmBar ? meter->getPpmBarConfig() : nullptr;
    addCompactActiveFieldRow(loudnessData, QCoreApplication::translate("ProgramMeterMenu", "Active Bars"), link);
    addPeakholdCell(loudnessConfig);
    newRow();
    addNumberCell(loudnessConfig->getOperationIndicatorAreaAttribute());
    fillRow(1);
}

void ProgramMeterMenu::addTail()
{
    new SubtitleWithoutText(mainContent);
    newRow();
    addCompactFieldRow(meter->getNumericTypeAttribute(), meter->getAllowedNumericTypes(), false);
    // The spot correlator needs a stereo meter in a design other than classic; otherwise a blank
    // keeps the keys' button in the third place.
    if (meter->isStereo() && !isClassic())
        addSpotField();
    else
        addEmptyCompactFieldRow();
    addButtonsButton(getCurrentRow(), true);
}

void ProgramMeterMenu::addBarStyleFieldRow()
{
    addCompactFieldRow(meter->getBarStyleAttribute(), meter->getPossibleBarStyles(), true);
}

void ProgramMeterMenu::addTrackLayoutField(Widget* row, const QList<TrackLayout*>& layouts)
{
    // Built without preselection: the cell never opens during a build.
    addEditorField(true, [&](Widget*) {
        // The callback's own widget is ignored in favour of the caller's row. The captures are
        // references, valid only during this call, which is why the cell copies the list of
        // layouts.
        return (new TrackLayoutListMenu(row, this, meter, layouts))->init(false, false);
    });
}

void ProgramMeterMenu::addIntegrationFieldRow()
{
    addIntegrationFieldRow(this, meter);
}

// The meter must have a PPM configuration, as it is used without a test; on this page
// addPpmSection() runs only with one. The field works on plain values, so they are first taken out
// of the meter's items.
void ProgramMeterMenu::addIntegrationFieldRow(MenuScreen* page, ProgramMeterInstrument* meter)
{
    std::vector<IntegrationTime> times;
    for (const auto& item : meter->getPossibleIntegrationTimes())
        times.push_back(item->getValue());
    page->addCompactFieldRow(meter->getPpmBarConfig()->getIntegrationTimeAttribute(), times, false);
}

void ProgramMeterMenu::addPpmLeadField()
{
    addNumberCell(meter->getVuLeadAttribute());
}

void ProgramMeterMenu::addSpotField()
{
    addCompactFieldRow(meter->getSpotCorrelatorEnabledAttribute(), QCoreApplication::translate("Menu", "on"),
                       QCoreApplication::translate("Menu", "off"));
}

void ProgramMeterMenu::addAvancedSettingsButton()
{
    addButton(getCurrentRow(), QCoreApplication::translate("ProgramMeterMenu", "Advanced\nSettings"),
              &ProgramMeterMenu::onAdvancedSettings);
}

void ProgramMeterMenu::addNumberCell(NumericAttribute<int>* attribute)
{
    addCompactFieldRow(attribute, false);
}

void ProgramMeterMenu::addPeakholdCell(BarConfig* config)
{
    if (isClassic())
        addEmptyCompactFieldRow();
    else
        addCompactFieldRow(config->getPeakholdFallbackTimeAttribute(), false);
}

void ProgramMeterMenu::fillRow(int cells)
{
    // cells is the number already placed: 1 adds two blanks, 3 adds none.
    for (int i = cells; i < CellsPerRow; ++i)
        addEmptyCompactFieldRow();
}

bool ProgramMeterMenu::isSmartLargeModel() const
{
    return ProgramMeterInstrument::isSmartOv68();
}

bool ProgramMeterMenu::isClassic() const
{
    // Asked of the meter on each call, so the rows follow a correction or choice made since the
    // last build.
    return meter->getBarDesign() == BarDesignClassic;
}
