#include "datamodel/numericattribute.h"
#include "hardware/hardware.h"
#include "menubase/group.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/numbereditmenu.h"
#include "menubase/numberslider.h"
#include "menubase/numberslidercontent.h"
#include "menubase/verticallayout.h"

#include "benchplatform.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A landscape menu frame of 800 x 480 with a panel across its width, as wide as a
// slider ever gets, so that 501 markers still get a column each.
struct SliderFrame
{
    SliderFrame()
    {
        g_graphics_width = 800;
        g_graphics_height = 480;
        g_screen_rotate = 0;
        g_virtual_screen_rotate = 0;
        frame = std::make_unique<MenuFrame>();
        g_menuFrame = frame.get();
        panel = new Group(frame.get());
        panel->setBounds(0, 0, 800, 480);
        panel->setLayout(new VerticalLayout(6, 6, 6, 6));
    }
    ~SliderFrame()
    {
        g_menuFrame = nullptr;
        frame.reset();
    }
    std::unique_ptr<MenuFrame> frame;
    Group* panel = nullptr;
};

// The value component alone (title, track, marker, scale), antialiased as the menu
// frame paints; the argument is the marker count.
void BM_ValueComponentPaint(benchmark::State& state)
{
    SliderFrame frame;
    const int markers = int(state.range(0));
    NumberSlider* slider = NumberSlider::create(frame.panel, QStringLiteral("Level"), -20.0f, -60.0f, 0.0f, -18.0f,
                                                1.0f, markers, QStringLiteral("dB"), true, false);
    frame.panel->doLayout();
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    NumberSliderContent* content = slider->getContent();
    for (auto _ : state)
        content->paint(&painter);
    state.counters["trackWidth"] = content->getLineWidth();
}
BENCHMARK(BM_ValueComponentPaint)->Arg(501)->Arg(65536)->Unit(benchmark::kMillisecond);

// One press of ">" or "<" as its event runs it: the slider moves, the change event
// writes the float setting, sets the field button's text and asks for its repaint.
// With argument 1 the button is also painted again, clipped to itself, as the next
// frame paints it.
void BM_StepThroughSettingAndFieldButton(benchmark::State& state)
{
    const bool paint = state.range(0) != 0;
    SliderFrame frame;
    NumericAttribute<float> gain;
    gain.init(nullptr, QStringLiteral("Gain"), QStringLiteral("Gain"), -20.0f, -60.0f, 0.0f, -18.0f,
              QStringLiteral("dB"));
    auto* fields = new Group(frame.panel);
    fields->setLayout(new VerticalLayout(0, 0, 0, 0));
    auto* detail = new Group(frame.panel);
    const NumberSliderInfo info = createNumberSliderInfo<float>(&gain, 0.5f, true, false);
    auto edit = std::make_shared<NumberEditMenu<float>>(fields, detail, info, nullptr, &gain, false, true, false);
    MenuButton* button = edit->init(true, true);
    frame.panel->doLayout();
    auto* slider = dynamic_cast<NumberSlider*>(detail->getChild(1));
    if (!slider) {
        state.SkipWithError("no slider");
        return;
    }
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(QRect(button->getScreenX0(), button->getScreenY0(), button->getWidth(), button->getHeight()));
    bool up = true;
    for (auto _ : state) {
        if (up)
            slider->onRight();
        else
            slider->onLeft();
        up = !up;
        if (paint)
            button->paintRecursive(&painter);
    }
    benchmark::DoNotOptimize(gain.getValue());
}
BENCHMARK(BM_StepThroughSettingAndFieldButton)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments = BenchPlatform::offscreenArguments(argc, argv);
    int qtArgc = int(arguments.size());
    QApplication app(qtArgc, arguments.data());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
