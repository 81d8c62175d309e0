/*
 * Builds the page that edits the current preset and holds the rules for adding groups to it.
 * show() first brings the name field and the preset's name together, then judges the name, and
 * lays out the field, the group tiles and either the toolbar or a red warning. A tile press
 * reaches onGroup(), which edits, deletes or duplicates by the operation last chosen in the
 * toolbar. isPageValid() runs the same name steps between builds and rebuilds the page when the
 * verdict changes. The free functions at the end ask the DSP controller, whose test instruments
 * must be created before it is queried.
 */
#include "menu/presetmenu.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/schemecolor.h"
#include "dsp/dspcontroller.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/instrument.h"
#include "menu/backquestionevent.h"
#include "menu/groupimagebutton.h"
#include "menu/outputroutingmenu.h"
#include "menu/viewmenu.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/label.h"
#include "menubase/menuframe.h"
#include "menubase/messagemenu.h"
#include "menubase/questionmenu.h"
#include "menubase/subtitle.h"
#include "menubase/subtitlewithouttext.h"
#include "menubase/verticallayout.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace {

constexpr int PresetMaxAudioGroups = 12;
// Both duplicate limits are compared with ">" before the copy is added: seven audio groups or
// eight groups in all still pass, eight audio groups or nine in all do not. PresetMaxAudioGroups
// is compared with ">=" instead, so the twelfth group is the last.
constexpr int PresetMaxAudioGroupsForDuplicate = 7;
constexpr int PresetMaxGroupsForDuplicate = 8;
// Must stay the product of the two values below, 5 * 2, because addGroupTiles() finds a tile's
// column by dividing its position by the tiles per column.
constexpr int PresetMaxGroupTiles = 10;
constexpr int PresetGroupTilesPerColumn = 5;
constexpr int PresetGroupTileColumns = 2;

const char* const PresetDefaultName = "DEFAULT";

// The resource test that an instrument class must pass in a copy of its group.
struct DuplicateResourceTest
{
    const char* className;
    bool (DspController::*isPossible)(AudioGroup*);
};

// Matched by exact class name. An instrument class that is not listed puts no limit on
// duplicating, so one with a resource test of its own needs a row here.
static const DuplicateResourceTest duplicateResourceTests[] = {
    {"ProgramMeterInstrument", &DspController::isProgramMeterInstrumentPossible},
    {"MulticorrelatorInstrument", &DspController::isMulticorrelatorInstrumentPossible},
    {"LoudnessSumInstrument", &DspController::isLoudnessSumInstrumentPossible},
    {"LraInstrument", &DspController::isLraInstrumentPossible},
    {"LoudnessNumericInstrument", &DspController::isLoudnessNumericInstrumentPossible},
    {"SplSumInstrument", &DspController::isSplSumInstrumentPossible},
    {"DialnormInstrument", &DspController::isDialnormInstrumentPossible},
    {"AesEbuStatusInstrument", &DspController::isAesEbuStatusInstrumentPossible},
    {"MonitoringInstrument", &DspController::isMonitoringInstrumentPossible},
    {"ChartInstrument", &DspController::isChartInstrumentPossible},
    {"MovingCoilInstrument", &DspController::isMovingCoilInstrumentPossible},
};

// Null means that the class has no test, which the caller takes as a pass and not as an error.
const DuplicateResourceTest* findDuplicateResourceTest(const QString& className)
{
    for (const DuplicateResourceTest& test : duplicateResourceTests) {
        if (className == QLatin1String(test.className))
            return &test;
    }
    return nullptr;
}

