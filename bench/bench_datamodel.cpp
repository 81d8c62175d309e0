/*
 * Times two uses of the settings attributes: the display text of one choice, and a save and load
 * of a whole settings object through an XML tree in memory. Both build their attributes before the
 * timed loop, and both take their choices from the same table builder.
 */
#include "datamodel/boolattribute.h"
#include "datamodel/data.h"
#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "utility/enumitem.h"
#include "utility/fastxml.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

enum Choice : int { ChoiceFirst = 0, ChoiceLast = 16 };

// A table as long as the longest one of the application (17 items).
EnumItemList<Choice> makeChoices()
{
    EnumItemList<Choice> items;
    // The upper bound is included, so values 0 to 16 give 17 items; value 3 becomes "Choice3" with
    // the display text "30 ms".
    for (int value = 0; value <= ChoiceLast; ++value) {
        items.push_back(std::make_shared<EnumItem<Choice>>(Choice(value), QStringLiteral("Choice%1").arg(value),
                                                           QStringLiteral("%1 ms").arg(value * 10),
                                                           QStringLiteral("Choice")));
    }
    return items;
}

// 100 settings: 25 each of int, float, switch and choice, plus their keys.
class HundredSettings : public Data
{
public:
    HundredSettings()
    {
        const EnumItemList<Choice> choices = makeChoices();
        for (int i = 0; i < 25; ++i) {
            m_ints[i].init(this, QStringLiteral("Int%1").arg(i), QStringLiteral("Int"), i, 0, 100, 0,
                           QStringLiteral("dB"));
            m_floats[i].init(this, QStringLiteral("Float%1").arg(i), QStringLiteral("Float"), i * 0.5f, -60.0f,
                             0.0f, 0.0f, QStringLiteral("dB"));
            m_bools[i].init(this, QStringLiteral("Bool%1").arg(i), QStringLiteral("Bool"), i % 2 != 0);
            // The remainder keeps the value inside the table: i = 16 gives the last choice, 17
            // starts again at 0 and 24 gives 7.
            m_choices[i].init(this, QStringLiteral("Choice%1").arg(i), QStringLiteral("Choice"), choices,
                              Choice(i % 17));
        }
    }

private:
    NumericAttribute<int> m_ints[25];
    NumericAttribute<float> m_floats[25];
    BoolAttribute m_bools[25];
    EnumAttribute<Choice> m_choices[25];
};

void BM_EnumDisplayValue(benchmark::State& state)
{
    EnumAttribute<Choice> attribute;
    // Holds the last entry, so a front-to-back search of the table passes all 17.
    attribute.init(nullptr, QStringLiteral("Choice"), QStringLiteral("Choice"), makeChoices(), ChoiceLast);
    for (auto _ : state)
        benchmark::DoNotOptimize(attribute.getDisplayValue());
}
BENCHMARK(BM_EnumDisplayValue);

void BM_SaveLoad100Attributes(benchmark::State& state)
{
    HundredSettings settings;
    for (auto _ : state) {
        // A new tree per iteration keeps saved elements from piling up; building and freeing it
        // are part of the measured time.
        std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Root")));
        settings.save(root.get());
        settings.load(root.get());
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(BM_SaveLoad100Attributes);

} // namespace

BENCHMARK_MAIN();
