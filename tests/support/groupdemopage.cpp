/*
 * Extends the base group page with the active instruments and the instrument-list toolbar, and
 * creates instruments through the factory overload that fits the group.
 */
#include "groupdemopage.h"

#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/instrument.h"

GroupDemoPage::GroupDemoPage(InstrumentGroup* group)
    : InstrumentGroupMenu(group)
{
}

GroupDemoPage::~GroupDemoPage() = default;

void GroupDemoPage::show()
{
    InstrumentGroupMenu::show();
    showActiveInstruments();
    addInstrumentsButtons();
    // Comes last, once the base's rows and both additions are in place.
    finishContent();
}

QString GroupDemoPage::getTitle()
{
    return QStringLiteral("Group Demo");
}

QString GroupDemoPage::getHelpName()
{
    return QStringLiteral("GroupDemo");
}

Instrument* GroupDemoPage::createByType(const QString& className)
{
    // The group's kind is known only at run time; a group of neither kind gives null.
    if (auto* audio = dynamic_cast<AudioGroup*>(getGroup()))
        return Instrument::createByType(className, audio);
    if (auto* nonAudio = dynamic_cast<NonAudioGroup*>(getGroup()))
        return Instrument::createByType(className, nonAudio);
    return nullptr;
}
