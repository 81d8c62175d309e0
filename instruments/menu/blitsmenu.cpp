/*
 * Builds a settings page whose fields are bound to the instrument's attributes, and manages the
 * intro files its generators can play. The constructor takes one snapshot of the stick's names and
 * one of the intro folder's; show() feeds the folder's names to the choice fields, and the toolbar
 * actions turn either list into buttons. A button carries its position in its list, so
 * pendingIntroAction and the list must be settled before the buttons are built. A load updates the
 * folder's list itself, while a delete passes that list on to a question event.
 */
#include "menu/blitsmenu.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/introfolder.h"
#include "datamodel/boolattribute.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/blitsinstrument.h"
#include "menu/deleteintroquestionevent.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/labeledbutton.h"
#include "menubase/menuframe.h"
#include "menubase/questionmenu.h"
#include "menubase/subtitle.h"
#include "menubase/verticallayout.h"
#include "utility/atomicfilewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QStringList IntroNameFilter = {QStringLiteral("*.wav")};
constexpr int SurroundModeType = 5;


// The whole file, or nothing when it cannot be read or has grown past an intro's size
// since it was listed.
bool readIntro(const QString& path, QByteArray* bytes)
{
    // One byte more than the limit is asked for, which tells a file of exactly 96054 bytes
    // (accepted) from a larger one (96055 bytes read, refused) and also bounds the memory used.
    // Since read() returns an empty array on failure too, the error state is checked as well. A
    // file that really is empty passes.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.read(BlitsMenu::MaxIntroBytes + 1);
    return file.error() == QFile::NoError && bytes->size() <= BlitsMenu::MaxIntroBytes;
}

bool copyIntro(const QString& source, const QString& target)
{
    // The tests run left to right: an empty target ends the copy before the source is opened, and
    // the target is not touched until the whole source has been read and accepted. A failed read
    // therefore leaves an existing intro as it was.
    QByteArray bytes;
    return !target.isEmpty() && readIntro(source, &bytes) && writeFileAtomically(target, bytes);
}

} // namespace

BlitsMenu::BlitsMenu(BlitsInstrument* instrument)
    : InstrumentMenu(instrument)
    , blits(instrument)
{
    TRACE_FUNCTION();
    // Both lists are taken here and not in show(), so showing the page again does not look at the
    // stick or the folder a second time.
    usbIntros = readUsbIntros();
    printf("found %i intros on USB stick\n", int(usbIntros.size()));
    internalIntros = readInternalIntros();
    printf("found %i intros in configfs\n", int(internalIntros.size()));
    fflush(stdout);
}

BlitsMenu::~BlitsMenu()
{
    TRACE_FUNCTION();
}

QStringList BlitsMenu::readUsbIntros()
{
    QStringList names;
    const QString usb = getUsbStickMountPath();
    // Needed because QDir takes an empty path as the current directory; without a stick the page
    // would offer whatever "*.wav" files lie there.
    if (usb.isEmpty())
        return names;
    // A file at the limit is still listed, one byte more is not. The name check matters because
    // the bare name is later joined to the intro folder's path to form the copy's target.
    for (const QFileInfo& file : QDir(usb).entryInfoList(IntroNameFilter, QDir::Files)) {
        if (file.size() <= MaxIntroBytes && IntroFolder::isPlainFileName(file.fileName()))
            names.append(file.fileName());
    }
    return names;
}

QStringList BlitsMenu::readInternalIntros()
{
    const QString root = IntroFolder::path();
    if (root.isEmpty())
        return QStringList();
    // AllEntries lets a directory through as well if its name ends in ".wav", so this list is
    // wider than the one for the stick, which takes files only.
    return QDir(root).entryList(IntroNameFilter, QDir::AllEntries | QDir::NoDotAndDotDot);
}

void BlitsMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // Each section below creates its widgets under mainContent, so nothing can be added without
    // it.
    if (!mainContent)
        return;
    addAnalyzerSection();
    addBlitsGeneratorSection();
    addStereoGeneratorSection();
    createLocalToolbarButton(QCoreApplication::translate("BlitsMenu", "Load Intro"), &BlitsMenu::onUpload, false);
    createLocalToolbarButton(QCoreApplication::translate("BlitsMenu", "Delete Intro"), &BlitsMenu::onDelete, false);
    finishContent();
}

