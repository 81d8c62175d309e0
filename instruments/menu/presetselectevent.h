#pragma once

#include "menubase/event.h"

#include <QString>

// Loads the chosen preset with a new configuration id and closes the menu; posted by
// the preset list in load mode, so that its notice is on screen meanwhile.
class PresetSelectEvent : public Event
{
public:
    explicit PresetSelectEvent(const QString& name);
    ~PresetSelectEvent() override;

    void process() override;

private:
    QString name;
};
