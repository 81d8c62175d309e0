#pragma once

#include "menutestharness.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "menubase/menubutton.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What the tests of the instrument settings pages share: reading the shown page's
// cells and choices, and finding an instrument of the loaded preset.
namespace InstrumentPageTest {

using Harness = TestSupport::MenuTestHarness;

// The page text with every cell reduced to its label: "Scale = Digital -60 dBFS" reads
// "Scale", a selected "[Scale = ...]" as well.
inline QString cellLabels(const QString& pageText)
{
    QStringList lines = pageText.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QStringList cells = line.split(QStringLiteral(" | "));
        for (QString& cell : cells) {
            cell.remove(QRegularExpression(QStringLiteral("^\\[|\\]$")));
            cell.remove(QRegularExpression(QStringLiteral(" = .*$")));
        }
        line = cells.join(QStringLiteral(" | "));
    }
    return lines.join(QLatin1Char('\n'));
}

// The caption of the shown page's field with that label, "Scale\nDigital -60 dBFS" and
// so on, from the page text; the label alone when the page has no such field.
inline QString fieldCaption(const QString& label)
{
    const QRegularExpression cell(QStringLiteral("(?:^|\\| |\\[)%1 = ([^|\\]\n]*?)(?:\\]| \\||$)")
                                      .arg(QRegularExpression::escape(label)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = cell.match(Harness::pageText());
    if (!match.hasMatch())
        return label;
    return label + QLatin1Char('\n') + match.captured(1).remove(QStringLiteral(" (disabled)"));
}

// The captions of the menu buttons under the widget, in painting order.
inline QStringList buttonTexts(Widget* widget)
{
    QStringList texts;
    if (auto* button = dynamic_cast<MenuButton*>(widget))
        texts << button->getText();
    for (int i = 0; widget && i < widget->getChildCount(); ++i)
        texts << buttonTexts(widget->getChild(i));
    return texts;
}

// The instrument of that class in the loaded preset's group of that name; null when
// either is missing.
template <typename T>
T* instrumentOf(const QString& groupName, const QString& className)
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (group->getObjectName() == groupName)
            return dynamic_cast<T*>(group->getInstrumentByClassName(className));
    }
    return nullptr;
}

} // namespace InstrumentPageTest
