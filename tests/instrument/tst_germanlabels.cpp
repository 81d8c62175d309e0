#include "germanmisses.h"
#include "programmetertest.h"
#include "testregistry.h"

#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "application/instruments.h"
#include "instrument/barconfig.h"
#include "instrument/instrument.h"
#include "instrument/loudnessinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/radarinstrument.h"
#include "instrument/splsuminstrument.h"
#include "instrument/timecodereaderinstrument.h"
#include "menubase/action.h"
#include "menubase/button.h"
#include "menubase/controlbar.h"
#include "menutestharness.h"
#include "view/widget.h"

#include <QSet>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <memory>

namespace GermanLabelsTest {

using TestSupport::GermanMisses;

// Every label and shown value of the settings.
void showSettings(Data* data)
{
    for (Attribute* attribute : data->getAttributes()) {
        attribute->getLabel();
        attribute->getDisplayValue();
    }
}

// Every instrument of each channel mode and loudness standard, handed to the visitor
// after its group's and standard's settings were shown.
void forEveryInstrument(const std::function<void(Instrument*)>& visit)
{
    const QStringList instruments{"ProgramMeterInstrument", "MulticorrelatorInstrument", "LoudnessSumInstrument",
                                  "LraInstrument",          "LoudnessNumericInstrument", "SplSumInstrument",
                                  "DialnormInstrument",     "MonitoringInstrument",      "MovingCoilInstrument",
                                  "ChartInstrument"};
    for (const QString mode : {"stereo", "5.1"}) {
        for (const QString standard :
             {"EBU", "ATSC", "SPL", "CALM", "ARIB", "AGCOM", "OP-59", "CINEMA", "ITU_BS_1771"}) {
            const std::unique_ptr<AudioGroup> group = ProgramMeterTest::makeGroup(mode, true, standard);
            showSettings(group.get());
            if (group->getLoudnessType())
                showSettings(group->getLoudnessType());
            for (const QString& className : instruments) {
                const std::unique_ptr<Instrument> instrument(Instrument::createByType(className, group.get()));
                QVERIFY2(instrument, qPrintable(className));
                visit(instrument.get());
            }
            // The radar, which the factory does not make, in both of its modes.
            for (const RadarInstrumentMode mode : {RadarInstrumentModeRadar, RadarInstrumentModeStatistics}) {
                RadarInstrument radar(group.get());
                radar.setInstrumentMode(mode);
                visit(&radar);
            }
        }
    }
}

// Peak hold falling back wherever the instrument keeps one, so that it offers its reset.
void switchPeakholdOn(Instrument* instrument)
{
    std::vector<BarConfig*> configs;
    if (auto* loudness = dynamic_cast<LoudnessInstrument*>(instrument))
        configs.push_back(loudness->getBarConfig());
    if (auto* meter = dynamic_cast<ProgramMeterInstrument*>(instrument)) {
        configs.push_back(meter->getPpmBarConfig());
        configs.push_back(meter->getLoudnessBarConfig());
    }
    if (auto* spl = dynamic_cast<SplSumInstrument*>(instrument))
        configs.push_back(spl->getBarConfig());
    for (BarConfig* config : configs) {
        if (config)
            config->getPeakholdFallbackTimeAttribute()->setValue(PeakholdFallbackTime1);
    }
}

// The labels of the buttons that instruments and the main control bar show, with the
// German catalogue installed, in and out of demo mode: the labels of more than one line.
QStringList multiLineButtonLabels()
{
    QTranslator german;
    if (!german.load(TestSupport::buildPath("Resources/vantrelfs/language/de/instruments.qm")))
        return {};
    QCoreApplication::installTranslator(&german);
    QSet<QString> labels;
    const auto collect = [&labels](const std::shared_ptr<Action>& action) {
        if (action->getLabel().contains(QLatin1Char('\n')))
            labels.insert(action->getLabel());
    };
    forEveryInstrument([&](Instrument* instrument) {
        for (const bool peakhold : {false, true}) {
            if (peakhold)
                switchPeakholdOn(instrument);
            for (const std::shared_ptr<Action>& action : instrument->getAllActions())
                collect(action);
            for (const std::shared_ptr<Action>& action : instrument->getCurrentControlbarActions())
                collect(action);
        }
    });
    BoolAttribute* demo = g_globalConfig->getDemoAttribute();
    const bool wasDemo = demo->isValue();
    for (const bool demoMode : {false, true}) {
        demo->setValue(demoMode);
        Controlbar mainBar(0, 0, 400, 60, nullptr);
        mainBar.addMainActions();
        for (const std::shared_ptr<Action>& action : mainBar.getActions())
            collect(action);
    }
    demo->setValue(wasDemo);
    QCoreApplication::removeTranslator(&german);
    QStringList sorted(labels.begin(), labels.end());
    sorted.sort();
    return sorted;
}

class TestGermanLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ProgramMeterTest::prepare(); }
    void cleanupTestCase() { ProgramMeterTest::finish(); }
    void everyShownLabelIsTranslated();
    void multiLineButtonLabelsFitTheirButtons_data();
    void multiLineButtonLabelsFitTheirButtons();
};

