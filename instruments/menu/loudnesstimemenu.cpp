/*
 * Shows the integration times and gates of a group's loudness standard and enables only what that
 * standard lets the operator change. Time rows bind the standard's attributes directly. The gates
 * depend on its gate mode: as levels they are bound directly too, but as on/off switches they edit
 * two choices held by the page. onBack() turns those choices into levels, and onSave() takes the
 * same way.
 */
#include "loudnesstimemenu.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "menu/integrationlistmenu.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

#include <limits>

namespace {

constexpr float GateStep = 0.5f;
// The levels that onBack() writes for a gate switched on; they must agree with the items
// SilenceGate70db and RelativeGate10db that the operator sees.
constexpr float SilenceGateOnLevel = -70.0f;
constexpr float RelativeGateOnLevel = -10.0f;

// The silence gate's "on" item by the unit of the standard; translated in the context
// of its table when shown.
const char* const SilenceGateLufsLabel = QT_TRANSLATE_NOOP("SettingsSilenceGate", "-70 LUFS");
const char* const SilenceGateLkfsLabel = QT_TRANSLATE_NOOP("SettingsSilenceGate", "-70 LKFS");

// The values of getRelativeGateMode(), which governs both gates: level rows that are disabled,
// level rows that can be edited, or on/off choices.
enum GateMode {
    GatesShown = 0,
    GatesEdited = 1,
    GatesSwitched = 2,
};

// Only ever disables, so a button that is already disabled for another reason stays so. A null
// button, from a row that could not be built, is passed over.
void disableUnless(MenuButton* button, bool enabled)
{
    if (button && !enabled)
        button->setEnabled(false);
}

} // namespace

LoudnessTimeMenu::LoudnessTimeMenu(AudioGroup* group)
    : LoudnessBaseMenu(group)
{
    TRACE_FUNCTION();
    // Both choices start as "on" and have no data object, so a change stays in the page until
    // onBack().
    relativeGateChoice.init(nullptr, QStringLiteral("RelativeGate"), QT_TRANSLATE_NOOP("Settings", "Relative Gate"),
                            g_relativeGates, RelativeGate10db);
    silenceGateChoice.init(nullptr, QString(), QT_TRANSLATE_NOOP("Settings", "Silence Gate"), g_silenceGates,
                           SilenceGate70db);
}

LoudnessTimeMenu::~LoudnessTimeMenu()
{
    TRACE_FUNCTION();
}

void LoudnessTimeMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    LoudnessLoudnessType* standard = loudnessStandardOf(getAudioGroup());
    if (!standard || !mainContent) {
        finishContent();
        return;
    }
    // The item belongs to the table g_silenceGates, not to this page, so its label is set at each
    // build: LUFS for an EBU standard, LKFS for the others.
    if (const auto item = EnumItem<SilenceGate>::getEnumItem(g_silenceGates, SilenceGate70db)) {
        const bool ebu = dynamic_cast<EbuLoudnessType*>(standard) != nullptr;
        item->setLabel(QString::fromLatin1(ebu ? SilenceGateLufsLabel : SilenceGateLkfsLabel));
    }
    const bool custom = standard->isCustom();

    setMainSubtitle(QCoreApplication::translate("LoudnessTimeMenu", "Momentary"));
    newRow();
    disableUnless(addMomentaryCompactFieldRow(standard->getMomentaryIntegrationTimeAttribute(),
                                              standard->getAllowedMomentaryIntegrationTimes()),
                  custom);
    // Each section fills its row to three cells, so a single field keeps the same width throughout
    // the page.
    addEmptyCompactFieldRow();
    addEmptyCompactFieldRow();

    AudioGroup* group = getAudioGroup();
    // A multichannel group that is not single shows the momentary section alone.
    if (!group->isMultichannel() || group->isSingle()) {
        new Subtitle(mainContent, QCoreApplication::translate("LoudnessTimeMenu", "Short"));
        newRow();
        // The short time has a permission of its own and can be open although the standard is not
        // custom.
        disableUnless(addCompactFieldRow(standard->getShortWeightingTimeAttribute(), false),
                      custom || standard->isShortWeightingTimeEditable());
        addEmptyCompactFieldRow();
        addEmptyCompactFieldRow();
        new Subtitle(mainContent, QCoreApplication::translate("LoudnessTimeMenu", "Integrated"));
        newRow();
        addGateRows(standard);
        addEmptyCompactFieldRow();
        newRow();
    }
    finishContent();
}

