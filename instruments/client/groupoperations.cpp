// The group operations of the plug-in interface: the group and loudness-standard lists,
// adding, removing and re-standardising audio groups, and the domain rule.
#include "client/groupoperations.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "client/instrumentsclient.h"
#include "client/presetlocker.h"
#include "config/channelmode/channelmode.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "menu/presetmenu.h"

#include <QColor>
#include <QDebug>

#include <memory>

namespace {

// The domain kind's bit; 0 for a domain of no kind.
int domainKind(const Domain* domain)
{
    if (!domain)
        return 0;
    // By object name: the labels are translated.
    const QString name = domain->getObjectName();
    if (name == QLatin1String("analog"))
        return 1;
    // The comparison takes the whole name, so "digital SPDIF" and "digital" stay apart whichever
    // is tested first. At most one bit is returned, which lets isDomainAllowedOnOV5 compare kinds
    // with a plain equality.
    if (name == QLatin1String("digital SPDIF"))
        return 2;
    if (name == QLatin1String("digital"))
        return 4;
    return 0;
}

AudioGroup* asAudioGroup(InstrumentGroup* group)
{
    return group && group->isAudio() ? dynamic_cast<AudioGroup*>(group) : nullptr;
}

// False for null, so lastUsedAudioGroup can pass the result of asAudioGroup straight in.
bool isUsed(const InstrumentGroup* group)
{
    return group && group->getInstrumentsCount() >= 1;
}

// The kind that the first used audio group of a kind fixes; 0 while none does.
int fixedDomainKind()
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        AudioGroup* audioGroup = asAudioGroup(group);
        if (!audioGroup || !isUsed(audioGroup))
            continue;
        // A used group whose domain has no kind does not end the search: used groups of kinds 0, 4
        // and 1, in that order, give 4.
        if (const int kind = domainKind(audioGroup->getDomain()))
            return kind;
    }
    return 0;
}

InstrumentGroup* groupNamed(const QString& name)
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (group && group->getObjectName() == name)
            return group;
    }
    return nullptr;
}

// The last audio group in preset order that holds instruments; null when none does.
AudioGroup* lastUsedAudioGroup()
{
    AudioGroup* found = nullptr;
    // There is no early exit, so each later hit overwrites the earlier one. With groups used,
    // empty, used, empty the third is returned.
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        AudioGroup* audioGroup = asAudioGroup(group);
        if (isUsed(audioGroup))
            found = audioGroup;
    }
    return found;
}

// AddNewAudioGroup calls this only when no audio group holds instruments. fixedDomainKind is then
// 0, so the check lets each domain pass and the board's first non-null one is taken; null when the
// board lists none.
Domain* firstAllowedDomain()
{
    for (Domain* domain : g_boardController.getDomains()) {
        if (domain && isDomainAllowedOnOV5(domain))
            return domain;
    }
    return nullptr;
}

// The first stereo mode the group offers, else its first; null when it offers none.
ChannelMode* preferredChannelMode(AudioGroup* group)
{
    const QList<ChannelMode*> modes = group->getPossibleChannelModes();
    for (ChannelMode* mode : modes) {
        if (mode && mode->isStereo())
            return mode;
    }
    return modes.isEmpty() ? nullptr : modes.first();
}

void fillGroupRecord(InstrumentGroup* group, NSInstruments::GroupListItem& record)
{
    record.name = group->getObjectName();
    const QColor colour = group->getIdentifierColor();
    record.red = colour.red();
    record.green = colour.green();
    record.blue = colour.blue();
    record.alpha = colour.alpha();
    record.domainNotAllowed = false;
    AudioGroup* audioGroup = asAudioGroup(group);
    // A group that is not audio has no domain to refuse and no standard, and is not reported as
    // empty even when it holds no instruments.
    if (!audioGroup) {
        record.loudnessType.clear();
        record.empty = false;
        return;
    }
    // The group is measured against the kind that the first used group of a kind fixes, itself
    // included: if that one is digital (4), an analog group (1) is flagged, while the digital one
    // compares equal to itself.
    record.domainNotAllowed = !isDomainAllowedOnOV5(audioGroup->getDomain());
    if (LoudnessType* standard = audioGroup->getLoudnessType()) {
        record.loudnessType = standard->getLabel();
        record.empty = !isUsed(audioGroup);
    }
}

// The configurator names a standard by the label its loudness list shows; a standard's
// own name is taken too, and an empty one stands for the first configured standard.
QString standardObjectName(const QString& nameOrLabel)
{
    const QList<LoudnessType*> prototypes = g_configManager.getLoudnessTypes();
    if (nameOrLabel.isEmpty())
        return !prototypes.isEmpty() && prototypes.first() ? prototypes.first()->getObjectName() : QString();
    for (LoudnessType* prototype : prototypes) {
        if (prototype && prototype->getLabel() == nameOrLabel)
            return prototype->getObjectName();
    }
    // No label matched, so the text is taken to be an object name already and goes to createByName
    // unchanged.
    return nameOrLabel;
}

} // namespace

