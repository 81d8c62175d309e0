#pragma once

#include "menubase/group.h"

#include <QEvent>
#include <QString>

#include <memory>

class MyTextBrowser;
class QPainter;

// The help page's text: a text browser that is never shown, made on the first paint
// with the page's file, drawn into the menu's frame buffer at every paint and handed
// the presses and releases inside the widget. Keys and slides never reach it. The
// browser follows the widget's size. GUI thread only.
class TextBrowserWidget : public Group
{
public:
    TextBrowserWidget(Widget* parent, const QString& file, const QString& anchor);
    ~TextBrowserWidget() override;

    void paint(QPainter* painter) override;
    bool mousePressed(int x, int y) override;
    bool mouseReleased(int x, int y) override;

    // Scroll by three quarters of the widget's height.
    void pageUp();
    void pageDown();
    // One step in the browser's link history.
    void backward();
    void forward();

    // Null until the first paint.
    MyTextBrowser* getBrowser() const { return browser.get(); }

private:
    void createBrowser();
    void fitBrowser();
    void scrollByPage(bool down);
    bool sendMouse(QEvent::Type type, int x, int y);

    std::unique_ptr<MyTextBrowser> browser;
    QString file;
    QString anchor;
};
