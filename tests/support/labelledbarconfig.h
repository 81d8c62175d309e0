#pragma once

#include "instrument/barconfig.h"

#include <QStringList>

// A bar configuration without an audio group whose bars carry the given labels, one
// bar per label, all on. For the tests and the demo pages of the bar editors.
class LabelledBarConfig : public BarConfig
{
public:
    explicit LabelledBarConfig(const QStringList& labels);
    ~LabelledBarConfig() override;

    QStringList getChannelLabels() override;

    // Switches the bars on or off by the pattern: "1" on, anything else off, one
    // character per bar from the first.
    void setBarsEnabled(const QString& pattern);

private:
    QStringList labels;
};