// Every instrument of the source, in the group's order, passes its test with the trial
// copy, each one's load set up before the next is tested.
bool doInstrumentsFit(AudioGroup* source, AudioGroup* trial)
{
    for (Instrument* instrument : source->getInstrumentList()) {
        if (!instrument)
            continue;
        const DuplicateResourceTest* test = findDuplicateResourceTest(instrument->className());
        // Without a test the instrument's setupDsp() is skipped as well, so it adds no load here
        // for the instruments after it.
        if (!test)
            continue;
        // The first refusal ends the loop; the instruments behind it are neither tested nor set
        // up.
        if (!(g_dspController.*(test->isPossible))(trial))
            return false;
        instrument->setupDsp();
    }
    return true;
}

bool isOutputRoutingOffered()
{
    // A missing global configuration counts as no smart device, so the button is then still
    // offered on this hardware.
    return isOv68() && !(g_globalConfig && g_globalConfig->isSmartDevice());
}

} // namespace

PresetMenu::PresetMenu()
    : knownName(g_configManager.getPresetName())
{
    TRACE_FUNCTION();
    const StringAttribute* presetName = g_configManager.getPresetNameAttribute();
    // The field gets an attribute of its own, with only the name, label and starting text of the
    // preset's. It can therefore hold a refused text while the preset keeps its last allowed name.
    typedName.init(nullptr, presetName->getName(), presetName->getLabel(), knownName);
    typedName.setLabelLookup(Attribute::LabelLookup::AsItIs);
}

PresetMenu::~PresetMenu()
{
    TRACE_FUNCTION();
}

QString PresetMenu::getTitle()
{
    return QCoreApplication::translate("PresetMenu", "Preset");
}

QString PresetMenu::getHelpName()
{
    return QStringLiteral("PresetMenu");
}

void PresetMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // Must run before the name is judged, because it may replace the field's text with a name the
    // preset got elsewhere.
    followPresetName();
    nameValid = isPageValidImpl();
    const QList<InstrumentGroup*> groups = g_configManager.getInstrumentGroups();
    // Remembered before the early return below, so that onGroup() compares with the list this
    // build saw.
    tiledGroups = groups;
    if (!mainContent) {
        finishContent();
        return;
    }
    setMainSubtitle(QCoreApplication::translate("PresetMenu", "Preset attributes"));
    addField(&typedName, Keyboard::TypeFileName);
    new SubtitleWithoutText(mainContent);
    if (isOutputRoutingOffered())
        addButton(mainContent, QCoreApplication::translate("SystemMenu", "Output Routing"),
                  &PresetMenu::onOutputRouting);
    if (groups.isEmpty()) {
        new Label(mainContent,
                  QCoreApplication::translate("PresetMenu", "no group defined, click the 'New' buttons below"),
                  Qt::AlignLeft | Qt::AlignVCenter);
        new ExpandingSpacer(mainContent);
    } else {
        addGroupTiles(groups);
    }
    if (nameValid)
        addToolbar(!groups.isEmpty());
    else
        addInvalidNameWarning();
    finishContent();
}

void PresetMenu::addGroupTiles(const QList<InstrumentGroup*>& groups)
{
    TRACE_FUNCTION();
    new Subtitle(mainContent, QCoreApplication::translate("PresetMenu", "Select Group"));
    auto* row = new Group(mainContent, new HorizontalLayout(0, 0, 0, 0));
    Group* columns[PresetGroupTileColumns];
    for (Group*& column : columns)
        column = new Group(row, new VerticalLayout(0, 0, 0, 0));
    // The cap keeps the column index in range: position 4 gives 4 / 5 = 0, positions 5 to 9 give
    // 1, and a position 10 would give 2, past the end of the array.
    const int count = std::min(int(groups.size()), PresetMaxGroupTiles);
    for (int n = 0; n < count; ++n) {
        InstrumentGroup* group = groups.at(n);
        auto* tile = new GroupImageButton(getQtIdentifierColor(group->getIdentifierColorIndex()), n + 1,
                                          group->getObjectName(), columns[n / PresetGroupTilesPerColumn]);
        // The event carries the position from zero, while the tile shows n + 1: the tile labelled
        // 3 calls onGroup(2).
        tile->addEvent(createIntEvent(&PresetMenu::onGroup, n));
    }
    for (Group* column : columns)
        new ExpandingSpacer(column);
}

