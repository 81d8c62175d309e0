/*
 * Edits an audio group's channel weightings through temporary attributes, one for each channel,
 * and copies them to the standard when the page is left or saved. show fills workingAttributes
 * from the stored list, with the entry at position i standing for channel i; saveWeightings
 * depends on that order when it writes back. An LFE channel gets a choice of fixed levels and the
 * others a number in dB. Until onBack or onSave runs, edits exist only in the working attributes.
 */
#include "loudnesschannelweightingsmenu.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/enumattribute.h"
#include "datamodel/floatlistattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/programmeterdefines.h"

#include <QCoreApplication>

#include <limits>

namespace {

constexpr int ChannelsPerRow = 3;
constexpr float WeightStepDb = 0.5f;
// The range offered for channels other than LFE, which uses the fixed levels below instead.
constexpr float MinWeightDb = -6.0f;
constexpr float MaxWeightDb = 6.0f;
constexpr float LfeLevel0Db = 0.0f;
constexpr float LfeLevel10Db = 10.0f;

using LfeChoice = EnumAttribute<LFEWeightingLevel>;
using WeightNumber = NumericAttribute<float>;

bool isLfeChannel(const QString& label)
{
    return label == QLatin1String("LFE");
}

LFEWeightingLevel lfeLevelOf(float weightDb)
{
    // Exact comparison of floats works here because lfeWeightOf stores these very constants. Any
    // other weight, such as 3.0 or minus infinity, is shown as off.
    if (weightDb == LfeLevel0Db)
        return LFEWeightingLevel0;
    if (weightDb == LfeLevel10Db)
        return LFEWeightingLevel10;
    return LFEWeightingLevelOff;
}

float lfeWeightOf(LFEWeightingLevel level)
{
    if (level == LFEWeightingLevel0)
        return LfeLevel0Db;
    if (level == LFEWeightingLevel10)
        return LfeLevel10Db;
    // Off is stored as minus infinity, which lfeLevelOf turns back into off.
    return LoudnessBaseMenu::MinusInfinity;
}

} // namespace

LoudnessChannelWeightingsMenu::LoudnessChannelWeightingsMenu(AudioGroup* group)
    : LoudnessBaseMenu(group)
{
    TRACE_FUNCTION();
}

LoudnessChannelWeightingsMenu::~LoudnessChannelWeightingsMenu()
{
    TRACE_FUNCTION();
    deleteAttributes();
}

void LoudnessChannelWeightingsMenu::deleteAttributes()
{
    TRACE_FUNCTION();
    workingAttributes.clear();
}

// A channel the stored list does not reach shows its standard weighting.
void LoudnessChannelWeightingsMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    LoudnessType* standard = getLoudnessType();
    if (!standard || !mainContent) {
        // Without a standard the page stays empty but is still finished.
        finishContent();
        return;
    }
    const FloatListAttribute* weights = standard->getChannelWeightings();
    const QList<float> standardWeights = standard->getStandardChannelWeightings();
    const int count = getAudioGroup()->getChannelCount();
    const bool custom = standard->isCustom();
    // Clearing first keeps the positions right when the page is built again; otherwise the new
    // attributes would be appended behind the old ones and no longer match their channels.
    deleteAttributes();
    for (int i = 0; i < count; ++i) {
        // Starts a row before channels 0, 3, 6 and so on.
        if (i % ChannelsPerRow == 0)
            newRow();
        // A channel beyond the end of the standard list falls back to 0 dB.
        const float standardDb = standardWeights.value(i, 0.0f);
        Attribute* attribute = createWorkingAttribute(getAudioGroup()->getLogicalChannelLabel(i),
                                                      weights->value(i, standardDb), standardDb);
        MenuButton* button = nullptr;
        // createWorkingAttribute makes only these two types, so what is not an LFE choice can be
        // cast to a number without a check. A third type would need a branch here and in
        // saveWeightings.
        if (auto* lfe = dynamic_cast<LfeChoice*>(attribute))
            button = addCompactFieldRow(lfe);
        else
            button = addCompactFieldRow(static_cast<WeightNumber*>(attribute), WeightStepDb, true);
        // Only a custom standard can be edited; for the others the fields just show the
        // weightings.
        if (button && !custom)
            button->setEnabled(false);
    }
    // Fills up the last row: five channels get one blank cell, six get none.
    for (int cells = count; cells % ChannelsPerRow != 0; ++cells)
        addEmptyCompactFieldRow();
    finishContent();
}

Attribute* LoudnessChannelWeightingsMenu::createWorkingAttribute(const QString& label, float weightDb,
                                                                 float standardDb)
{
    if (isLfeChannel(label)) {
        auto lfe = std::make_unique<LfeChoice>();
        lfe->init(nullptr, QString(), label, g_lfeWeightingLevels, lfeLevelOf(weightDb));
        // The label is the channel's name as supplied by the group.
        lfe->setLabelLookup(Attribute::LabelLookup::AsItIs);
        workingAttributes.push_back(std::move(lfe));
    } else {
        auto number = std::make_unique<WeightNumber>();
        number->init(nullptr, QString(), label, weightDb, MinWeightDb, MaxWeightDb, standardDb,
                     QStringLiteral("dB"));
        number->setLabelLookup(Attribute::LabelLookup::AsItIs);
        workingAttributes.push_back(std::move(number));
    }
    // workingAttributes owns the object. The returned pointer is valid until deleteAttributes
    // runs, at the next show or when the page is destroyed.
    return workingAttributes.back().get();
}

QString LoudnessChannelWeightingsMenu::getTitle()
{
    return QCoreApplication::translate("LoudnessChannelWeightingsMenu", "Loudness Channel Weighting");
}

QString LoudnessChannelWeightingsMenu::getHelpName()
{
    return QStringLiteral("LoudnessChannelWeightingsMenu");
}

bool LoudnessChannelWeightingsMenu::onBack()
{
    TRACE_FUNCTION();
    // The weightings must be stored before the base class handles the command, since up to now
    // they exist only in this page.
    saveWeightings();
    return MenuScreen::onBack();
}

bool LoudnessChannelWeightingsMenu::onSave()
{
    TRACE_FUNCTION();
    saveWeightings();
    return MenuScreen::onSave();
}

// A list longer than the group's channels keeps its extra values.
void LoudnessChannelWeightingsMenu::saveWeightings()
{
    TRACE_FUNCTION();
    LoudnessType* standard = getLoudnessType();
    if (!standard)
        return;
    FloatListAttribute* weights = standard->getChannelWeightings();
    const QList<float> standardWeights = standard->getStandardChannelWeightings();
    const int count = getAudioGroup()->getChannelCount();
    // A short list is first extended to the channel count with standard values. With two stored
    // values and six channels, the positions 2 to 5 are appended, each using the size before the
    // append as its index.
    while (weights->size() < count)
        weights->append(standardWeights.value(weights->size(), 0.0f));
    // Bounded by both lists: without working attributes nothing is overwritten, and no write goes
    // past the end of the stored list.
    for (size_t i = 0; i < workingAttributes.size() && qsizetype(i) < weights->size(); ++i) {
        Attribute* attribute = workingAttributes[i].get();
        if (auto* lfe = dynamic_cast<LfeChoice*>(attribute))
            (*weights)[qsizetype(i)] = lfeWeightOf(lfe->getValue());
        else
            (*weights)[qsizetype(i)] = static_cast<WeightNumber*>(attribute)->getValue();
    }
}
