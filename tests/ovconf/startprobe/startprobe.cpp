// Starts the configurator as the program does, on the bundle whose program folder it is
// given, and ends after one turn of the event loop: the start tests run it as a child
// process, so that the plug-ins it loads and the settings and folders it finds are the
// test's own.
//
//     startprobe PROGRAM_FOLDER [--run-on]
//
// Every message box is answered with its escape button (else its default one) and
// written to standard output as "box: title|text". Then come "window: shown" or
// "window: none" and the process's peak memory as /proc/self/status gives it. With
// --run-on the boxes are left alone from then on, and the program runs as the
// configurator does until something ends it, such as the loss of its display.

#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfstart.h"
#include "ovconf/platform/platformpaths.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void printLine(const QString& text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

void answerOpenBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box->property("answered").toBool())
        return;
    box->setProperty("answered", true);
    printLine(QStringLiteral("box: ") + box->windowTitle() + QLatin1Char('|') + box->text());
    QAbstractButton* button = box->escapeButton();
    if (!button)
        button = box->defaultButton();
    if (button)
        button->click();
    else
        box->close();
}

// The "VmHWM:" line of /proc/self/status, or a note that there is none.
QString peakMemoryLine()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("VmHWM: unknown");
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("VmHWM:"))
            return QString::fromLatin1(line);
    }
    return QStringLiteral("VmHWM: unknown");
}

} // namespace

int main(int argc, char** argv)
{
    const bool runOn = argc == 3 && qstrcmp(argv[2], "--run-on") == 0;
    if (argc != 2 && !runOn) {
        std::fprintf(stderr, "usage: startprobe PROGRAM_FOLDER [--run-on]\n");
        return 2;
    }
    registerOvConfResources();
    OvConfApp app(argc, argv);
    PlatformPaths::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    InitDefaultPath();
    QTimer boxes;
    boxes.setInterval(0);
    QObject::connect(&boxes, &QTimer::timeout, &answerOpenBox);
    boxes.start();

    std::unique_ptr<MainOvConfWindow> window = startConfigurator(app);
    printLine(window && window->isVisible() ? QStringLiteral("window: shown") : QStringLiteral("window: none"));
    printLine(peakMemoryLine());
    if (runOn) {
        boxes.stop();
    } else {
        // The program's end as its event loop ends, after one turn of it: without asking
        // the window to close (an unsaved configuration's question would keep it), and
        // with the plug-ins' own end on aboutToQuit.
        QTimer::singleShot(0, &app, []() { QCoreApplication::exit(0); });
    }
    const int exitCode = app.exec();
    window.reset();
    return exitCode;
}