void PresetMenu::addToolbar(bool hasGroups)
{
    TRACE_FUNCTION();
    // The answer costs a DSP resource test, so it is asked once here and used again for the
    // Duplicate button.
    const bool audioAllowed = isNewAudioGroupAllowed();
    const bool nonAudioAllowed = isNewNonAudioGroupAllowed();
    if (audioAllowed)
        createLocalToolbarButton(QCoreApplication::translate("PresetMenu", "New\nAudio"), &PresetMenu::onNewAudio,
                                 false);
    if (nonAudioAllowed)
        createLocalToolbarButton(QCoreApplication::translate("PresetMenu", "New\nNon Audio"),
                                 &PresetMenu::onNewNonAudio, false);
    if (!hasGroups)
        return;
    createLocalToolbarButton(QCoreApplication::translate("PresetMenu", "Edit\nGroup"), &PresetMenu::onEdit,
                             groupOperation == GroupOperationEdit);
    // Offered as soon as one kind of group could be added, since the group to copy is not known
    // yet; duplicate() applies the rule for the kind of the pressed group.
    if (audioAllowed || nonAudioAllowed)
        createLocalToolbarButton(QCoreApplication::translate("PresetMenu", "Duplicate\nGroup"),
                                 &PresetMenu::onDuplicate, groupOperation == GroupOperationDuplicate);
    createLocalToolbarButton(QCoreApplication::translate("PresetMenu", "Delete\nGroup"), &PresetMenu::onDelete,
                             groupOperation == GroupOperationDelete);
    createLocalToolbarButton(QCoreApplication::translate("PresetMenu", "View"), &PresetMenu::onView, false);
}

// A red, disabled button that does nothing: while it stands, no group can be changed.
void PresetMenu::addInvalidNameWarning()
{
    TRACE_FUNCTION();
    if (!g_menuFrame)
        return;
    MenuButton* warning = g_menuFrame->createLocalToolbarButton();
    if (!warning)
        return;
    warning->setVisible(true);
    warning->setText(QCoreApplication::translate("PresetMenu", "Invalid or existing preset name!"));
    warning->setBackgroundColor(QColor(255, 0, 0));
    warning->setEnabled(false);
    addLocalToolbarListButton(warning);
}

bool PresetMenu::isPageValidImpl()
{
    TRACE_FUNCTION();
    const QString name = typedName.getValue();
    if (!ConfigManager::isPresetNameAllowed(name))
        return false;
    // Stands before the test for the preset's own file name, so "DEFAULT" is refused even when the
    // preset was loaded under it.
    if (ConfigManager::isSamePresetName(name, QLatin1String(PresetDefaultName)))
        return false;
    // Must come before the loop: the preset's own file can be among the stored names, and the
    // preset would then be refused its own name as a duplicate.
    if (ConfigManager::isSamePresetName(name, g_configManager.getPresetLoadName()))
        return true;
    for (const QString& stored : g_configManager.getPresetNames(true, ForcePresetPathCurrent)) {
        if (ConfigManager::isSamePresetName(name, stored))
            return false;
    }
    // Anything else that stands under the name's file, which a save would not replace.
    return !g_configManager.isOtherPresetsName(name);
}

// The frame asks at every key, before the frame pass saves the preset: a refused name
// is never saved.
bool PresetMenu::isPageValid()
{
    // Called first, as it can change the text that is judged next. True means that the field got a
    // new text from the preset, which the page on screen has to show.
    const bool replaced = followPresetName();
    const bool valid = isPageValidImpl();
    const bool shown = g_menuFrame && g_menuFrame->getActiveMenuScreen() == this;
    // Going from one allowed name to another rebuilds nothing. The first key that makes a name
    // refused rebuilds once to show the warning, and further refused keys leave the page alone
    // until the name is allowed again.
    if (valid != nameValid || (replaced && shown)) {
        nameValid = valid;
        showThis();
    }
    return valid;
}

