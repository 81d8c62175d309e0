/*
 * Keeps a fixed label list and creates one bar attribute per label, so both have the same length.
 */
#include "labelledbarconfig.h"

LabelledBarConfig::LabelledBarConfig(const QStringList& labels)
    : BarConfig(nullptr)
    , labels(labels)
{
    for (int i = 0; i < labels.size(); ++i)
        addBarAttribute(new BarAttribute);
}

LabelledBarConfig::~LabelledBarConfig() = default;

QStringList LabelledBarConfig::getChannelLabels()
{
    return labels;
}

void LabelledBarConfig::setBarsEnabled(const QString& pattern)
{
    const QList<BarAttribute*> bars = getBarAttributes();
    // Stops at the shorter of the two: "10" on three bars leaves the third as it was.
    for (int i = 0; i < bars.size() && i < pattern.size(); ++i)
        bars.at(i)->setBargraphEnabled(pattern.at(i) == QLatin1Char('1'));
}
