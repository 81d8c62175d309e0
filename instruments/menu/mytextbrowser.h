#pragma once

#include <QByteArray>
#include <QTextBrowser>
#include <QUrl>
#include <QVariant>

class QMouseEvent;

// The help page's text browser: made without a parent and never shown. It loads from
// its search paths, retries a path that begins with "../" without those three
// characters, and replaces the iframe elements of a hypertext page by the pages they
// name. GUI thread only.
class MyTextBrowser : public QTextBrowser
{
public:
    // Inclusions inside included pages are expanded this deep; deeper ones stay as
    // they are.
    static constexpr int MaxInclusionDepth = 8;
    // A page stops growing at this size; the rest is dropped.
    static constexpr qsizetype MaxDocumentBytes = 4 * 1024 * 1024;
    // Pages loaded for the inclusions of one page, at all depths; further elements are
    // dropped.
    static constexpr int MaxInclusions = 100000;

    MyTextBrowser();
    ~MyTextBrowser() override;

    QVariant loadResource(int type, const QUrl& name) override;
    // True when the file (relative, without an anchor) exists and is not empty in one of
    // the search paths.
    bool isFileAvailable(const QString& name) const;

    void mousePressEventPublic(QMouseEvent* event) { mousePressEvent(event); }
    void mouseReleaseEventPublic(QMouseEvent* event) { mouseReleaseEvent(event); }

protected:
    // Scrolls to the source's anchor at once: a browser that is never shown would
    // otherwise wait for being shown.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    void scrollToAnchorNow(const QString& name);
    QVariant loadParent(int type, QUrl url);
    QByteArray loadHypertext(const QString& name);
    // The document with its iframe elements expanded; depth counts the pages that
    // included it, loadsLeft the inclusions the whole page may still load.
    QByteArray applyIframe(const QByteArray& document, int depth, int& loadsLeft);
};
