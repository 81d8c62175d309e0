/*
 * Moves settings between GlobalConfig attributes and the key-value boot environment. loadFromFlash
 * and checkVersionValidity call envInit before their first envGet, and each batch of envSet calls
 * ends with one envSave. The screen resolution is one attribute but two keys, so reading and
 * writing it take their own path, while other flagged attributes are stored as text under their
 * names.
 */
#include "config/globalconfig.h"

#include "application/debug.h"
#include "hardware/bootenvironment.h"
#include "hardware/systemfunctions.h"

#include <QByteArray>

#include <climits>
#include <cstdio>

namespace {

// Leading decimal digits after an optional sign; text without digits reads 0.
int leadingEnvironmentInt(const char* text)
{
    const char* p = text;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // The check after each digit keeps value at INT_MAX or less before the next
        // multiplication, so the long long cannot overflow: "99999999999" stops at its tenth digit
        // and returns INT_MAX.
        value = value * 10 + (*p - '0');
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return int(negative ? -value : value);
}

} // namespace

// "X" and "Y" hold the screen size; a missing key reads as the small screen's.
ScreenResolution GlobalConfig::readScreenResolutionFromEnvironment()
{
    TRACE_FUNCTION();
    const char* x = envGet("X");
    const char* y = envGet("Y");
    const int width = leadingEnvironmentInt(x ? x : "480");
    const int height = leadingEnvironmentInt(y ? y : "272");
    return width == 800 && height == 480 ? ScreenResolution7 : ScreenResolution9;
}

void GlobalConfig::saveToFlash()
{
    TRACE_FUNCTION();
    if (!isChanged())
        return;
    for (Attribute* attribute : getAttributes()) {
        if (!attribute->isUbootEnvironment())
            continue;
        // Written as the pair of pixel numbers that readScreenResolutionFromEnvironment compares,
        // 800 by 480 or 1024 by 600, and not under the attribute's own name.
        if (attribute == &m_screenResolution) {
            const bool small = m_screenResolution.getValue() == ScreenResolution7;
            envSet("X", small ? "800" : "1024");
            envSet("Y", small ? "480" : "600");
            continue;
        }
        envSet(attribute->getName().toUtf8().constData(), attribute->getAsString().toUtf8().constData());
    }
    envSave();
}

void GlobalConfig::loadFromFlash()
{
    TRACE_FUNCTION();
    envInit();
    m_screenResolution.setValue(readScreenResolutionFromEnvironment());
}

void GlobalConfig::checkVersionValidity()
{
    TRACE_FUNCTION();
    const QByteArray version = getVersion().toUtf8();
    if (envInit() != 0)
        return;
    const char* stored = envGet("FirmwareVersion");
    // An equal version leaves without envSave, so the environment is written only when the key is
    // absent or differs.
    if (stored && version == stored)
        return;
    envSet("FirmwareVersion", version.constData());
    envSave();
}

// Positions match only when both objects were initialised the same way; a
// position whose keys differ is skipped rather than given another setting's text.
void GlobalConfig::copyUbootAttributes()
{
    TRACE_FUNCTION();
    if (!g_globalConfig || g_globalConfig == this)
        return;
    const QList<Attribute*> mine = getAttributes();
    const QList<Attribute*> theirs = g_globalConfig->getAttributes();
    // The shorter list bounds the loop, so at(i) stays in range for both.
    const qsizetype count = qMin(mine.size(), theirs.size());
    for (qsizetype i = 0; i < count; ++i) {
        if (!mine.at(i)->isUbootEnvironment())
            continue;
        if (mine.at(i)->getName() != theirs.at(i)->getName()) {
            printf("copyUbootAttributes: %s does not match %s\n", qPrintable(mine.at(i)->getName()),
                   qPrintable(theirs.at(i)->getName()));
            continue;
        }
        mine.at(i)->initByString(theirs.at(i)->getAsString());
    }
}
