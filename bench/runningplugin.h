/*
 * Builds preset markup from nested pieces and runs the meter client on it. Instrument markup goes
 * into audioGroupElement, its groups into presetOfGroups, and that text into RunningPlugin, which
 * writes it to disk before the client loads. The current folder belongs to the whole process, so
 * overlapping instances would disturb each other.
 */
#pragma once

#include "benchhost.h"

#include "client/instrumentsclient.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

// A horizontal preset of the groups on a two-channel digital domain.
inline QByteArray presetOfGroups(const QByteArray& groups)
{
    return "<Config><Info><ConfigVersion>1</ConfigVersion><ScreenRotate>0</ScreenRotate>"
           "<Domains><digital><InputChannelCount>2</InputChannelCount></digital></Domains></Info>"
           "<InstrumentGroups>" +
           groups + "</InstrumentGroups></Config>\n";
}

// A stereo audio group "G<index>" on the digital domain.
inline QByteArray audioGroupElement(int index, const QByteArray& standard, const QByteArray& instruments)
{
    // The colour index wraps at ten while the name does not: index 12 gives colour 2 and "G12".
    // The arguments are inserted unescaped, so they must already be valid markup.
    return "<AudioGroup><IdentifierColorIndex>" + QByteArray::number(index % 10) +
           "</IdentifierColorIndex><LoudnessType><Name>" + standard + "</Name></LoudnessType><ObjectName>G" +
           QByteArray::number(index) + "</ObjectName><Instruments>" + instruments +
           "</Instruments><ChannelMode>stereo</ChannelMode><Domain>digital</Domain></AudioGroup>";
}

inline void reportPeakMemory(benchmark::State& state)
{
    // ru_maxrss is the high-water mark of the whole process, in KiB on Linux. It never falls, so a
    // benchmark also reports the peak of those run before it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRssKiB"] = double(usage.ru_maxrss);
}

// The meter application of the raster view on a host, in a working folder whose
// configuration root holds the preset text as "P-01".
struct RunningPlugin
{
    explicit RunningPlugin(const QByteArray& preset)
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir().mkpath(dir.path() + QStringLiteral("/fs/work"));
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path() + QStringLiteral("/fs/work"));
        host.configRoot = dir.path() + QStringLiteral("/configuration");
        const QString folder = host.configRoot + QStringLiteral("/ov5h/preset/");
        QDir().mkpath(folder);
        presetFile = folder + QStringLiteral("P-01.XML");
        QFile file(presetFile);
        file.open(QIODevice::WriteOnly);
        file.write(preset);
        file.close();
        QFile settings(host.configRoot + QStringLiteral("/global.xml"));
        settings.open(QIODevice::WriteOnly);
        settings.write("<GlobalConfig><rotation>0</rotation></GlobalConfig>\n");
        settings.close();
        host.widgets[0].resize(480, 272);
        host.widgets[0].show();
        // Comes last, when both files are closed and so flushed, and the widget has its size.
        client.LoadInstruments(&host, 0);
    }
    ~RunningPlugin() { QDir::setCurrent(previous); }

    // Members are destroyed in reverse order: the client goes while its host still exists, and the
    // folder is removed after both.
    QTemporaryDir dir;
    QString previous;
    QString presetFile;
    BenchHostSide::BenchHost host;
    CInstrumentsClient client;
};
