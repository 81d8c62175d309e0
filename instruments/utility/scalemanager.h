#pragma once

#include "utility/scale.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

// The registry of every scale: the definition files of the scale folder and the
// synthetic loudness-range scales. Filled once on the GUI thread at start-up and
// read-only afterwards, so lookups take no lock.
class ScaleManager
{
public:
    ScaleManager();
    ~ScaleManager();
    ScaleManager(const ScaleManager&) = delete;
    ScaleManager& operator=(const ScaleManager&) = delete;

    // Replaces whatever an earlier call registered.
    void loadScales();
    void loadScales(const QString& folder);

    // Unknown names give "Dig60"; null when that is missing too.
    Scale* getScale(const QString& name) const;
    QString nameToLongName(const QString& name) const;
    QStringList getScaleNames(Scale::Domain domain) const;
    QStringList getDigitalScaleNames() const;
    QStringList getAnalogScaleNames() const;
    QStringList getScaleNamesForLoudness(const QString& loudnessName) const;
    QStringList getTruePeakScaleNames(Scale::Domain domain) const;
    // False when the scale cannot be built; nothing is registered then.
    bool addDbLinearScale(const QString& name, int from, int to, int labelStep);

private:
    void clear();
    void add(Scale* scale);

    QMap<QString, Scale*> m_scaleMap;
    std::vector<Scale*> m_scales;
};

extern ScaleManager g_scaleManager;
