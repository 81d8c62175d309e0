#pragma once

// Smallest form of the preview screenshot until the real class replaces it: it saves nothing.

#include <QImage>
#include <QString>

// A pending preview screenshot request, served by the next shown frames.
class FakeScreenshot
{
public:
    void setRendered() {}
    bool saveImage(QImage* buffer, QString* fileName) { return false; }
};

// The pending preview screenshot; null when none is pending.
extern FakeScreenshot* g_pFakeScreenshot;
// Makes a new request the pending one, replacing any pending request.
void RegisterScreenshot(bool perInstrument, bool asIs);
