// Preloaded into the configurator on the operator's road (LD_PRELOAD) to write the texts
// its windows show, which the road's pictures cannot read.
//
// While the file named by TEXT_DUMP_CONTROL exists, the program's event loop writes the
// texts of its visible windows to the file the control file names on its first line, then
// removes the control file. One line a text, its kind and the text apart by a tab:
//
//     text     a window title, label, button, tab, group box title, combo box entry or
//              item view entry, line breaks written as spaces
//     drawn    a text the plug-in drew with a painter since the last request: its menu
//              pages are no widgets but pictures, so their texts are taken as they are
//              drawn (this library's QPainter::drawText goes before Qt's and passes
//              every call on)
//     english  a text of either kind that is the source of a message of one of the
//              catalogues named by TEXT_DUMP_CATALOGUES (Qt Linguist files, apart by
//              colons) whose translation there is another text

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMutex>
#include <QPainter>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QTabBar>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QXmlStreamReader>

#include <dlfcn.h>

#include <cstring>
#include <utility>

namespace {

constexpr int PollMs = 100;

// The plug-in's file name holds this; its painters' texts are the ones taken.
constexpr char PluginName[] = "quillon";

QMutex drawnMutex;
// Each text once: the plug-in draws its pages again many times a second.
QSet<QString> drawnTexts;

bool isPluginCode(const void* address)
{
    Dl_info info;
    return dladdr(address, &info) != 0 && info.dli_fname && std::strstr(info.dli_fname, PluginName);
}

void takeDrawnText(const void* caller, const QString& text)
{
    if (!isPluginCode(caller))
        return;
    QMutexLocker lock(&drawnMutex);
    drawnTexts.insert(text);
}

QStringList takeDrawnTexts()
{
    QMutexLocker lock(&drawnMutex);
    QStringList texts = std::exchange(drawnTexts, {}).values();
    texts.sort();
    return texts;
}

// Qt's own definition of a painter function this library stands in for.
template <typename Function>
Function qtDefinition(const char* mangledName)
{
    void* definition = dlsym(RTLD_NEXT, mangledName);
    if (!definition)
        qFatal("textdump: Qt has no %s", mangledName);
    return reinterpret_cast<Function>(definition);
}

// The sources of the catalogue's messages whose translation differs from them.
void readTranslatedSources(const QString& path, QSet<QString>& sources)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("textdump: cannot read the catalogue %s", qPrintable(path));
        return;
    }
    QXmlStreamReader xml(&file);
    QString source;
    for (xml.readNext(); !xml.atEnd(); xml.readNext()) {
        const bool start = xml.isStartElement();
        if (start && xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        if (!start || xml.name() != QLatin1String("translation"))
            continue;
        const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (!translation.isEmpty() && translation != source)
            sources.insert(source);
    }
}

QSet<QString> translatedSources()
{
    QSet<QString> sources;
    const QString catalogues = qEnvironmentVariable("TEXT_DUMP_CATALOGUES");
    for (const QString& path : catalogues.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        readTranslatedSources(path, sources);
    return sources;
}

// A button's text without its shortcut marks, as a catalogue holds it is compared too.
QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

void addModelTexts(const QAbstractItemModel* model, const QModelIndex& parent, QStringList& texts)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            texts << index.data(Qt::DisplayRole).toString();
            if (model->hasChildren(index))
                addModelTexts(model, index, texts);
        }
    }
}

void addWidgetTexts(const QWidget* widget, QStringList& texts)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        texts << label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        texts << button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        texts << group->title();
    if (auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    }
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    }
    if (auto* view = qobject_cast<const QAbstractItemView*>(widget); view && view->model())
        addModelTexts(view->model(), view->rootIndex(), texts);
}

QStringList visibleTexts()
{
    QStringList texts;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        texts << window->windowTitle();
        addWidgetTexts(window, texts);
        for (const QWidget* child : window->findChildren<QWidget*>()) {
            if (child->isVisible())
                addWidgetTexts(child, texts);
        }
    }
    return texts;
}

void writeTexts(const QString& path)
{
    static const QSet<QString> translated = translatedSources();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("textdump: cannot write %s", qPrintable(path));
        return;
    }
    QTextStream out(&file);
    QSet<QString> written;
    const auto write = [&](const char* kind, const QStringList& texts) {
        for (QString text : texts) {
            text = text.simplified();
            if (text.isEmpty() || written.contains(text))
                continue;
            written.insert(text);
            out << kind << '\t' << text << '\n';
            if (translated.contains(text) || translated.contains(withoutMnemonic(text)))
                out << "english\t" << text << '\n';
        }
    };
    write("text", visibleTexts());
    write("drawn", takeDrawnTexts());
    out.flush();
    file.commit();
}

void pollControlFile()
{
    const QString control = qEnvironmentVariable("TEXT_DUMP_CONTROL");
    QFile file(control);
    if (control.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const QString path = QString::fromUtf8(file.readLine()).trimmed();
    file.close();
    if (!path.isEmpty())
        writeTexts(path);
    QFile::remove(control);
}

void startPolling()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, &pollControlFile);
    timer->start(PollMs);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startPolling)

// The painter's text functions the plug-in calls; the others lead to these or draw no
// text of the plug-in's.

void QPainter::drawText(const QRect& rect, int flags, const QString& text, QRect* bounds)
{
    using Function = void (*)(QPainter*, const QRect&, int, const QString&, QRect*);
    static const auto qt = qtDefinition<Function>("_ZN8QPainter8drawTextERK5QRectiRK7QStringPS0_");
    takeDrawnText(__builtin_return_address(0), text);
    qt(this, rect, flags, text, bounds);
}

void QPainter::drawText(const QRectF& rect, int flags, const QString& text, QRectF* bounds)
{
    using Function = void (*)(QPainter*, const QRectF&, int, const QString&, QRectF*);
    static const auto qt = qtDefinition<Function>("_ZN8QPainter8drawTextERK6QRectFiRK7QStringPS0_");
    takeDrawnText(__builtin_return_address(0), text);
    qt(this, rect, flags, text, bounds);
}

void QPainter::drawText(const QRectF& rect, const QString& text, const QTextOption& option)
{
    using Function = void (*)(QPainter*, const QRectF&, const QString&, const QTextOption&);
    static const auto qt = qtDefinition<Function>("_ZN8QPainter8drawTextERK6QRectFRK7QStringRK11QTextOption");
    takeDrawnText(__builtin_return_address(0), text);
    qt(this, rect, text, option);
}

void QPainter::drawText(const QPointF& point, const QString& text)
{
    using Function = void (*)(QPainter*, const QPointF&, const QString&);
    static const auto qt = qtDefinition<Function>("_ZN8QPainter8drawTextERK7QPointFRK7QString");
    takeDrawnText(__builtin_return_address(0), text);
    qt(this, point, text);
}
