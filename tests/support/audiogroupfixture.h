#pragma once

#include "listedgroup.h"

#include <QString>
#include <QStringList>

#include <memory>

class AudioGroup;
class NonAudioGroup;

namespace AudioGroupFixture {

// A group of the channel mode on the "analog" (2 inputs) or "digital" (6 inputs)
// domain with a new standard of that name; an empty name leaves it without one. The
// prototypes and boards must exist.
std::unique_ptr<AudioGroup> makeGroup(const QString& modeName, bool digital, const QString& standardName);

// What a listed audio group is made of, given in this order with the later parts
// left out where the defaults serve. Each empty name leaves the group without that
// part; testTimeStart (a TestTimeControlStart) sets the start mode of a loudness
// standard, -1 keeps the standard's own.
struct GroupSetup
{
    GroupSetup(const QStringList& classNames = {}, const QString& modeName = QStringLiteral("stereo"),
               const QString& domainName = QStringLiteral("digital"),
               const QString& standardName = QStringLiteral("EBU"), int testTimeStart = -1,
               const QString& objectName = QString())
        : classNames(classNames)
        , modeName(modeName)
        , domainName(domainName)
        , standardName(standardName)
        , testTimeStart(testTimeStart)
        , objectName(objectName)
    {
    }

    QStringList classNames;
    QString modeName;
    QString domainName;
    QString standardName;
    int testTimeStart;
    QString objectName;
};

// An audio group that keeps instruments of the listed classes, those the factory does
// not create among them, made with their constructors and added by the test.
std::unique_ptr<ListedGroup<AudioGroup>> makeListedGroup(const GroupSetup& setup);
// The same group added to the current preset, which owns it from then on; the screen
// rebuild and the preset manager's questions see it.
ListedGroup<AudioGroup>* addListedGroup(const GroupSetup& setup);

// A non-audio group that keeps instruments of the listed classes, likewise.
std::unique_ptr<ListedGroup<NonAudioGroup>> makeListedNonAudioGroup(const QStringList& classNames,
                                                                    const QString& objectName = QString());
ListedGroup<NonAudioGroup>* addListedNonAudioGroup(const QStringList& classNames,
                                                   const QString& objectName = QString());

} // namespace AudioGroupFixture
