#pragma once

#include "instrumentview/instrumentview.h"

#include <QByteArray>
#include <QString>

class InfoInstrument;
class VramSprite;

// The info element's view: a logo in the upper part and, in a strip of 15 pixels below
// it, the name of the preset file loaded or saved last. The logo is rendered once into a
// sprite; both are drawn only when the view is repainted as a whole. It never takes the
// focus and never shows the too-small hint. GUI thread only.
class InfoView : public InstrumentView
{
public:
    InfoView(int x, int y, int width, int height, InfoInstrument* model);
    ~InfoView() override;

    void paintUpdate() override;
    bool isFocusable() override { return false; }
    bool isTooSmall() override { return false; }

    // The logo box: margin pixels in from either side, logo height pixels from the top.
    int getLogoMargin() const { return logoMargin; }
    int getLogoHeight() const { return logoHeight; }
    // Owned; without video memory when the box is empty or the pool ran out.
    VramSprite* getLogoSprite() const { return logo; }

    // The logo file relative to the application folder, by the OEM of the settings.
    static QString logoFile();
    // The text as the 10-pixel bitmap font can draw it: Latin-1, characters beyond it
    // left out.
    static QByteArray bitmapFontText(const QString& text);

private:
    void renderLogo();

    int logoHeight;
    int logoMargin;
    VramSprite* logo = nullptr;
};
