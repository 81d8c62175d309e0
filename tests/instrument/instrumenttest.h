#pragma once

#include "stubinstrument.h"

#include "config/globalconfig.h"
#include "datamodel/attribute.h"
#include "datamodel/numericattribute.h"
#include "hardware/hardware.h"

#include "utility/enumitem.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace InstrumentTest {

// A stub instrument with one setting of its own, "Scale", registered after the base's.
class MeterInstrument : public StubInstrument
{
public:
    explicit MeterInstrument(InstrumentGroup* group = nullptr)
        : StubInstrument(QStringLiteral("MeterInstrument"), group)
    {
        scale.init(this, QStringLiteral("Scale"), QStringLiteral("Scale"), 7, 0, 100, 7, QString());
    }

    NumericAttribute<int> scale;
};

// Raster columns and rows of the given first sizes for the lifetime of the object.
class RasterScope
{
public:
    RasterScope(int firstColumnWidth, int firstRowHeight)
        : savedWidths(g_rasterPixelWidth)
        , savedHeights(g_rasterPixelHeight)
    {
        widths[0] = firstColumnWidth;
        heights[0] = firstRowHeight;
        g_rasterPixelWidth = widths;
        g_rasterPixelHeight = heights;
    }
    // No raster arrays at all.
    RasterScope()
        : savedWidths(g_rasterPixelWidth)
        , savedHeights(g_rasterPixelHeight)
    {
        g_rasterPixelWidth = nullptr;
        g_rasterPixelHeight = nullptr;
    }
    ~RasterScope()
    {
        g_rasterPixelWidth = savedWidths;
        g_rasterPixelHeight = savedHeights;
    }
    RasterScope(const RasterScope&) = delete;
    RasterScope& operator=(const RasterScope&) = delete;

private:
    int widths[2] = {0, 0};
    int heights[2] = {0, 0};
    int* savedWidths;
    int* savedHeights;
};

// Raster counts and the drawing surface for the lifetime of the object.
class GridScope
{
public:
    GridScope(int columns, int rows, int graphicsWidth, int graphicsHeight)
        : savedColumns(g_rasterXCount)
        , savedRows(g_rasterYCount)
        , savedWidth(g_graphics_width)
        , savedHeight(g_graphics_height)
    {
        g_rasterXCount = columns;
        g_rasterYCount = rows;
        g_graphics_width = graphicsWidth;
        g_graphics_height = graphicsHeight;
    }
    ~GridScope()
    {
        g_rasterXCount = savedColumns;
        g_rasterYCount = savedRows;
        g_graphics_width = savedWidth;
        g_graphics_height = savedHeight;
    }
    GridScope(const GridScope&) = delete;
    GridScope& operator=(const GridScope&) = delete;

private:
    int savedColumns;
    int savedRows;
    int savedWidth;
    int savedHeight;
};

// Group titles shown permanently or not for the lifetime of the object.
class GroupTitleScope
{
public:
    explicit GroupTitleScope(bool permanent)
    {
        attribute = findAttribute();
        if (!attribute)
            return;
        saved = attribute->getAsString();
        attribute->initByString(permanent ? QStringLiteral("GroupTitleModePermanent")
                                          : QStringLiteral("GroupTitleModeTemp"));
    }
    ~GroupTitleScope()
    {
        if (attribute)
            attribute->initByString(saved);
    }
    GroupTitleScope(const GroupTitleScope&) = delete;
    GroupTitleScope& operator=(const GroupTitleScope&) = delete;
    bool isValid() const { return attribute != nullptr; }

private:
    static Attribute* findAttribute()
    {
        if (!g_globalConfig)
            return nullptr;
        if (g_globalConfig->getAttributes().isEmpty())
            g_globalConfig->init(false);
        for (Attribute* candidate : g_globalConfig->getAttributes()) {
            if (candidate->getName() == QLatin1String("GroupTitleMode"))
                return candidate;
        }
        return nullptr;
    }

    Attribute* attribute = nullptr;
    QString saved;
};

// While it lives every label shows as "<context>|<source text>", so that a test sees
// the translation context an item was given.
class ContextTranslator : public QTranslator
{
public:
    ContextTranslator() { QCoreApplication::installTranslator(this); }
    ~ContextTranslator() override { QCoreApplication::removeTranslator(this); }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        return QString::fromLatin1(context) + QLatin1Char('|') + QString::fromUtf8(sourceText);
    }
};

// One line per item, in table order: value, persistent name and shown label.
template <typename T>
QStringList itemRows(const EnumItemList<T>& items)
{
    QStringList rows;
    for (const auto& item : items)
        rows.append(QStringLiteral("%1 %2 %3")
                        .arg(int(item->getValue()))
                        .arg(EnumItem<T>::getName(items, item->getValue()), item->getLabel()));
    return rows;
}

} // namespace InstrumentTest
