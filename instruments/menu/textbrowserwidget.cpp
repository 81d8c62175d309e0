/*
 * Bridges a Qt text browser and the menu's own widget tree. paint() creates and sizes the browser
 * on demand and renders it at the widget's screen position, while the mouse methods convert screen
 * coordinates back into its viewport. Scrolling, history steps and clicks change the hidden
 * browser's state, and repaint() is what brings the change to the screen. Until the first paint
 * there is no browser, so these methods test for it.
 */
#include "textbrowserwidget.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "menu/helpfolders.h"
#include "menu/mytextbrowser.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <cstdio>

TextBrowserWidget::TextBrowserWidget(Widget* parent, const QString& file, const QString& anchor)
    : Group(parent)
    , file(file)
    , anchor(anchor)
{
    TRACE_FUNCTION();
}

TextBrowserWidget::~TextBrowserWidget()
{
    TRACE_FUNCTION();
}

void TextBrowserWidget::createBrowser()
{
    TRACE_FUNCTION();
    browser = std::make_unique<MyTextBrowser>();
    // Hiding the bars does not stop scrolling: the vertical bar still keeps its range and value,
    // which scrollByPage() drives.
    browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser->setSearchPaths(helpSearchPaths());
    browser->hide();
    fitBrowser();
    if (browser->isFileAvailable(file)) {
        // A file "a.html" with the anchor "b" gives "a.html#b"; without an anchor the file name is
        // used alone and the text starts at the top.
        const QString source = anchor.isEmpty() ? file : file + QLatin1Char('#') + anchor;
        browser->setSource(QUrl(source));
        std::printf("help file: %s\n", qPrintable(source));
        return;
    }
    std::printf("help file not found: %s\n", qPrintable(file));
    QString notice = QCoreApplication::translate("HelpMenu", "No help available for this page.");
    if (g_globalConfig && g_globalConfig->isHelpDebug()) {
        notice += QCoreApplication::translate("HelpMenu", "\ncreating empty help file: ") + file;
        createEmptyFile(file);
    }
    browser->setPlainText(notice);
}

// A hidden widget gets its resize events only when drawn, and the text is laid out
// for the viewport's width only then. They are delivered here at once, so that anchors
// and the scroll range are known before that and drawing does not lay out again.
void TextBrowserWidget::fitBrowser()
{
    browser->setGeometry(0, 0, getWidth(), getHeight());
    // The browser has to come first: its resize event lays out the viewport, whose new size is
    // read only in the second pass.
    for (QWidget* widget : {static_cast<QWidget*>(browser.get()), browser->viewport()}) {
        QResizeEvent resize(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &resize);
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
}

void TextBrowserWidget::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    // Creation waits for a paint with a real size, so the text is never first laid out for an
    // empty area.
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    if (!browser)
        createBrowser();
    if (browser->size() != QSize(getWidth(), getHeight()))
        fitBrowser();
    painter->save();
    painter->translate(getScreenX0(), getScreenY0());
    // ReplaceClip drops the clip the painter came with, so only this widget's rectangle bounds the
    // drawing. The restore() below brings back the caller's clip, translation and render hints.
    painter->setClipRect(0, 0, getWidth(), getHeight(), Qt::ReplaceClip);
    // The browser's frame lines stay sharp, as the browser draws them itself.
    painter->setRenderHint(QPainter::Antialiasing, false);
    browser->render(painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter->setClipping(false);
    painter->restore();
}

bool TextBrowserWidget::mousePressed(int x, int y)
{
    TRACE_FUNCTION();
    return sendMouse(QEvent::MouseButtonPress, x, y);
}

bool TextBrowserWidget::mouseReleased(int x, int y)
{
    TRACE_FUNCTION();
    return sendMouse(QEvent::MouseButtonRelease, x, y);
}

// The browser takes mouse events in its viewport's coordinates.
bool TextBrowserWidget::sendMouse(QEvent::Type type, int x, int y)
{
    if (!isInside(x, y))
        return false;
    // The position alone decides whether the event counts as taken, so a press inside is reported
    // as handled even before the browser exists.
    if (!browser)
        return true;
    // With the widget at (100, 50) on the screen and the viewport at (2, 2) in the browser, a
    // press at (130, 80) becomes (28, 28).
    const QPointF position = QPointF(x - getScreenX0(), y - getScreenY0()) - browser->viewport()->pos();
    QMouseEvent event(type, position, position, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    if (type == QEvent::MouseButtonPress)
        browser->mousePressEventPublic(&event);
    else
        browser->mouseReleaseEventPublic(&event);
    repaint();
    return true;
}

void TextBrowserWidget::scrollByPage(bool down)
{
    if (!browser)
        return;
    QScrollBar* bar = browser->verticalScrollBar();
    // Set before each step, because the browser sets the page step itself when it adjusts its
    // bars. Multiplying first loses less to integer division: a height of 402 gives 301, while
    // dividing first would give 300. A quarter of the old text stays in view, and the bar stops at
    // the ends of its range.
    bar->setPageStep(3 * getHeight() / 4);
    bar->triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
    repaint();
}

void TextBrowserWidget::pageUp()
{
    TRACE_FUNCTION();
    scrollByPage(false);
}

void TextBrowserWidget::pageDown()
{
    TRACE_FUNCTION();
    scrollByPage(true);
}

void TextBrowserWidget::backward()
{
    TRACE_FUNCTION();
    if (browser)
        browser->backward();
    repaint();
}

void TextBrowserWidget::forward()
{
    TRACE_FUNCTION();
    if (browser)
        browser->forward();
    repaint();
}
