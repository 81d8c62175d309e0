// Renders the preview "NAME.XML.png" of every preset of a configuration folder with the
// plug-in, as the configurator has it drawn: the plug-in runs on a copy of the folder,
// turns its screen to each orientation and screenshots each preset of that orientation.
// A preset that the plug-in refuses, that it saves back to other bytes, or whose picture
// is missing fails the run; only the pictures are copied into the folder.
//
// Usage: renderpresetpreviews <plug-in file> <configuration folder>
// It works in the plug-in's working folder beside the plug-in file, as the configurator
// does, where the plug-in finds its scales and fonts.

#include "previewhost.h"

#include "client/interface/IInstruments"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace {

const char* const OrientationFolders[] = {"ov5h/preset", "ov5v/preset"};

bool fail(const QString& message)
{
    std::fprintf(stderr, "renderpresetpreviews: %s\n", qPrintable(message));
    return false;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool copyFolder(const QString& source, const QString& target)
{
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = target + QLatin1Char('/') + QDir(source).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(copy).absolutePath()) || !QFile::copy(file, copy))
            return false;
    }
    return true;
}

// A picture of one colour only is a screen the plug-in did not draw.
bool isBlank(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

bool renderPreset(IInstruments* plugin, const PreviewHost& host, const QString& preset, const QString& original)
{
    QString file = preset;
    const int errorsBefore = host.errors().size();
    const bool shot = plugin->MakeScreenShotFromPreset(&file);
    if (host.errors().size() != errorsBefore)
        return fail(host.errors().mid(errorsBefore).join(QLatin1Char('\n')));
    if (!shot || plugin->GetCurrentPresetName(true) != preset)
        return fail(QStringLiteral("the plug-in does not load ") + original);
    if (readFile(preset) != readFile(original))
        return fail(original + QStringLiteral(" does not save back identically in the plug-in"));
    const QString picture = preset + QStringLiteral(".png");
    const QImage image(picture);
    if (image.isNull() || isBlank(image))
        return fail(QStringLiteral("no preview drawn for ") + original);
    const QString target = original + QStringLiteral(".png");
    QFile::remove(target);
    if (!QFile::copy(picture, target))
        return fail(QStringLiteral("can't write ") + target);
    return true;
}

bool renderOrientation(IInstruments* plugin, PreviewHost& host, const QString& copy, const QString& folder,
                       bool horizontal)
{
    host.setHorizontal(horizontal);
    plugin->PrepareScreenRotation(horizontal);
    plugin->ScreenRotation(horizontal);
    const QString relative = QLatin1String(OrientationFolders[horizontal ? 0 : 1]);
    const QStringList presets = QDir(folder + QLatin1Char('/') + relative)
                                    .entryList({QStringLiteral("*.XML")}, QDir::Files, QDir::Name);
    for (const QString& name : presets) {
        const QString file = relative + QLatin1Char('/') + name;
        if (!renderPreset(plugin, host, copy + QLatin1Char('/') + file, folder + QLatin1Char('/') + file))
            return false;
    }
    return true;
}

bool render(const QString& pluginFile, const QString& folder)
{
    const QString workingFolder =
        QFileInfo(pluginFile).absolutePath() + QStringLiteral("/../Resources/vantrelfs/instruments");
    if (!QDir::setCurrent(workingFolder))
        return fail(QStringLiteral("missing working folder of the plug-in: ") + workingFolder);
    QTemporaryDir scratch;
    const QString copy = scratch.path() + QStringLiteral("/configuration");
    if (!scratch.isValid() || !copyFolder(folder, copy))
        return fail(QStringLiteral("can't copy ") + folder);
    QPluginLoader loader(pluginFile);
    auto* plugin = qobject_cast<IInstruments*>(loader.instance());
    if (!plugin)
        return fail(QStringLiteral("can't load the plug-in ") + pluginFile + QStringLiteral(": ") + loader.errorString());
    QWidget widget;
    widget.resize(800, 480);
    widget.show();
    PreviewHost host(&widget, copy);
    plugin->LoadInstruments(&host, IOVHost::ParentInstrumentWidget);
    plugin->SetPath(NSInstruments::PathInternalPresetRoot, copy + QLatin1Char('/'), false);
    plugin->SetPath(NSInstruments::PathGlobalConfig, copy, true);
    const bool rendered =
        renderOrientation(plugin, host, copy, folder, true) && renderOrientation(plugin, host, copy, folder, false);
    loader.unload();
    return rendered;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <plug-in file> <configuration folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    return render(QString::fromLocal8Bit(argv[1]), folder) ? 0 : 1;
}
