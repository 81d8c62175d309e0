// A list of instrument kinds and a list of presets beside the raster editor, in a real
// window on the X display it is given, with copies of the fake plug-in in both slots:
// a drag from a list onto the raster is made from outside with xdotool, so the drag
// runs through the window system as a user's does.
//
//     dragprobe [--portrait]
//
// The raster is 800x480 pixels of 32 by 18 cells, or with --portrait 480x800 of 18 by 32.
// Before "ready" it prints, in window coordinates: "window TITLE", "raster X Y W H",
// "row instrument X Y" and "row preset X Y" (the first row of each list), "place free
// X Y" (room for the dragged kind), "place taken X Y" (on an instrument already there),
// "button X Y Close". Then, as they happen: "drag started N" and "drag ended N", "drag
// picture N X Y W H" (on the screen, once drawn), "snap visible X Y W H" and "snap
// hidden" (the place the editor shows during a drag), and every plug-in call as "call
// SLOT OPERATION(ARGUMENTS)". Close ends it with status 0.

#include "fakeplugin/fakeinstrumentscontrol.h"
#include "ovconf/cinstrumentwidget.h"
#include "ovconf/coverlistiteminstrument.h"
#include "ovconf/coverlistitempreset.h"
#include "ovconf/instrumentbutton.h"
#include "ovconf/instrumentlistmodel.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfstart.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/pluginslots.h"
#include "ovconf/presetlistmodel.h"
#include "ovconf/unifiedlistwidget.h"
#include "testpaths.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPluginLoader>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString s_group = QStringLiteral("Audio 1");
const int s_listWidth = 200;
const int s_margin = 10;

void printLine(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString pointText(const QPoint& point)
{
    return QStringLiteral("%1 %2").arg(point.x()).arg(point.y());
}

QString rectText(const QRect& rect)
{
    return pointText(rect.topLeft()) + QStringLiteral(" %1 %2").arg(rect.width()).arg(rect.height());
}

// The layout of one orientation: the raster, its cells, the dragged kind's sizes, the
// instrument already placed, the free place's centre and the cells the plug-in reports
// for the kind dropped there (all cells in raster coordinates).
struct Orientation
{
    QSize raster;
    int columns;
    int rows;
    QSize defaultSize;
    QSize minimumSize;
    bool horizontal;
    QRect placedCells;
    QPoint freePlace;
    QRect addedCells;
};

const Orientation s_landscape{QSize(800, 480), 32, 18, QSize(200, 160), QSize(100, 80), true,
                              QRect(0, 0, 8, 6), QPoint(400, 240), QRect(12, 6, 8, 6)};
const Orientation s_portrait{QSize(480, 800), 18, 32, QSize(160, 200), QSize(80, 100), false,
                             QRect(0, 0, 6, 8), QPoint(240, 400), QRect(6, 12, 6, 8)};

// A picture that shows its own size and orientation in a list and as a drag picture.
bool writePicture(const QString& file, const QSize& size, const QColor& from, const QColor& to, const QString& text)
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    return image.save(file);
}

QVariantMap rasterAxis(int cells, double pixels)
{
    QVariantList values;
    for (int i = 0; i < cells; ++i)
        values.append(pixels / cells);
    return QVariantMap{{QStringLiteral("values"), values}};
}

// The plug-in's position record of an instrument standing in whole cells.
QVariantMap positionRecord(const QString& name, const QString& group, const QRect& cells, const QSizeF& cell,
                           const QColor& colour, bool focus)
{
    const QRect pixels(int(cells.x() * cell.width()) + 2, int(cells.y() * cell.height()) + 2,
                       int(cells.width() * cell.width()) - 4, int(cells.height() * cell.height()) - 4);
    return QVariantMap{{"internalName", name},      {"groupName", group},       {"red", colour.red()},
                       {"green", colour.green()},   {"blue", colour.blue()},    {"alpha", 255},
                       {"focus", focus},            {"pixel", pixels},          {"raster", cells}};
}

FakeInstrumentsControl* fakeInSlot(int slot)
{
    auto* object = g_pInstruments[slot] ? dynamic_cast<QObject*>(g_pInstruments[slot]) : nullptr;
    return object ? qobject_cast<FakeInstrumentsControl*>(object) : nullptr;
}

