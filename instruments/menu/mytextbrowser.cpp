#include "mytextbrowser.h"

#include "application/debug.h"
#include "menubase/menupages.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cstdio>

namespace {

const QByteArray IframeStart = QByteArrayLiteral("<iframe");
const QByteArray IframeEnd = QByteArrayLiteral("</iframe>");

bool isEmptyResource(const QVariant& resource)
{
    if (resource.userType() == QMetaType::QByteArray)
        return resource.toByteArray().isEmpty();
    if (resource.userType() == QMetaType::QString)
        return resource.toString().isEmpty();
    return !resource.isValid();
}

QByteArray bytesOf(const QVariant& resource)
{
    if (resource.userType() == QMetaType::QString)
        return resource.toString().toUtf8();
    return resource.toByteArray();
}

// The file an iframe element includes: the quoted value of its first piece src="name";
// empty when the element has no such piece. The name ends at its closing quote, so
// that src="name"></iframe> names the file too.
QString iframeSource(const QByteArray& element)
{
    const QStringList pieces = QString::fromUtf8(element).simplified().split(QLatin1Char(' '));
    for (const QString& piece : pieces) {
        const QStringList parts = piece.split(QLatin1Char('='));
        if (parts.size() != 2 || parts.at(0).trimmed().toLower() != QLatin1String("src"))
            continue;
        const QString value = parts.at(1).trimmed();
        const qsizetype closing = value.indexOf(QLatin1Char('"'), 1);
        if (value.size() >= 3 && value.startsWith(QLatin1Char('"')) && closing > 1)
            return value.mid(1, closing - 1);
    }
    return QString();
}

// Appends as much of the bytes as the size limit leaves room for; false once the
// document is full.
bool appendBounded(QByteArray& document, const QByteArray& bytes)
{
    const qsizetype room = MyTextBrowser::MaxDocumentBytes - document.size();
    if (bytes.size() <= room) {
        document.append(bytes);
        return true;
    }
    document.append(bytes.left(room));
    std::printf("help file: page cut at %lld bytes\n", static_cast<long long>(MyTextBrowser::MaxDocumentBytes));
    return false;
}

} // namespace

MyTextBrowser::MyTextBrowser()
    : QTextBrowser(nullptr)
{
    TRACE_FUNCTION();
}

MyTextBrowser::~MyTextBrowser()
{
    TRACE_FUNCTION();
}

QVariant MyTextBrowser::loadResource(int type, const QUrl& name)
{
    TRACE_FUNCTION();
    const QVariant resource = loadParent(type, name);
    if (type != QTextDocument::HtmlResource || isEmptyResource(resource))
        return resource;
    int loadsLeft = MaxInclusions;
    return applyIframe(bytesOf(resource), 0, loadsLeft);
}

bool MyTextBrowser::isFileAvailable(const QString& name) const
{
    TRACE_FUNCTION();
    for (QString path : searchPaths()) {
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        if (MenuPages::existsAndIsNotEmpty(path + name))
            return true;
    }
    return false;
}

void MyTextBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    TRACE_FUNCTION();
    QTextBrowser::doSetSource(name, type);
    if (name.hasFragment())
        scrollToAnchorNow(name.fragment());
}

// The first text that carries the anchor's name goes to the top, as far as the scroll
// bar reaches.
void MyTextBrowser::scrollToAnchorNow(const QString& name)
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().anchorNames().contains(name))
                continue;
            const QRectF blockRect = document()->documentLayout()->blockBoundingRect(block);
            const QTextLine line = block.layout()->lineForTextPosition(fragment.position() - block.position());
            const qreal y = blockRect.top() + (line.isValid() ? line.y() : 0.0);
            verticalScrollBar()->setValue(qRound(y));
            return;
        }
    }
}

QVariant MyTextBrowser::loadParent(int type, QUrl url)
{
    QVariant resource = QTextBrowser::loadResource(type, url);
    while (isEmptyResource(resource) && url.path().startsWith(QLatin1String("../"))) {
        url.setPath(url.path().mid(3));
        resource = QTextBrowser::loadResource(type, url);
    }
    return resource;
}

QByteArray MyTextBrowser::loadHypertext(const QString& name)
{
    return bytesOf(loadParent(QTextDocument::HtmlResource, QUrl(name)));
}

// One pass from the front: an element without a usable source stays and the search
// goes on behind it, an included page is expanded before it goes in, so every element
// is looked at once.
QByteArray MyTextBrowser::applyIframe(const QByteArray& document, int depth, int& loadsLeft)
{
    QByteArray result;
    qsizetype from = 0;
    while (true) {
        const qsizetype start = document.indexOf(IframeStart, from);
        const qsizetype end = start < 0 ? -1 : document.indexOf(IframeEnd, start);
        if (end < 0)
            break;
        const qsizetype after = end + IframeEnd.size();
        const QByteArray element = document.mid(start, after - start);
        const QString source = iframeSource(element);
        QByteArray included = element;
        if (!source.isEmpty() && depth >= MaxInclusionDepth) {
            std::printf("help file: inclusion of %s deeper than %d left out\n", qPrintable(source), MaxInclusionDepth);
        } else if (!source.isEmpty() && loadsLeft <= 0) {
            included.clear();
        } else if (!source.isEmpty()) {
            --loadsLeft;
            included = applyIframe(loadHypertext(source), depth + 1, loadsLeft);
        }
        if (!appendBounded(result, document.mid(from, start - from)) || !appendBounded(result, included))
            return result;
        from = after;
    }
    appendBounded(result, document.mid(from));
    return result;
}