// The global settings and, for each channel mode and loudness standard, the group's,
// the standard's and every instrument's settings, action buttons and control-bar
// labels, then the timecode reader's settings, all shown while the German catalogue is installed: none is missing from it.
void TestGermanLabels::everyShownLabelIsTranslated()
{
    GermanMisses recorder;
    QVERIFY(recorder.load());
    QVERIFY(QCoreApplication::installTranslator(&recorder));
    showSettings(g_globalConfig);
    forEveryInstrument([](Instrument* instrument) {
        showSettings(instrument);
        for (const std::shared_ptr<Action>& action : instrument->getAllActions()) {
            action->getLabel();
            showSettings(action.get());
        }
        for (const std::shared_ptr<Action>& action : instrument->getCurrentControlbarActions())
            action->getLabel();
        if (auto* radar = dynamic_cast<RadarInstrument*>(instrument)) {
            for (int descriptor = RadarDescriptorProgramLoudness; descriptor <= RadarDescriptorSlidingLoudness;
                 ++descriptor)
                radar->getCompactDescriptorLabel(RadarDescriptor(descriptor));
        }
    });
    TimecodeReaderInstrument reader;
    showSettings(&reader);
    QCoreApplication::removeTranslator(&recorder);
    QStringList misses(recorder.misses.begin(), recorder.misses.end());
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QLatin1Char('\n'))));
}

void TestGermanLabels::multiLineButtonLabelsFitTheirButtons_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("landscape") << int(TestSupport::MenuTestHarness::Landscape);
    QTest::newRow("portrait") << int(TestSupport::MenuTestHarness::Portrait);
}

// Each German label of more than one line, drawn with the menu theme's font on the
// narrowest button of a full control bar (six slots, the landscape screen's half-width
// bar): every line stays inside the button's border.
void TestGermanLabels::multiLineButtonLabelsFitTheirButtons()
{
    QFETCH(int, orientation);
    const QStringList labels = multiLineButtonLabels();
    QVERIFY(labels.contains(QStringLiteral("Hilfe\nDemo")));
    TestSupport::MenuTestHarness menu{TestSupport::MenuTestHarness::Orientation(orientation)};
    const bool portrait = orientation == TestSupport::MenuTestHarness::Portrait;
    const int barWidth = portrait ? menu.width() : menu.width() / 2 + 1;
    const int barHeight = g_controlbarHeight;
    g_mainWidget = new Widget(0, 0, menu.width(), menu.height(), nullptr);
    auto* bar = new Controlbar(0, menu.height() - barHeight, barWidth, barHeight, g_mainWidget);
    bar->update();
    int narrowest = barWidth;
    for (int i = 0; i < bar->getChildCount(); ++i)
        narrowest = std::min(narrowest, bar->getChild(i)->getWidth());
    const int buttonHeight = bar->getChild(0)->getHeight();

    // The buttons in rows above the bar, to be looked at.
    const int perRow = barWidth / (narrowest + 4);
    QStringList overflowing;
    for (int i = 0; i < int(labels.size()); ++i) {
        auto* button = new Button(4 + (i % perRow) * (narrowest + 4), 4 + (i / perRow) * (buttonHeight + 4),
                                  narrowest, buttonHeight, labels.at(i), g_mainWidget);
        button->init();
        // One pixel of border on either side.
        if (button->getMaxTextWidth() > narrowest - 2)
            overflowing.append(QStringLiteral("%1: %2 of %3")
                                   .arg(labels.at(i), QString::number(button->getMaxTextWidth()),
                                        QString::number(narrowest)));
    }
    menu.instruments()->showNewMenu(false);
    menu.setControlbars(bar, nullptr);
    bar->setVisible(true);
    menu.instruments()->repaintAll();
    menu.step(2);
    QVERIFY(!menu.saveScreenshot(QLatin1String(QTest::currentDataTag())).isEmpty());
    QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(QLatin1Char('\n'))));
}

QUILLON_TEST(TestGermanLabels)

} // namespace GermanLabelsTest

#include "tst_germanlabels.moc"
