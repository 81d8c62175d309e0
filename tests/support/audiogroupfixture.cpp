#include "audiogroupfixture.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "hardware/board/boardcontroller.h"

namespace AudioGroupFixture {

std::unique_ptr<AudioGroup> makeGroup(const QString& modeName, bool digital, const QString& standardName)
{
    auto group = std::make_unique<AudioGroup>();
    group->setDomain(g_boardController.getDomainByName(digital ? QStringLiteral("digital") : QStringLiteral("analog")));
    group->setChannelMode(g_configManager.getChannelModeByName(modeName));
    if (!standardName.isEmpty())
        group->setLoudnessType(LoudnessType::createByName(standardName, group.get()));
    return group;
}

} // namespace AudioGroupFixture