// The analyser works on a digital 5.1 group only; elsewhere it and both panels of the
// view are switched off.
void BlitsMenu::addAnalyzerSection()
{
    // The group and its channel mode can both be null; the chained tests stop at the first one
    // that fails, before it is dereferenced.
    AudioGroup* group = blits->getAudioGroup();
    const bool surround = group && group->isDigital() && group->getChannelMode()
                          && group->getChannelMode()->getChannelModeType() == SurroundModeType;
    if (!surround) {
        // These calls change the instrument and not just the page: showing it for an unsuitable
        // group switches the three attributes off, and they are not switched on again here when a
        // suitable group returns.
        blits->getBlitsAnalyzerEnabledAttribute()->setValue(false);
        blits->getOverviewEnabledAttribute()->setValue(false);
        blits->getDetailedEnabledAttribute()->setValue(false);
        return;
    }
    new Subtitle(mainContent, QCoreApplication::translate("BlitsMenu", "BLITS Analyzer"));
    newRow();
    addCompactFieldRow(blits->getBlitsAnalyzerEnabledAttribute(), BoolAttribute::onText(), BoolAttribute::offText());
    addCompactFieldRow(blits->getOverviewEnabledAttribute(), BoolAttribute::onText(), BoolAttribute::offText());
    addCompactFieldRow(blits->getDetailedEnabledAttribute(), BoolAttribute::onText(), BoolAttribute::offText());
    newRow();
    addCompactFieldRow(blits->getLevelToleranceAttribute(), 0.1f, true);
    addCompactFieldRow(blits->getDelayToleranceAttribute(), 0.001f, true);
    addEmptyCompactFieldRow();
}

void BlitsMenu::addBlitsGeneratorSection()
{
    new Subtitle(mainContent, QCoreApplication::translate("BlitsMenu", "BLITS Generator"));
    newRow();
    addCompactFieldRow(blits->getBlitsGeneratorModeAttribute(), std::vector<BlitsMode>{BlitsRepeat, Off}, false);
    addIntroFields(blits->getBlitsIntroEnabledAttribute(), blits->getActiveBlitsIntroAttribute());
    addLevelOffsetRow(blits->getBlitsLevelOffsetAttribute());
}

void BlitsMenu::addStereoGeneratorSection()
{
    new Subtitle(mainContent, QCoreApplication::translate("BlitsMenu", "Stereo Ident Generator"));
    newRow();
    addCompactFieldRow(blits->getStereoGeneratorModeAttribute(),
                       std::vector<BlitsMode>{StereoEbuRepeat, GlitsRepeat, Off}, false);
    addIntroFields(blits->getStereoIntroEnabledAttribute(), blits->getActiveStereoIntroAttribute());
    addLevelOffsetRow(blits->getStereoLevelOffsetAttribute());
}

// Fills the second and third cell of the row that the caller began with its mode field. The empty
// cell stands in for the switch so that the file choice stays in the third column even when there
// is nothing to choose from.
void BlitsMenu::addIntroFields(BoolAttribute* enabled, StringAttribute* name)
{
    if (internalIntros.isEmpty()) {
        enabled->setValue(false);
        addEmptyCompactFieldRow();
    } else {
        addCompactFieldRow(enabled, BoolAttribute::onText(), BoolAttribute::offText());
    }
    addCompactFieldRow(name, internalIntros, true);
}

// One field and two empty cells make up the full row of three.
void BlitsMenu::addLevelOffsetRow(NumericAttribute<int>* offset)
{
    newRow();
    addCompactFieldRow(offset, false);
    addEmptyCompactFieldRow();
    addEmptyCompactFieldRow();
}

QString BlitsMenu::getTitle()
{
    return QStringLiteral("BLITS");
}

QString BlitsMenu::getHelpName()
{
    return QStringLiteral("BLITS");
}

