#pragma once

#include "datamodel/data.h"
#include "datamodel/datalistattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/barattribute.h"

#include <QList>
#include <QString>
#include <QStringList>

class AudioGroup;

// The settings a set of level bars shares: one BarAttribute per channel bar, owned by
// the configuration, the channel labels of the bars and the operation range. The bar
// list stays empty until bars are added.
class BarConfig : public Data
{
public:
    // The group is not owned and may be null.
    explicit BarConfig(AudioGroup* group);
    ~BarConfig() override;

    // One label per bar: the group's user channel labels; empty, with a warning,
    // without a group.
    virtual QStringList getChannelLabels();

    AudioGroup* getAudioGroup() const { return group; }
    // A copy of the list; the bars stay the configuration's.
    QList<BarAttribute*> getBarAttributes() const { return barAttributes; }
    // Takes ownership.
    void addBarAttribute(BarAttribute* bar);
    void deleteBarAttributes();
    // Empty, with a warning, for an index outside the label list.
    QString getChannelLabel(int index);

    NumericAttribute<int>* getOperationIndicatorAreaAttribute() { return &operationIndicatorArea; }

private:
    AudioGroup* group;
    DataListAttribute<BarAttribute> barAttributes;
    // dB below the bar reference.
    NumericAttribute<int> operationIndicatorArea;
};
