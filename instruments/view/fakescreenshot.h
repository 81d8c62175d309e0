#pragma once

#include <QImage>
#include <QString>

#include <mutex>

// A pending screenshot request, served by the frame-buffer widget's paints: the first
// paint that sees it marks it rendered, the next writes the shown buffer as PNG files,
// whole or one picture per instrument view, and deletes the request. Registration,
// serving and deletion run on the GUI thread.
class FakeScreenshot
{
public:
    FakeScreenshot(bool perInstrument, bool asIs);

    void setRendered() { m_rendered = true; }
    bool isRendered() const { return m_rendered; }
    bool isPerInstrument() const { return m_perInstrument; }
    // The live state instead of the fixed preview levels.
    bool asIs() const { return m_asIs; }
    // Called with the shown buffer: does nothing until the request is rendered, then
    // writes its pictures, with a file name the whole buffer under it, and deletes the
    // request. True when pictures were written.
    bool saveImage(QImage* buffer, QString* fileName);

private:
    bool saveInstrumentImages(const QImage& buffer) const;
    void saveScreenImage(const QImage& buffer, const QString* fileName) const;

    bool m_rendered = false;
    bool m_perInstrument;
    bool m_asIs;
};

// The pending request, null when there is none; at most one. Changed only on the GUI
// thread and only under g_FakeScreenshotMutex; other threads read it under that lock.
extern FakeScreenshot* g_pFakeScreenshot;
// Held while the request is replaced, served or deleted. Taken after g_PaintLock;
// nothing else is taken while it is held.
extern std::mutex g_FakeScreenshotMutex;

// Makes a new request the pending one; a request still pending is deleted unserved.
void RegisterScreenshot(bool perInstrument, bool asIs);
void UnRegisterScreenshot();
// Whether any request is pending, and whether one pends that wants the fixed preview
// levels; any thread.
bool isScreenshotPending();
bool isPreviewScreenshotPending();

// The preview picture of a preset file: its absolute folder, "/", its file name and
// ".png".
QString getPreviewFileName(const QString& presetFile);
// The current preset's preview: the preset file of the load name in the preset folder
// of the current orientation, with ".png" appended. Empty while no preset is loaded.
QString getAbsolutePreviewFileNameOfCurrentPreset();
// Moves the current preset's preview to the preview of the new name in the same
// folder; the new path, or empty when the name cannot name a preset file or the move
// failed.
QString renameCurrentAbsolutePreviewFile(const QString& newName);
