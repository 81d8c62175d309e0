/*
 * Keeps at most one pending screenshot request and writes its picture once the screen has been
 * rendered. RegisterScreenshot() replaces the pending request; saveImage() stores the image as
 * instrument icons, a named file, a plain screenshot or a preset's preview, and then removes the
 * request. The global pointer is guarded by one mutex, which is not recursive. The remaining
 * functions derive preview names from preset names and rename a preview along with its preset.
 */
#include "view/fakescreenshot.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/configmanager.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "instrumentview/buttonsview.h"
#include "instrumentview/instrumentview.h"
#include "utility/atomicfilewrite.h"
#include "utility/configurationchanges.h"
#include "utility/writablepath.h"
#include "view/widget.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>

// The pending request, or null; it is owned through this pointer and deleted when replaced or
// unregistered.
FakeScreenshot* g_pFakeScreenshot = nullptr;
std::mutex g_FakeScreenshotMutex;

namespace {

// The picture of a view: its buttons block's icon for a visible buttons view, else the
// instrument's icon. Icons are written where the application may write.
QString instrumentPictureFileName(InstrumentView* view)
{
    // The view must have an instrument; saveInstrumentImages() checks that before it asks for the
    // name.
    Instrument* instrument = view->getInstrument();
    ButtonsConfig* buttons = instrument->getButtonsConfig();
    const bool buttonsView = dynamic_cast<ButtonsView*>(view) != nullptr;
    const QString icon =
        buttonsView && buttons && buttons->isVisible() ? buttons->getIconFilename() : instrument->getIconFilename();
    return writablePath(icon);
}

// The file is lost silently when it cannot be written.
void savePicture(const QImage& picture, const QString& fileName)
{
    // Saving an image creates no folders, so the missing ones are made first.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    picture.save(fileName);
}

} // namespace

FakeScreenshot::FakeScreenshot(bool perInstrument, bool asIs)
    : m_perInstrument(perInstrument)
    , m_asIs(asIs)
{
}

bool FakeScreenshot::saveImage(QImage* buffer, QString* fileName)
{
    TRACE_FUNCTION();
    // Not rendered yet: the request stays pending for a later call.
    if (!m_rendered)
        return false;
    // The block ends the lock before UnRegisterScreenshot() takes the same mutex; calling it
    // inside would deadlock.
    bool written = false;
    {
        const std::lock_guard<std::mutex> locker(g_FakeScreenshotMutex);
        if (m_perInstrument) {
            // True when an instrument view was found, whether or not its file could be written.
            written = buffer && saveInstrumentImages(*buffer);
        } else if (buffer) {
            saveScreenImage(*buffer, fileName);
            written = true;
        }
        m_rendered = false;
    }
    // Deletes this request: nothing of it may be touched from here on.
    UnRegisterScreenshot();
    return written;
}

bool FakeScreenshot::saveInstrumentImages(const QImage& buffer) const
{
    TRACE_FUNCTION();
    bool found = false;
    // Without a main widget the loop does not run and the result is false.
    for (int i = 0; g_mainWidget && i < g_mainWidget->getChildCount(); ++i) {
        auto* view = dynamic_cast<InstrumentView*>(g_mainWidget->getChild(i));
        if (!view)
            continue;
        found = true;
        // The area is in screen coordinates, so the buffer has to hold the whole screen.
        const QRect area(view->getScreenX0(), view->getScreenY0(), view->getWidth(), view->getHeight());
        qDebug() << "screenshot of instrument view" << area;
        // A view without an instrument still counts as found but gives no picture.
        if (view->getInstrument())
            savePicture(buffer.copy(area), instrumentPictureFileName(view));
    }
    return found;
}

