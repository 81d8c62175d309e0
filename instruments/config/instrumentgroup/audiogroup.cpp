#include "config/instrumentgroup/audiogroup.h"

// A group without domain indices measures no channel and so has no labels.
int AudioGroup::getChannelCount() const
{
    return 0;
}

QString AudioGroup::getUserChannelLabel(int channel) const
{
    Q_UNUSED(channel);
    return QString();
}
