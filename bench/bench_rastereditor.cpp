// The raster editor's drag move with an instrument payload: the payload's picture
// decoded and the snap search run against 20 frames, with the fake plug-in in slot 0.
#include "fakeplugin/fakeinstrumentscontrol.h"

#include "ovconf/cinstrumentwidget.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfstart.h"
#include "ovconf/pluginslots.h"
#include "ovconf/unifiedlistwidget.h"

#include <QDataStream>
#include <QDragMoveEvent>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QPluginLoader>
#include <QStandardPaths>

#include "ovconfbenchmain.h"
#include "testpaths.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// 20 frames of 60 by 40 pixels in a 5 by 4 grid with gaps between them.
QVariant twentyFrames()
{
    QVariantList records;
    for (int i = 0; i < 20; ++i) {
        // Columns sit 64 pixels apart and rows 44, while a frame is 56 by 36, so 8 pixels stay
        // free between neighbours both ways. Frame 7, in column 2 and row 1, starts at (130, 46).
        const QRect pixel(2 + (i % 5) * 64, 2 + (i / 5) * 44, 56, 36);
        records.append(QVariantMap{{"internalName", QStringLiteral("Meter%1").arg(i)},
                                   {"groupName", "Audio 1"},
                                   {"pixel", pixel},
                                   {"raster", QRect((i % 5) * 6, (i / 5) * 4, 6, 4)}});
    }
    return QVariantMap{{QStringLiteral("records"), records}};
}

QByteArray instrumentPayload()
{
    QImage preview(QSize(120, 60), QImage::Format_ARGB32);
    preview.fill(Qt::darkCyan);
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // A reader has to use this stream version and take the fields in the order written below,
    // since QDataStream stores neither version nor field names.
    stream.setVersion(QDataStream::Qt_4_8);
    stream << QPixmap::fromImage(preview) << QStringLiteral("PeakMeter") << QStringLiteral("Audio 1") << QSize(120, 60)
           << QSize(40, 20) << true;
    return bytes;
}

void BM_DragMoveInstrument(benchmark::State& state)
{
    QPluginLoader loader(TestSupport::buildPath(OVCONF_FAKE_PLUGIN));
    QObject* root = loader.instance();
    // A failed load gives a null root, and qobject_cast passes null on, so the one check below
    // covers a missing plug-in as well as a wrong type.
    auto* plugin = qobject_cast<IInstruments*>(root);
    auto* control = qobject_cast<FakeInstrumentsControl*>(root);
    if (!plugin || !control) {
        state.SkipWithError("fake plug-in not loaded");
        return;
    }
    // Set before the editor is built. The library may call this function several times with
    // growing iteration counts, so each call fills the slot and empties it at the end.
    g_pInstruments[0] = plugin;
    control->setAnswers(QStringLiteral("QueryInstrumentPositions"), {twentyFrames()});
    {
        CInstrumentWidget editor(nullptr);
        editor.resize(350, 195);
        editor.showInstruments(nullptr);
        // After this error the timing loop makes no iteration, so no move is sent.
        if (editor.getNumberOfInstruments() != 20)
            state.SkipWithError("frames not built");
        QMimeData mime;
        mime.setData(g_instrumentMimeType, instrumentPayload());
        // Moves reach a widget only after the drag entered it.
        QDragEnterEvent enter(QPoint(100, 100), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&editor, &enter);
        int step = 0;
        int placed = 0;
        for (auto _ : state) {
            // Along the strip under the frames, cutting each frame it touches out.
            QDragMoveEvent move(QPoint(20 + step % 300, 185), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
            // Cleared first, so that isAccepted below reports the editor's answer alone.
            move.setAccepted(false);
            QCoreApplication::sendEvent(&editor, &move);
            placed += move.isAccepted() ? 1 : 0;
            ++step;
        }
        // With no move accepted, the time would cover refusals only, so the run is reported as an
        // error.
        if (placed == 0)
            state.SkipWithError("no drag move found a place");
        g_pInstruments[0] = nullptr;
    }
}

} // namespace

BENCHMARK(BM_DragMoveInstrument)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    registerOvConfResources();
    return OvConfBench::runBenchmarks(argc, argv);
}
