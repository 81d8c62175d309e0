#pragma once

// The presets of a configurator benchmark: preset files of a real one's size with
// previews shaped like the meter's screenshots and a logo each, listed by the fake
// plug-in in slot 1.

#include "fakeplugin/fakeinstrumentscontrol.h"
#include "meterpreview.h"

#include "ovconf/helperfunctions.h"
#include "ovconf/pluginslots.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QVariant>

namespace OvConfBench {

inline QImage makeLogo()
{
    QImage logo(120, 60, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setBrush(QColor(200, 30, 30));
    painter.drawEllipse(logo.rect().adjusted(2, 2, -2, -2));
    return logo;
}

// A preset file of the size of a real one: a few audio groups of instruments.
inline QByteArray makePresetFile(int number)
{
    QByteArray text = "<Config>\n  <Info><Name>Studio preset " + QByteArray::number(number) + "</Name></Info>\n"
                      "  <InstrumentGroups>\n";
    for (int instrument = 0; instrument < 60; ++instrument)
        text += "    <PeakMeter><Name>Bar " + QByteArray::number(instrument) + "</Name><X0>1</X0><Y0>2</Y0></PeakMeter>\n";
    return text + "  </InstrumentGroups>\n</Config>\n";
}

// Writes the preset files with their previews and logos and answers their list.
inline bool writePresets(const QString& working, int presetCount, FakeInstrumentsControl& plugin)
{
    QVariantList records;
    const QImage logo = makeLogo();
    for (int number = 0; number < presetCount; ++number) {
        const bool horizontal = number % 2 == 0;
        const QString folder = working + (horizontal ? QStringLiteral("/ov5h/preset") : QStringLiteral("/ov5v/preset"));
        const QString presetFile = folder + QStringLiteral("/P-%1.XML").arg(number + 1, 2, 10, QLatin1Char('0'));
        QFile preset(presetFile);
        if (!QDir().mkpath(folder) || !preset.open(QIODevice::WriteOnly) || preset.write(makePresetFile(number)) < 0
            || !makeMeterPreview(number, horizontal).save(presetFile + QStringLiteral(".png"))
            || !logo.save(GetLogoFileForPreset(presetFile)))
            return false;
        records.append(QVariantMap{{"name", QStringLiteral("Studio preset %1").arg(number + 1)},
                                   {"presetFileName", presetFile},
                                   {"presetPreviewFileName", presetFile + QStringLiteral(".png")},
                                   {"horizontal", horizontal}});
    }
    plugin.setAnswers(QStringLiteral("QueryPresetList"), {QVariantMap{{"records", records}}});
    plugin.setAnswers(QStringLiteral("QueryPresetQuickInfo"),
                      {QVariantMap{{"domainName", "AES 1"}, {"red", 0}, {"green", 120}, {"blue", 255}, {"alpha", 255},
                                   {"loudnessType", "EBU"}, {"loudnessLogo", true}}});
    return true;
}

inline FakeInstrumentsControl* fakeInSlot(int slot)
{
    auto* object = g_pInstruments[slot] ? dynamic_cast<QObject*>(g_pInstruments[slot]) : nullptr;
    return object ? qobject_cast<FakeInstrumentsControl*>(object) : nullptr;
}

} // namespace OvConfBench
