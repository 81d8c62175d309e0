/*
 * Makes audio and non-audio instrument groups and, on request, registers them with the
 * configuration. The make functions return an owning pointer; the add functions build on them,
 * give up that ownership and return a plain pointer for further use. Audio groups take their
 * domain and channel mode by name from the global board controller and configuration manager, so
 * both must be filled beforehand.
 */
#include "audiogroupfixture.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/loudnesstype/loudnesstype.h"
#include "hardware/board/boardcontroller.h"

namespace AudioGroupFixture {

namespace {

// The domain before the mode, so that the mode sizes the group for its inputs; the
// standard last, since a new standard empties the group.
void setUp(AudioGroup& group, const QString& modeName, const QString& domainName, const QString& standardName)
{
    if (!domainName.isEmpty())
        group.setDomain(g_boardController.getDomainByName(domainName));
    if (!modeName.isEmpty())
        group.setChannelMode(g_configManager.getChannelModeByName(modeName));
    if (!standardName.isEmpty())
        group.setLoudnessType(LoudnessType::createByName(standardName, &group));
}

} // namespace

std::unique_ptr<AudioGroup> makeGroup(const QString& modeName, bool digital, const QString& standardName)
{
    auto group = std::make_unique<AudioGroup>();
    // A domain name is passed in either case, so a group without a domain can only come from
    // makeListedGroup().
    setUp(*group, modeName, digital ? QStringLiteral("digital") : QStringLiteral("analog"), standardName);
    return group;
}

std::unique_ptr<ListedGroup<AudioGroup>> makeListedGroup(const GroupSetup& setup)
{
    auto group = std::make_unique<ListedGroup<AudioGroup>>(setup.classNames);
    group->setObjectName(setup.objectName);
    setUp(*group, setup.modeName, setup.domainName, setup.standardName);
    // The cast gives null for a missing standard as well as for one of another kind, and
    // testTimeStart is then ignored without notice.
    auto* standard = dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType());
    if (standard && setup.testTimeStart >= 0)
        standard->getTestTimeControlStartAttribute()->setValue(TestTimeControlStart(setup.testTimeStart));
    return group;
}

ListedGroup<AudioGroup>* addListedGroup(const GroupSetup& setup)
{
    // The pointer is released because the configuration takes the group over; callers must not
    // delete it and can use it only while the preset keeps it.
    ListedGroup<AudioGroup>* group = makeListedGroup(setup).release();
    g_configManager.addInstrumentGroup(group);
    return group;
}

std::unique_ptr<ListedGroup<NonAudioGroup>> makeListedNonAudioGroup(const QStringList& classNames,
                                                                    const QString& objectName)
{
    // Only the classes and the name are set here, so no boards or channel modes are looked up.
    auto group = std::make_unique<ListedGroup<NonAudioGroup>>(classNames);
    group->setObjectName(objectName);
    return group;
}

ListedGroup<NonAudioGroup>* addListedNonAudioGroup(const QStringList& classNames, const QString& objectName)
{
    ListedGroup<NonAudioGroup>* group = makeListedNonAudioGroup(classNames, objectName).release();
    g_configManager.addInstrumentGroup(group);
    return group;
}

} // namespace AudioGroupFixture
