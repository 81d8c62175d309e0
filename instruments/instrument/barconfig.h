#pragma once

#include "datamodel/data.h"
#include "datamodel/datalistattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "instrument/barattribute.h"
#include "instrument/programmeterdefines.h"
#include "utility/scale.h"

#include <QList>
#include <QString>
#include <QStringList>

class AudioGroup;

// What a set of level bars shares: the bars' own settings, the meter scale with its
// headroom, the ballistics choices, the operation range, the NHK reference, a scale
// marker and the grid and scale colours, for the channels of one audio group. Held
// by its instrument through a setting and saved inside the instrument's element; it
// owns its bars. GUI thread only.
class BarConfig : public Data
{
public:
    // The group is not owned and may be null; no bars until configByGroup or load.
    explicit BarConfig(AudioGroup* group);
    ~BarConfig() override;

    // The settings as saved; a scale marker that is not a finite level loads as off.
    void load(const XmlNode* node) override;

    // One new bar per channel of the group, in channel order.
    virtual void configByGroup(AudioGroup* group);
    // One label per bar: the group's user channel labels.
    virtual QStringList getChannelLabels();

    AudioGroup* getAudioGroup() const { return audioGroup; }

    // The configuration keeps ownership of the bars it hands out.
    QList<BarAttribute*> getBarAttributes() const { return barAttributes; }
    // Takes ownership.
    void addBarAttribute(BarAttribute* bar);
    void deleteBarAttributes();
    int getEnabledBarAttributesCount() const;

    // An empty text and a warning line for an index outside getChannelLabels().
    QString getChannelLabel(int index);
    // The group's answer; without a group a warning line and true.
    bool isDigital() const;

    QString getScaleName() const { return scale.getValue(); }
    // Also sets the headroom's value and default: -10 dB for the British scales,
    // -9 dB for any other.
    void setScaleName(const QString& name);
    int getHeadroom() const { return headroom.getValue(); }
    int getNhkReference() const { return nhkReference.getValue(); }
    PeakholdFallbackTime getPeakholdFallbackTime() const { return peakholdFallbackTime.getValue(); }
    IntegrationTime getIntegrationTime() const { return integrationTime.getValue(); }
    void setIntegrationTime(IntegrationTime value) { integrationTime.setValue(value); }
    PeakholdIntegrationTime getPeakholdIntegrationTime() const { return peakholdIntegrationTime.getValue(); }
    DcFilter getDcFilter() const { return dcFilter.getValue(); }
    // dB below the bar reference.
    int getOperationIndicatorArea() const { return operationIndicatorArea.getValue(); }
    void setOperationIndicatorArea(int valueDb) { operationIndicatorArea.setValue(valueDb); }
    // Minus infinity when no marker is drawn.
    float getScalemarker() const { return scalemarker.getValue(); }
    bool isScalemarkerEnabled() const;

    NumericAttribute<int>* getHeadroomAttribute() { return &headroom; }
    NumericAttribute<int>* getOperationIndicatorAreaAttribute() { return &operationIndicatorArea; }
    EnumAttribute<PeakholdFallbackTime>* getPeakholdFallbackTimeAttribute() { return &peakholdFallbackTime; }
    EnumAttribute<IntegrationTime>* getIntegrationTimeAttribute() { return &integrationTime; }
    NumericAttribute<int>* getNhkReferenceAttribute() { return &nhkReference; }
    StringAttribute* getScaleNameAttribute() { return &scale; }
    EnumAttribute<DcFilter>* getDcFilterAttribute() { return &dcFilter; }
    NumericAttribute<float>* getScalemarkerAttribute() { return &scalemarker; }

protected:
    // The normal colour of loudness bars.
    static constexpr int LoudnessNormalColorIndex = 31;

    void setPeakholdIntegrationTime(PeakholdIntegrationTime value) { peakholdIntegrationTime.setValue(value); }
    // Sets every bar's normal colour index: its value, its default, or both.
    void setNormalColorIndexOfBars(int index, bool values, bool defaults);
    // The bar labels of the group's loudness standard; without a group or standard an
    // empty list and a warning line naming the class.
    QStringList getLoudnessTypeChannelLabels(const char* className) const;

private:
    AudioGroup* audioGroup;
    DataListAttribute<BarAttribute> barAttributes;
    InstrumentColorAttribute gridColorIndex;
    InstrumentColorAttribute scaleColorIndex;
    EnumAttribute<PeakholdFallbackTime> peakholdFallbackTime;
    NumericAttribute<int> operationIndicatorArea;
    EnumAttribute<IntegrationTime> integrationTime;
    EnumAttribute<PeakholdIntegrationTime> peakholdIntegrationTime;
    EnumAttribute<DcFilter> dcFilter;
    StringAttribute scale;
    NumericAttribute<int> headroom;
    NumericAttribute<int> nhkReference;
    NumericAttribute<float> scalemarker;
};
