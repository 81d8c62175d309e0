#pragma once

#include "menupagefixture.h"
#include "menutestharness.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/subtitle.h"
#include "utility/fastxml.h"

#include <QStringList>

// What the tests of an audio group's loudness pages share: the groups of the fixture
// presets by name, showing a page, and the saved settings of a group.
namespace LoudnessPageTest {

using Harness = TestSupport::MenuTestHarness;

// The audio group of the loaded preset with that name; null when there is none.
inline AudioGroup* groupNamed(const QString& name)
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        auto* audio = dynamic_cast<AudioGroup*>(group);
        if (audio && audio->getObjectName() == name)
            return audio;
    }
    return nullptr;
}

// A group loaded with a standard name that no standard has; it holds the SPL standard.
inline void loadUnknownStandard(AudioGroup& group)
{
    const std::unique_ptr<XmlNode> root =
        TestSupport::parse(QStringLiteral("<AudioGroup><LoudnessType><Name>LOUD2000</Name></LoudnessType></AudioGroup>"));
    const XmlNode* element = xmlGetNode(root.get(), QStringLiteral("AudioGroup"));
    group.load(element ? element : root.get());
}

// The audio group of the loaded preset with that name; "UNKNOWN" is the spare group
// loaded with an unknown standard name.
inline AudioGroup* groupNamed(const QString& name, AudioGroup& spare)
{
    if (name != QLatin1String("UNKNOWN"))
        return groupNamed(name);
    loadUnknownStandard(spare);
    return &spare;
}

// Shows the page as the first of the history and runs the frames of its build.
inline void showPage(Harness& menu, MenuScreen* page)
{
    menu.frame()->init();
    menu.frame()->showMenuWithMenuLock(page, false);
    menu.step(3);
}

// Taps the control with that caption and runs the frames its events take.
inline bool tapped(Harness& menu, const QString& caption)
{
    if (!menu.tap(caption))
        return false;
    menu.step(3);
    return true;
}

inline QString lines(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The text of a setting of the named group in the preset text: "Key" of the group
// itself, "LoudnessType/Key" of its standard. A null string when missing.
inline QString savedSetting(const QString& preset, const QString& groupName, const QString& path)
{
    const std::unique_ptr<XmlNode> root = TestSupport::parse(preset);
    const XmlNode* groups = xmlGetNode(root.get(), QStringLiteral("InstrumentGroups"));
    if (!groups)
        groups = xmlGetNode(root.get(), QStringLiteral("Config/InstrumentGroups"));
    for (int i = 0; groups && i < groups->getChildCount(); ++i) {
        const XmlNode* group = groups->getChild(i);
        if (xmlGetText(group, QStringLiteral("ObjectName")) != groupName)
            continue;
        const XmlNode* node = xmlGetNode(group, path);
        return node ? xmlGetText(node) : QString();
    }
    return QString();
}

// The detail area as text, one entry each: "# text" for a subtitle, and for a row of
// buttons their captions separated by " | ", a selected one in brackets.
inline QStringList detailRows(Widget* widget)
{
    QStringList rows;
    QStringList buttons;
    for (int i = 0; widget && i < widget->getChildCount(); ++i) {
        Widget* child = widget->getChild(i);
        if (auto* button = dynamic_cast<MenuButton*>(child)) {
            buttons << (button->isSelected() ? QLatin1Char('[') + button->getText() + QLatin1Char(']')
                                             : button->getText());
        } else if (auto* subtitle = dynamic_cast<Subtitle*>(child)) {
            rows << QStringLiteral("# ") + subtitle->getText();
        } else {
            rows << detailRows(child);
        }
    }
    if (!buttons.isEmpty())
        rows.prepend(buttons.join(QStringLiteral(" | ")));
    return rows;
}

} // namespace LoudnessPageTest