bool PresetMenu::followPresetName()
{
    const QString presetName = g_configManager.getPresetName();
    // knownName tells which side has moved. If both have, the preset wins: with "A" known, "B" in
    // the preset and "AC" in the field, the field becomes "B" and "AC" is dropped.
    if (presetName != knownName) {
        knownName = presetName;
        typedName.setValue(presetName);
        return true;
    }
    const QString typed = typedName.getValue();
    // A refused text leaves knownName as it was, so it still counts as new at the next call and is
    // judged again, for instance after the preset that held the name is gone.
    if (typed != knownName && isPageValidImpl()) {
        g_configManager.setPresetName(typed);
        knownName = typed;
    }
    return false;
}

// An unchanged preset returns true at once. Otherwise the question goes on top of this page and
// false is returned, leaving the next step to its answer.
bool PresetMenu::onBack()
{
    TRACE_FUNCTION();
    if (!g_configManager.isChanged())
        return true;
    if (g_menuFrame)
        g_menuFrame->showMenuScreenAndAddToHistory(
            new QuestionMenu(std::make_shared<BackQuestionEvent>(),
                             QCoreApplication::translate("PresetMenu", "Save preset?")));
    return false;
}

void PresetMenu::onGroup(int n)
{
    TRACE_FUNCTION();
    setFocus(nullptr);
    const QList<InstrumentGroup*> groups = g_configManager.getInstrumentGroups();
    // A press from tiles of an older list acts on nothing; the tiles are built anew.
    if (groups != tiledGroups || n < 0 || n >= groups.size()) {
        printf("PresetMenu::onGroup: no group %i in the list shown\n", n);
        showThis();
        return;
    }
    InstrumentGroup* group = groups.at(n);
    switch (groupOperation) {
    case GroupOperationEdit:
        if (g_menuFrame)
            g_menuFrame->showMenuScreenAndAddToHistory(group->createMenu());
        return;
    case GroupOperationDelete:
        g_configManager.deleteInstrumentGroup(group);
        // Falling back to Edit makes the next tile press open a group instead of deleting another
        // one. The call also rebuilds the tiles, which still stand for the list before the
        // deletion.
        setGroupOperation(GroupOperationEdit);
        return;
    case GroupOperationDuplicate:
        duplicate(group);
        return;
    default:
        return;
    }
}

// The resource message stays above the page, which keeps the duplicate operation.
void PresetMenu::duplicate(InstrumentGroup* group)
{
    TRACE_FUNCTION();
    // The limits are tested again at the press, because the operation may have been chosen before
    // the preset reached them. A refusal rebuilds the page, so the toolbar follows the present
    // state.
    if (g_configManager.getInstrumentGroups().size() > PresetMaxGroupsForDuplicate) {
        showThis();
        return;
    }
    // Both the type and isAudio() must agree; a group that fails either one is held to the
    // non-audio rule.
    if (auto* audio = dynamic_cast<AudioGroup*>(group); audio && group->isAudio()) {
        if (!isNewAudioGroupAllowed()) {
            showThis();
            return;
        }
        if (!isDuplicatePossible(audio)) {
            if (g_menuFrame)
                g_menuFrame->showMenuScreenAndAddToHistory(new MessageMenu(
                    QCoreApplication::translate("PresetMenu", "Resource limit reached - operation cannot be performed")));
            return;
        }
    } else if (!isNewNonAudioGroupAllowed()) {
        // The pressed group counts too: a non-audio group of this preset is itself the one that
        // the rule allows, so it gets no copy.
        showThis();
        return;
    }
    g_configManager.duplicateInstrumentGroup(group);
    setGroupOperation(GroupOperationEdit);
}