// Copies of the fake plug-in under both slots' file names, each loaded into its slot.
bool loadFakePlugins(const QString& folder, std::vector<std::unique_ptr<QPluginLoader>>& loaders)
{
    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot) {
        const QString file = folder + QLatin1Char('/') + PluginSlots::pluginFileName(slot);
        if (!QFile::copy(TestSupport::buildPath(OVCONF_FAKE_PLUGIN), file))
            return false;
        QPluginLoader* loader = PluginSlots::loadPluginFile(file);
        if (!loader || !fakeInSlot(slot))
            return false;
        loaders.emplace_back(loader);
    }
    return true;
}

// Scripts the plug-ins: the raster's cells, one instrument placed before the drag and,
// once the dragged kind is added, that one too where the drop's cells put it.
void scriptPlugins(const Orientation& layout)
{
    const QSizeF cell(double(layout.raster.width()) / layout.columns, double(layout.raster.height()) / layout.rows);
    FakeInstrumentsControl* editor = fakeInSlot(0);
    editor->setAnswers(QStringLiteral("GetRasterPixelArray"), {rasterAxis(layout.columns, layout.raster.width()),
                                                               rasterAxis(layout.rows, layout.raster.height())});
    editor->setAnswers(QStringLiteral("SetSelectedInstrument"), {true});
    editor->setAnswers(QStringLiteral("AddInstrument"), {true});
    const QVariantMap placed =
        positionRecord(QStringLiteral("Dial"), QStringLiteral("Audio 2"), layout.placedCells, cell, QColor(220, 120, 30), false);
    const QVariantMap dropped =
        positionRecord(QStringLiteral("PeakMeter#1"), s_group, layout.addedCells, cell, QColor(40, 120, 220), true);
    editor->setAnswers(QStringLiteral("QueryInstrumentPositions"),
                       {QVariantMap{{"records", QVariantList{placed}}},
                        QVariantMap{{"records", QVariantList{placed, dropped}}}});
    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot)
        fakeInSlot(slot)->setAnswers(QStringLiteral("LoadPreset"), {true});
}

void fillLists(InstrumentListModel& instruments, PresetListModel& presets, const QString& folder,
               const Orientation& layout)
{
    const QString peak = folder + QStringLiteral("/peakmeter.png");
    const QString dial = folder + QStringLiteral("/dial.png");
    writePicture(peak, layout.defaultSize, QColor(20, 60, 160), QColor(60, 200, 240), QStringLiteral("Peak Meter"));
    writePicture(dial, layout.defaultSize, QColor(160, 80, 20), QColor(240, 200, 60), QStringLiteral("Dial"));
    instruments.AddItem(CoverListItemInstrument(QStringLiteral("Peak Meter"), QStringLiteral("PeakMeter"), peak, peak,
                                                layout.minimumSize, layout.defaultSize, layout.horizontal));
    instruments.AddItem(CoverListItemInstrument(QStringLiteral("Dial"), QStringLiteral("Dial"), dial, dial,
                                                layout.minimumSize, layout.defaultSize, layout.horizontal));
    for (const QString& name : {QStringLiteral("LIVE"), QStringLiteral("STUDIO")}) {
        const QString presetFile = folder + QStringLiteral("/preset/") + name + QStringLiteral(".XML");
        const QString preview = presetFile + QStringLiteral(".png");
        QDir().mkpath(folder + QStringLiteral("/preset"));
        writePicture(preview, layout.raster, QColor(30, 30, 30), QColor(90, 90, 110), name);
        presets.AddItem(CoverListItemPreset(name, presetFile, preview, layout.horizontal, QImage()));
    }
}

// What changed since the last look: new plug-in calls, the drag, the snap place.
class Reporter
{
public:
    explicit Reporter(QLabel* snap)
        : m_snap(snap)
    {
    }