void LoudnessTimeMenu::addGateRows(LoudnessLoudnessType* standard)
{
    TRACE_FUNCTION();
    const int mode = standard->getRelativeGateMode();
    if (mode == GatesSwitched) {
        // Minus infinity stands for a gate that is off; every other level shows as on. A silence
        // gate of -70 therefore selects SilenceGate70db.
        silenceGateChoice.setValue(standard->getSilenceGate() == MinusInfinity ? SilenceGateOff : SilenceGate70db);
        addCompactFieldRow(&silenceGateChoice);
        relativeGateChoice.setValue(standard->getRelativeGate() == MinusInfinity ? RelativeGateOff : RelativeGate10db);
        addCompactFieldRow(&relativeGateChoice);
        return;
    }
    // Outside the switched mode both rows show the real levels in steps of 0.5, and mode 0 shows
    // them disabled.
    const bool editable = mode == GatesEdited;
    disableUnless(addCompactFieldRow(standard->getSilenceGateAttribute(), GateStep, true), editable);
    disableUnless(addCompactFieldRow(standard->getRelativeGateAttribute(), GateStep, true), editable);
}

QString LoudnessTimeMenu::getTitle()
{
    return QCoreApplication::translate("LoudnessTimeMenu", "Time & Gate");
}

QString LoudnessTimeMenu::getHelpName()
{
    return QStringLiteral("LoudnessTimeMenu");
}

bool LoudnessTimeMenu::isPageValid()
{
    return true;
}

// The switched gates reach the standard only here; the other rows wrote at once.
bool LoudnessTimeMenu::onBack()
{
    TRACE_FUNCTION();
    LoudnessLoudnessType* standard = loudnessStandardOf(getAudioGroup());
    // In the other modes the level rows are bound to the standard, and writing the choices would
    // overwrite their values.
    if (!standard || standard->getRelativeGateMode() != GatesSwitched)
        return true;
    standard->setSilenceGate(silenceGateChoice.getValue() == SilenceGateOff ? MinusInfinity : SilenceGateOnLevel);
    standard->setRelativeGate(relativeGateChoice.getValue() == RelativeGateOff ? MinusInfinity : RelativeGateOnLevel);
    return true;
}

bool LoudnessTimeMenu::onSave()
{
    TRACE_FUNCTION();
    return onBack();
}

MenuButton* LoudnessTimeMenu::addMomentaryCompactFieldRow(EnumAttribute<MomentaryIntegrationTime>* attribute,
                                                          const QList<MomentaryIntegrationTime>& allowedTimes)
{
    TRACE_FUNCTION();
    if (!mainContent)
        return nullptr;
    // Set before the list is built, because the list takes its caption from the attribute. The
    // wording follows the value at build time.
    attribute->setLabel(isSlidingWindow(attribute->getValue()) ? QStringLiteral("Integration Time")
                                                               : QStringLiteral("Integration"));
    // Joins the row that show() has opened and starts one only if there is none.
    if (!currentRow)
        newRow();
    auto* list = new IntegrationListMenu(currentRow, detailContent, attribute->getLabel(), allowedTimes, this,
                                         attribute, true, true);
    MenuButton* button = list->init(focus == attribute, false);
    button->setMenuFocusDeselectable(true);
    addLocalToolbarListButton(button);
    return button;
}