bool isDomainAllowedOnOV5(Domain* domain)
{
    TRACE_FUNCTION();
    const int mask = fixedDomainKind();
    if (!domain)
        return true;
    const int kind = domainKind(domain);
    // Kinds clash only when both are non-zero and differ: fixed 4 accepts 4 and 0 but refuses 1,
    // and fixed 0 accepts every kind.
    return kind == 0 || mask == 0 || mask == kind;
}

// The result tells whether the preset has an audio group, not whether the call worked: for a
// preset without one the array and count are still filled, and the array must still be released
// with FreeGroupList. Null arguments return false with nothing written.
bool CInstrumentsClient::QueryGroupList(NSInstruments::GroupListItem** array, int* count)
{
    TRACE_FUNCTION();
    if (!array || !count)
        return false;
    const QList<InstrumentGroup*> groups = g_configManager.getInstrumentGroups();
    *count = int(groups.size());
    *array = new NSInstruments::GroupListItem[size_t(groups.size())];
    bool audioGroupFound = false;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        // A null group leaves its record as constructed, so record i still belongs to group i.
        if (!groups[i])
            continue;
        fillGroupRecord(groups[i], (*array)[i]);
        audioGroupFound = audioGroupFound || asAudioGroup(groups[i]);
    }
    return audioGroupFound;
}

bool CInstrumentsClient::QueryLoudnessList(NSInstruments::LoudnessListItem** array, int* count)
{
    TRACE_FUNCTION();
    if (!array || !count)
        return false;
    const QList<LoudnessType*> prototypes = g_configManager.getLoudnessTypes();
    *count = int(prototypes.size());
    *array = new NSInstruments::LoudnessListItem[size_t(prototypes.size())];
    for (qsizetype i = 0; i < prototypes.size(); ++i) {
        if (prototypes[i])
            (*array)[i].name = prototypes[i]->getLabel();
    }
    return false;
}

bool CInstrumentsClient::isNewAudiogroupAllowed()
{
    const PresetLocker locker;
    // This is the free function, with a capital G in Group, so the method does not call itself.
    // AddNewAudioGroup uses it too, under a locker of its own.
    return isNewAudioGroupAllowed();
}

QString CInstrumentsClient::AddNewAudioGroup(const QString& loudnessType, const QString&)
{
    TRACE_FUNCTION();
    const PresetLocker locker;
    if (!isNewAudioGroupAllowed()) {
        qDebug() << "New Audio Group is not allowed. CInstrumentsClient::AddNewAudioGroup()";
        return QString();
    }
    auto* group = new AudioGroup();
    // The group is registered before it is set up, so the failure path below has to take it out
    // again through the configuration manager.
    g_configManager.addInstrumentGroup(group);
    AudioGroup* model = lastUsedAudioGroup();
    group->setDomain(model ? model->getDomain() : firstAllowedDomain());
    ChannelMode* mode = preferredChannelMode(group);
    if (!mode) {
        // Without a channel mode the group could not measure anything.
        g_configManager.deleteInstrumentGroup(group);
        qDebug() << "New Audio Group is not allowed. CInstrumentsClient::AddNewAudioGroup()";
        return QString();
    }
    // The mode first: setting it lays the channels out afresh.
    group->setChannelMode(mode);
    if (model) {
        // Only channels that both groups have are copied: with 2 channels in the model and 6 in
        // the new group, channels 0 and 1 are set and 2 to 5 stay as the mode laid them out.
        for (int channel = 0; channel < group->getChannelCount() && channel < model->getChannelCount(); ++channel)
            group->setDomainIndex(channel, model->getDomainIndex(channel));
    }
    group->setLoudnessType(LoudnessType::createByName(standardObjectName(loudnessType), group));
    OvLibMode::emitUpdate();
    return group->getObjectName();
}

bool CInstrumentsClient::RemoveAudioGroup(QString groupName)
{
    TRACE_FUNCTION();
    const PresetLocker locker;
    InstrumentGroup* group = groupNamed(groupName);
    if (!group)
        return false;
    // Read before the instruments are removed; afterwards the group would count as unused and the
    // screen rebuild below would be skipped.
    const bool hadInstruments = isUsed(group);
    group->removeAllInstruments();
    g_configManager.deleteInstrumentGroup(group);
    OvLibMode::emitUpdate();
    // The other view reloads; this one's views must not outlive their instruments.
    if (hadInstruments && g_mainWidget)
        rebuildScreenKeepingMenu();
    return true;
}

bool CInstrumentsClient::SetLoudnessType(const QString& groupName, const QString& loudnessLabel)
{
    TRACE_FUNCTION();
    const PresetLocker locker;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        AudioGroup* audioGroup = asAudioGroup(group);
        // Only an audio group without instruments can change its standard; one in use is passed
        // over, and unless another group matches the call ends in false.
        if (!audioGroup || audioGroup->getObjectName() != groupName || isUsed(audioGroup))
            continue;
        for (LoudnessType* prototype : g_configManager.getLoudnessTypes()) {
            if (!prototype || prototype->getLabel() != loudnessLabel)
                continue;
            // A null from createByName does not end the search: the next prototype with the same
            // label is tried, then the next group of that name.
            if (LoudnessType* standard = LoudnessType::createByName(prototype->getObjectName(), audioGroup)) {
                audioGroup->setLoudnessType(standard);
                OvLibMode::emitUpdate();
                return true;
            }
        }
    }
    return false;
}