    void report()
    {
        // The calls a drop made come before the end of its drag.
        reportCalls();
        reportSnap();
        const bool dragging = g_drag != nullptr;
        if (dragging != m_dragging) {
            m_dragging = dragging;
            if (dragging)
                ++m_drags;
            printLine(QStringLiteral("drag %1 %2").arg(dragging ? QStringLiteral("started") : QStringLiteral("ended")).arg(m_drags));
            m_pictureShown = false;
        }
        if (dragging)
            reportDragPicture();
    }

private:
    // The window system's window of the drag picture, once it has been drawn.
    void reportDragPicture()
    {
        if (m_pictureShown)
            return;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->inherits("QShapedPixmapWindow") || !window->isExposed())
                continue;
            m_pictureShown = true;
            printLine(QStringLiteral("drag picture %1 ").arg(m_drags) + rectText(window->geometry()));
            return;
        }
    }

    void reportCalls()
    {
        for (int slot = 0; slot < PluginSlots::SlotCount; ++slot) {
            const QStringList calls = fakeInSlot(slot)->calls();
            for (qsizetype i = m_reported[slot]; i < calls.size(); ++i)
                printLine(QStringLiteral("call %1 %2").arg(slot).arg(calls.at(i)));
            m_reported[slot] = calls.size();
        }
    }

    void reportSnap()
    {
        const QString state = m_snap->isVisible() ? QStringLiteral("snap visible ") + rectText(m_snap->geometry())
                                                  : QStringLiteral("snap hidden");
        if (state != m_snapState)
            printLine(state);
        m_snapState = state;
    }

    QLabel* m_snap;
    qsizetype m_reported[PluginSlots::SlotCount] = {0, 0};
    bool m_dragging = false;
    bool m_pictureShown = false;
    int m_drags = 0;
    QString m_snapState = QStringLiteral("snap hidden");
};

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    registerOvConfResources();
    OvConfApp app(argc, argv);
    const bool portrait = app.arguments().contains(QStringLiteral("--portrait"));
    const Orientation& layout = portrait ? s_portrait : s_landscape;
    PlatformPaths::setProgramFolder(TestSupport::buildPath("bin"));
    InitDefaultPath();
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    const QString title = QStringLiteral("dragprobe ") + (portrait ? QStringLiteral("portrait") : QStringLiteral("landscape"));
    QWidget window;
    window.setWindowTitle(title);
    window.setStyleSheet(QStringLiteral("background: #303030;"));
    const int listHeight = (layout.raster.height() - 40 - s_margin) / 2;
    auto* instrumentList = new UnifiedListWidget(&window, false);
    instrumentList->setGeometry(s_margin, s_margin, s_listWidth, listHeight);
    instrumentList->setCurrentGroupName(s_group);
    auto* presetList = new UnifiedListWidget(&window, true);
    presetList->setGeometry(s_margin, 2 * s_margin + listHeight, s_listWidth, listHeight);
    auto* close = new QPushButton(QStringLiteral("Close"), &window);
    close->setGeometry(s_margin, layout.raster.height() - 30, s_listWidth, 30 + s_margin);
    auto* editor = new CInstrumentWidget(&window);
    editor->setGeometry(2 * s_margin + s_listWidth, s_margin, layout.raster.width(), layout.raster.height());
    window.resize(3 * s_margin + s_listWidth + layout.raster.width(), 2 * s_margin + layout.raster.height());
    app.setMainWindow(&window);

    std::vector<std::unique_ptr<QPluginLoader>> loaders;
    if (!loadFakePlugins(folder.path(), loaders)) {
        std::fprintf(stderr, "dragprobe: the fake plug-in did not load into both slots\n");
        return 1;
    }
    // The fake's view fills the raster, as the meter's screen does.
    if (QWidget* view = g_pInstruments[0]->GetWidget())
        view->setGeometry(editor->rect());
    scriptPlugins(layout);
    InstrumentListModel instruments;
    PresetListModel presets;
    fillLists(instruments, presets, folder.path(), layout);
    instrumentList->setModel(&instruments);
    presetList->setModel(&presets);
    editor->readRasterArray();
    editor->showInstruments(nullptr);

    QObject::connect(close, &QPushButton::clicked, &app, &QCoreApplication::quit);
    window.move(0, 0);
    window.show();
    Reporter reporter(editor->getSnapLabel());
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&reporter]() { reporter.report(); });
    QTimer::singleShot(0, &window, [&]() {
        printLine(QStringLiteral("window ") + title);
        printLine(QStringLiteral("raster ") + rectText(editor->geometry()));
        const auto rowCentre = [&window](UnifiedListWidget* list) {
            const QRect row = list->visualRect(list->model()->index(0, 0));
            return list->viewport()->mapTo(&window, row.center());
        };
        printLine(QStringLiteral("row instrument ") + pointText(rowCentre(instrumentList)));
        printLine(QStringLiteral("row preset ") + pointText(rowCentre(presetList)));
        printLine(QStringLiteral("place free ") + pointText(editor->mapTo(&window, layout.freePlace)));
        const InstrumentButton* placed = editor->getFrames().empty() ? nullptr : editor->getFrames().front();
        if (placed)
            printLine(QStringLiteral("place taken ") + pointText(editor->mapTo(&window, placed->geometry().center())));
        printLine(QStringLiteral("button ") + pointText(close->geometry().center()) + QStringLiteral(" Close"));
        reporter.report();
        printLine(QStringLiteral("ready"));
        poll.start();
    });
    const int status = app.exec();
    reporter.report();
    editor->hideInstruments();
    return status;
}