void BlitsMenu::onUpload()
{
    TRACE_FUNCTION();
    printf("onUpload\n");
    fflush(stdout);
    // Must be set before the list is built, because showAvailableIntros() reads it to decide which
    // handler the buttons get.
    pendingIntroAction = IntroActionLoad;
    showAvailableIntros(IntroLocationUsb);
}

void BlitsMenu::onDelete()
{
    TRACE_FUNCTION();
    setFocus(nullptr);
    pendingIntroAction = IntroActionDelete;
    showAvailableIntros(IntroLocationInternal);
}

void BlitsMenu::showAvailableIntros(IntroLocation location)
{
    TRACE_FUNCTION();
    printf("showAvailableIntros %d\n", int(location));
    fflush(stdout);
    // The detail pane exists only once the page's content has been built; without it there is
    // nowhere to put the list.
    Widget* detail = getDetailContent();
    if (!detail) {
        printf("WARNING: DETAILCONTENT IS NULL!\n");
        fflush(stdout);
        return;
    }
    // Clears the list left by an earlier toolbar press; otherwise the stick's and the folder's
    // names would pile up in the same pane.
    detail->removeAllChildren();
    detail->setLayout(new HorizontalLayout(0, 0, 0, 0));
    const QStringList& names = location == IntroLocationUsb ? usbIntros : internalIntros;
    auto* list = new Group(detail, new VerticalLayout(0, 0, 0, 0));
    for (int i = 0; i < names.size(); ++i) {
        // The button keeps the position i and not the name, so the list must not change while its
        // buttons are in use. With IntroActionNone a button is created without a handler.
        auto* button = new LabeledButton(QString(), names.at(i), list);
        if (pendingIntroAction == IntroActionLoad)
            button->addEvent(createIntEvent(&BlitsMenu::onUploadIntro, i));
        else if (pendingIntroAction == IntroActionDelete)
            button->addEvent(createIntEvent(&BlitsMenu::onDeleteIntro, i));
    }
    detail->doLayout();
    detail->repaint();
}

// A failed copy keeps the old file, the list and the active intros.
void BlitsMenu::onUploadIntro(int index)
{
    TRACE_FUNCTION();
    if (index < 0 || index >= usbIntros.size())
        return;
    const QString name = usbIntros.at(index);
    // The mount path is asked for again, while the name dates from when the page was made. If the
    // stick has been pulled or the file removed since, the read fails and the copy is reported as
    // failed.
    const QString source = QDir(getUsbStickMountPath()).filePath(name);
    const QString target = IntroFolder::filePath(name);
    if (copyIntro(source, target)) {
        // Loading over an intro that is already there would list it twice, hence the last step.
        // From a.wav and c.wav, loading b.wav gives a, b, c; loading c.wav again leaves the list
        // unchanged.
        internalIntros.append(name);
        internalIntros.sort();
        internalIntros.removeDuplicates();
        // With no BLITS intro chosen, the loaded file is set for both generators. As long as a
        // name is set, further loads leave both choices alone.
        if (blits->getActiveBlitsIntroAttribute()->getValue().isEmpty()) {
            blits->getActiveBlitsIntroAttribute()->setValue(name);
            blits->getActiveStereoIntroAttribute()->setValue(name);
        }
    } else {
        printf("COULD NOT COPY intro from %s to %s\n", QFile::encodeName(source).constData(),
               QFile::encodeName(target).constData());
        fflush(stdout);
    }
    // From here on success and failure take the same path: the toolbar button is released and the
    // pending action is cleared before the page is shown again.
    if (g_menuFrame)
        g_menuFrame->deselectAllLocalToolbarButtons();
    pendingIntroAction = IntroActionNone;
    showThis();
}

void BlitsMenu::onDeleteIntro(int index)
{
    TRACE_FUNCTION();
    if (!g_menuFrame)
        return;
    // The event receives the address of this page's list, so the page has to outlive the question.
    auto question = std::make_shared<DeleteIntroQuestionEvent>(&internalIntros, blits, index);
    g_menuFrame->showMenuScreenAndAddToHistory(
        new QuestionMenu(question, QCoreApplication::translate("BlitsMenu", "Delete intro?")));
}