void PresetMenu::onEdit()
{
    TRACE_FUNCTION();
    setGroupOperation(GroupOperationEdit);
}

void PresetMenu::onDuplicate()
{
    TRACE_FUNCTION();
    setGroupOperation(GroupOperationDuplicate);
}

void PresetMenu::onDelete()
{
    TRACE_FUNCTION();
    setGroupOperation(GroupOperationDelete);
}

void PresetMenu::setGroupOperation(int operation)
{
    // Set before the rebuild, which reads it to mark the chosen toolbar button.
    groupOperation = operation;
    showThis();
}

void PresetMenu::onNewAudio()
{
    TRACE_FUNCTION();
    if (!isNewAudioGroupAllowed()) {
        showThis();
        return;
    }
    addGroupAndOpen(new AudioGroup);
}

void PresetMenu::onNewNonAudio()
{
    TRACE_FUNCTION();
    if (!isNewNonAudioGroupAllowed()) {
        showThis();
        return;
    }
    addGroupAndOpen(new NonAudioGroup);
}

void PresetMenu::addGroupAndOpen(InstrumentGroup* group)
{
    TRACE_FUNCTION();
    setFocus(nullptr);
    // The group joins the preset before its page is made. If open() finds no menu frame, it
    // deletes the page only, and the group stays in the preset.
    g_configManager.addInstrumentGroup(group);
    open(group->createMenu());
}

void PresetMenu::onView()
{
    TRACE_FUNCTION();
    // Reset without a rebuild, as another page is about to cover this one.
    groupOperation = GroupOperationEdit;
    open(new ViewMenu);
}

void PresetMenu::onOutputRouting()
{
    TRACE_FUNCTION();
    open(new OutputRoutingMenu);
}

void PresetMenu::open(MenuScreen* page)
{
    TRACE_FUNCTION();
    // The page belongs to this method until the frame takes it, so it is deleted when there is no
    // frame; deleting a null page does nothing.
    if (!page || !g_menuFrame) {
        delete page;
        showThis();
        return;
    }
    g_menuFrame->showMenuScreenAndAddToHistory(page);
}

int getAudioGroupCount()
{
    int count = 0;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (group && group->isAudio())
            ++count;
    }
    return count;
}

// One non-audio group is enough to refuse another, so the preset holds at most one by this rule.
bool isNewNonAudioGroupAllowed()
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (group && !group->isAudio())
            return false;
    }
    return true;
}

bool isNewAudioGroupAllowed()
{
    TRACE_FUNCTION();
    // The plain count comes first and spares the DSP test when the preset is full.
    if (getAudioGroupCount() >= PresetMaxAudioGroups)
        return false;
    g_dspController.createInstrumentsForResourceTest();
    return g_dspController.isAudioGroupPossible(1);
}

bool isDuplicatePossible(AudioGroup* source)
{
    TRACE_FUNCTION();
    // Runs before the first return, so the DSP plan is prepared even when the answer is false.
    g_dspController.createInstrumentsForResourceTest();
    if (!source || source->isTimecode())
        return false;
    // Asks for the source's own width: a group of six channels needs room for six, where a new
    // group is tested with one.
    if (!g_dspController.isAudioGroupPossible(source->getChannelCount())
        || getAudioGroupCount() > PresetMaxAudioGroupsForDuplicate)
        return false;
    // The trial copy never enters the preset and is freed on each return below.
    const std::unique_ptr<InstrumentGroup> copy(source->copy());
    auto* trial = dynamic_cast<AudioGroup*>(copy.get());
    if (!trial)
        return false;
    // The trial starts empty, and the load comes from the source instead: first the group itself,
    // then its instruments one by one in doInstrumentsFit().
    trial->removeAllInstruments();
    g_dspController.setupAudioGroup(source);
    if (source->getInstrumentsCount() == 0)
        return false;
    return doInstrumentsFit(source, trial);
}
