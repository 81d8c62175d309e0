#pragma once

#include <QByteArray>
#include <QString>

// What a save needs of the working folder before it replaces a saved configuration:
// the configuration's settings, both orientations' preset folders, and every preset in
// them whole. Something outside the configurator (a cache cleaner, a sync tool) can
// remove or damage the folder while it runs. GUI thread only.
class WorkingCopy
{
public:
    // Empty when the folder may be saved; otherwise what is missing or damaged there,
    // naming the file or folder, for the log and the operator.
    static QString damage(const QString& folder);
    // True for a preset as the meter writes it: one top element "Config", every element
    // closed in order, and nothing but white space around it. Comments, processing
    // instructions and declarations may stand anywhere, as a hand edit leaves them.
    static bool isCompletePreset(const QByteArray& text);
};
