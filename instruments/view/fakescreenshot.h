#pragma once

// Smallest form of the preview screenshot until the real class replaces it: it saves nothing.

#include <QImage>
#include <QString>

// A pending preview screenshot request, served by the next shown frames.
class FakeScreenshot
{
public:
    explicit FakeScreenshot(bool asIs = false) : m_asIs(asIs) {}

    void setRendered() {}
    bool saveImage(QImage* buffer, QString* fileName) { return false; }
    // Whether the request wants the live state instead of the fixed preview levels.
    bool asIs() const { return m_asIs; }

private:
    bool m_asIs;
};

// The pending preview screenshot; null when none is pending.
extern FakeScreenshot* g_pFakeScreenshot;
// Makes a new request the pending one, replacing any pending request.
void RegisterScreenshot(bool perInstrument, bool asIs);
