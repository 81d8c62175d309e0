#include "barconfig.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"

#include <cstdio>

BarConfig::BarConfig(AudioGroup* group)
    : group(group)
{
    TRACE_FUNCTION();
    barAttributes.init(this, QStringLiteral("BarAttribute"));
    operationIndicatorArea.init(this, QStringLiteral("OperationIndicatorArea"), QStringLiteral("Operation Range"), 0,
                                -20, 0, 0, QStringLiteral("dB"));
}

BarConfig::~BarConfig()
{
    TRACE_FUNCTION();
    deleteBarAttributes();
}

QStringList BarConfig::getChannelLabels()
{
    TRACE_FUNCTION();
    if (!group) {
        std::printf("warning: BarConfig::getChannelLabels: no group\n");
        return QStringList();
    }
    return group->getUserChannelLabels();
}

void BarConfig::addBarAttribute(BarAttribute* bar)
{
    TRACE_FUNCTION();
    barAttributes.append(bar);
}

void BarConfig::deleteBarAttributes()
{
    TRACE_FUNCTION();
    barAttributes.deleteList();
}

QString BarConfig::getChannelLabel(int index)
{
    TRACE_FUNCTION();
    const QStringList labels = getChannelLabels();
    if (index < 0 || index >= labels.size()) {
        std::printf("warning: BarConfig::getChannelLabel: index too large: %i\n", index);
        return QString();
    }
    return labels.at(index);
}