void FakeScreenshot::saveScreenImage(const QImage& buffer, const QString* fileName) const
{
    TRACE_FUNCTION();
    // A given name wins over the request's own target, and such a file is not noted as a
    // configuration change.
    if (fileName) {
        buffer.save(*fileName);
        return;
    }
    const QString name = m_asIs ? QDir::currentPath() + QStringLiteral("/Screenshot.png")
                                : getAbsolutePreviewFileNameOfCurrentPreset();
    qDebug() << "Write screenshot file to:" << name;
    // No preset is loaded, or its name gives no file name, so there is no place for a preview.
    if (name.isEmpty())
        return;
    if (m_asIs) {
        buffer.save(name);
        return;
    }
    // A preview belongs to its configuration: it replaces a link rather than writing
    // through it, and is noted among the configuration's changes. One that can't be
    // written is lost silently: the next screenshot makes it again.
    QByteArray bytes;
    // Encoded in memory first, so that the bytes written and the bytes noted are the same. The
    // conditions run in order: a failed encoding writes nothing, and a failed write notes nothing.
    QBuffer encoded(&bytes);
    if (encoded.open(QIODevice::WriteOnly) && buffer.save(&encoded, "PNG") && writeFileAtomically(name, bytes))
        noteConfigurationFileWritten(name, bytes);
}

void RegisterScreenshot(bool perInstrument, bool asIs)
{
    TRACE_FUNCTION();
    auto* request = new FakeScreenshot(perInstrument, asIs);
    const std::lock_guard<std::mutex> locker(g_FakeScreenshotMutex);
    // The latest request wins; one still waiting is dropped without a picture.
    delete g_pFakeScreenshot;
    g_pFakeScreenshot = request;
}

void UnRegisterScreenshot()
{
    TRACE_FUNCTION();
    const std::lock_guard<std::mutex> locker(g_FakeScreenshotMutex);
    delete g_pFakeScreenshot;
    g_pFakeScreenshot = nullptr;
}

// The answer holds for the moment of the call only: another thread may register or remove a
// request right after.
bool isScreenshotPending()
{
    const std::lock_guard<std::mutex> locker(g_FakeScreenshotMutex);
    return g_pFakeScreenshot != nullptr;
}

bool isPreviewScreenshotPending()
{
    const std::lock_guard<std::mutex> locker(g_FakeScreenshotMutex);
    // Goes by asIs() alone, so a per-instrument request for which it is false counts as well.
    return g_pFakeScreenshot && !g_pFakeScreenshot->asIs();
}

QString getPreviewFileName(const QString& presetFile)
{
    const QFileInfo file(presetFile);
    // The preset's suffix is kept: "/a/one.xml" gives "/a/one.xml.png".
    return file.absolutePath() + QLatin1Char('/') + file.fileName() + QStringLiteral(".png");
}

QString getAbsolutePreviewFileNameOfCurrentPreset()
{
    TRACE_FUNCTION();
    const QString loadName = g_configManager.getPresetLoadName();
    if (loadName.isEmpty())
        return QString();
    const QString fileName = ConfigManager::getPresetFilename(loadName);
    if (fileName.isEmpty())
        return QString();
    return getPreviewFileName(g_configManager.getPresetPath(ForcePresetPathCurrent) + fileName);
}

QString renameCurrentAbsolutePreviewFile(const QString& newName)
{
    TRACE_FUNCTION();
    const QString oldName = getAbsolutePreviewFileNameOfCurrentPreset();
    const QString fileName = ConfigManager::getPresetFilename(newName);
    QString result;
    // The new preview stays in the old one's folder; only the file name changes. If either name is
    // empty, nothing is renamed and the result is empty.
    if (!oldName.isEmpty() && !fileName.isEmpty())
        result = getPreviewFileName(QFileInfo(oldName).absolutePath() + QLatin1Char('/') + fileName);
    qDebug() << "renameCurrentAbsolutePreviewFile" << oldName << result;
    // QFile::rename() does not overwrite, so an existing file of the new name makes this fail, as
    // does a missing old preview; the caller then gets an empty name.
    if (!result.isEmpty() && !QFile::rename(oldName, result))
        result.clear();
    // Both names are noted, as one file went away and another appeared, and only after the rename
    // succeeded.
    if (!result.isEmpty()) {
        noteConfigurationFileChange(oldName);
        noteConfigurationFileChange(result);
    }
    qDebug() << "renameCurrentAbsolutePreviewFile result" << result;
    return result;
}
