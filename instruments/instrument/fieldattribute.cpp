/*
 * Ties a display field's saved on/off switch to its owner and lets a forced flag override that
 * switch when visibility is asked for.
 */
#include "instrument/fieldattribute.h"

#include "application/debug.h"

FieldAttribute::FieldAttribute(Data* owner, const QString& name, const QString& label, bool enabled)
    : label(label)
{
    TRACE_FUNCTION();
    enabledAttribute.init(owner, name + QStringLiteral(" Field enabled"),
                          QT_TRANSLATE_NOOP("Settings", "Field Enabled"), enabled);
}

FieldAttribute::~FieldAttribute()
{
    TRACE_FUNCTION();
}

bool FieldAttribute::isVisible()
{
    TRACE_FUNCTION();
    return forcedVisible || isEnabled();
}
