/*
 * Condenses a preset's XML tree into a small record for display, by building its instrument groups
 * one at a time and reading them back. Groups that are not audio groups or hold no instruments are
 * passed over. The first remaining one supplies colour and domain, and those with loudness
 * instruments are compared by standard. Two flags carry the state from group to group: one tells
 * that a used group has been seen, the other that standards disagreed.
 */
#include "client/presetquickinfo.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "hardware/domain/domain.h"
#include "hardware/systemfunctions.h"
#include "instrument/loudnessinstrument.h"
#include "utility/fastxml.h"

#include <QColor>

#include <memory>

namespace {

bool hasLoudnessInstrument(const AudioGroup& group)
{
    for (Instrument* instrument : group.getInstrumentList()) {
        if (dynamic_cast<LoudnessInstrument*>(instrument))
            return true;
    }
    return false;
}

void takeColourAndDomain(const AudioGroup& group, NSInstruments::TPresetQuickInfo* info)
{
    const QColor colour = group.getIdentifierColor();
    info->red = colour.red();
    info->green = colour.green();
    info->blue = colour.blue();
    info->alpha = colour.alpha();
    // A group without a domain leaves the caller's domain name in place.
    if (const Domain* domain = group.getDomain())
        info->domainName = domain->getLabel();
}

// The standard of one used group with loudness instruments, against what the groups
// before it recorded; false once two of them disagree.
bool takeLoudnessType(LoudnessType* standard, bool found, NSInstruments::TPresetQuickInfo* info)
{
    const QString label = standard->getLabel();
    if (found && label != info->loudnessType) {
        // Clears what earlier groups recorded. The caller then stops asking, so with the standards
        // A, B, A the third group cannot bring A back.
        info->loudnessLogo = false;
        info->loudnessType.clear();
        return false;
    }
    info->loudnessType = label;
    // A custom standard leaves the logo flag as it is.
    if (!standard->isCustom())
        info->loudnessLogo = true;
    return true;
}

} // namespace

bool extractQuickInfo(const XmlNode* root, NSInstruments::TPresetQuickInfo* info)
{
    TRACE_FUNCTION();
    if (!root || !info)
        return false;
    if (const XmlNode* presetInfo = xmlGetNode(root, QStringLiteral("Info")))
        info->horizontal = isHorizontalScreen(xmlGetInt(presetInfo, QStringLiteral("ScreenRotate")));

    const XmlNode* groups = xmlGetNode(root, QStringLiteral("InstrumentGroups"));
    bool found = false;
    bool conflict = false;
    // Without an "InstrumentGroups" node the loop does not run and the result is false.
    for (int i = 0; groups && i < groups->getChildCount(); ++i) {
        const XmlNode* element = groups->getChild(i);
        if (element->isText())
            continue;
        // One group at a time, so that a large preset never holds all of them.
        const std::unique_ptr<InstrumentGroup> group(InstrumentGroup::createByType(element->nameOrText()));
        if (!group)
            continue;
        group->load(element);
        const auto* audioGroup = dynamic_cast<AudioGroup*>(group.get());
        if (!audioGroup || audioGroup->getInstrumentsCount() == 0)
            continue;
        if (!found)
            takeColourAndDomain(*audioGroup, info);
        LoudnessType* standard = audioGroup->getLoudnessType();
        if (!conflict && standard && hasLoudnessInstrument(*audioGroup))
            conflict = !takeLoudnessType(standard, found, info);
        // Set last, because the steps above need to know whether an earlier group was used.
        found = true;
    }
    return found;
}
