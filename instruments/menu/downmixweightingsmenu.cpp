/*
 * Edits a group's downmix weightings through temporary number fields, one for each channel.
 * Building the page copies the stored values into the fields, and Back or Save copies them into
 * the group's list before the base class handles the button. Fields and list values are matched by
 * position alone, so both must stay in channel order.
 */
#include "downmixweightingsmenu.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "datamodel/floatlistattribute.h"
#include "datamodel/numericattribute.h"

#include <QCoreApplication>

namespace {

constexpr int DownmixChannelsPerRow = 3;
constexpr float DownmixWeightStepDb = 0.5f;
constexpr float DownmixMinWeightDb = -12.0f;
constexpr float DownmixMaxWeightDb = 6.0f;

using WeightNumber = NumericAttribute<float>;

} // namespace

DownmixWeightingsMenu::DownmixWeightingsMenu(AudioGroup* group)
    : LoudnessBaseMenu(group)
{
    TRACE_FUNCTION();
}

DownmixWeightingsMenu::~DownmixWeightingsMenu()
{
    TRACE_FUNCTION();
    deleteAttributes();
}

void DownmixWeightingsMenu::deleteAttributes()
{
    TRACE_FUNCTION();
    fieldAttributes.clear();
}

// A channel the stored list does not reach shows its standard weighting.
void DownmixWeightingsMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    if (!getLoudnessType() || !mainContent) {
        finishContent();
        return;
    }
    AudioGroup* group = getAudioGroup();
    const QList<float> weights = group->getDownmixWeightings();
    const QList<float> standardWeights = group->getStandardDownmixWeightings();
    const int count = group->getChannelCount();
    // The fields of an earlier build must go first: appended behind them, the new ones would no
    // longer sit at their channel's index, which saveWeightings() relies on.
    deleteAttributes();
    for (int i = 0; i < count; ++i) {
        // Starts a row at channels 0, 3, 6 and so on.
        if (i % DownmixChannelsPerRow == 0)
            newRow();
        const float standardDb = standardWeights.value(i, 0.0f);
        auto field = std::make_unique<WeightNumber>();
        field->init(nullptr, QString(), group->getLogicalChannelLabel(i), weights.value(i, standardDb), DownmixMinWeightDb,
                    DownmixMaxWeightDb, standardDb, QStringLiteral("dB"));
        field->setLabelLookup(Attribute::LabelLookup::AsItIs);
        field->setOffAllowed(true);
        addCompactFieldRow(field.get(), DownmixWeightStepDb, true);
        fieldAttributes.push_back(std::move(field));
    }
    // Fills the last row up to three cells: five channels get one empty cell, six get none.
    for (int cells = count; cells % DownmixChannelsPerRow != 0; ++cells)
        addEmptyCompactFieldRow();
    finishContent();
}

QString DownmixWeightingsMenu::getTitle()
{
    return QCoreApplication::translate("DownmixWeightingsMenu", "Downmix Weighting");
}

QString DownmixWeightingsMenu::getHelpName()
{
    return QStringLiteral("DownmixWeightingsMenu");
}

bool DownmixWeightingsMenu::onBack()
{
    TRACE_FUNCTION();
    saveWeightings();
    return MenuScreen::onBack();
}

bool DownmixWeightingsMenu::onSave()
{
    TRACE_FUNCTION();
    saveWeightings();
    return MenuScreen::onSave();
}

// A list longer than the group's channels keeps its extra values.
void DownmixWeightingsMenu::saveWeightings()
{
    TRACE_FUNCTION();
    // No fields means that no build has made any, so the stored list is left as it is, not even
    // filled up.
    if (!getLoudnessType() || fieldAttributes.empty())
        return;
    AudioGroup* group = getAudioGroup();
    FloatListAttribute* weights = group->getDownmixWeightingsAttribute();
    const QList<float> standardWeights = group->getStandardDownmixWeightings();
    const int count = group->getChannelCount();
    // The size before each append is the index of the missing channel: a list of four values in a
    // group of six gets the standard values of channels 4 and 5.
    while (weights->size() < count)
        weights->append(standardWeights.value(weights->size(), 0.0f));
    // Stops at the shorter of the two, as the group may have a different channel count than when
    // the fields were made.
    for (size_t i = 0; i < fieldAttributes.size() && qsizetype(i) < weights->size(); ++i) {
        if (auto* field = dynamic_cast<WeightNumber*>(fieldAttributes[i].get()))
            (*weights)[qsizetype(i)] = field->getValue();
    }
}
