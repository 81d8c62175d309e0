#include "textdemopage.h"

#include "menubase/group.h"
#include "menubase/menubutton.h"

#include "benchmenu.h"
#include "benchplatform.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// The selected field button under the widget: the field whose keyboard is open.
MenuButton* selectedButton(Widget* widget)
{
    auto* button = dynamic_cast<MenuButton*>(widget);
    if (button && button->isSelected())
        return button;
    for (int i = 0; i < widget->getChildCount(); ++i) {
        if (MenuButton* found = selectedButton(widget->getChild(i)))
            return found;
    }
    return nullptr;
}

// One key offered to the menu as the frame loop offers it, through the widget tree to
// the open keyboard's text field, which writes the setting and the field button's
// text; then the field button painted as the menu paints it. A key that types and
// Backspace alternate, so the text keeps its length. Argument 0: the device name on
// the text keyboard; 1: the zero-padded code on the digit pad.
void BM_KeystrokeRoundTrip(benchmark::State& state)
{
    BenchPlatform::BenchMenu menu;
    TextDemoPage page;
    const bool code = state.range(0) == 1;
    page.setFocus(code ? static_cast<Attribute*>(&page.code) : &page.deviceName);
    page.show();
    MenuButton* field = selectedButton(page.getMainContent());
    if (!field) {
        state.SkipWithError("no open field");
        return;
    }
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int typed = code ? Qt::Key_1 : Qt::Key_A;
    bool type = true;
    for (auto _ : state) {
        menu.frame->keyPressed(type ? typed : int(Qt::Key_Backspace));
        field->paintRecursive(&painter);
        type = !type;
    }
    state.SetLabel(code ? "padded code" : "device name");
}
BENCHMARK(BM_KeystrokeRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchPlatform::runWidgetBenchmarks(argc, argv);
}
