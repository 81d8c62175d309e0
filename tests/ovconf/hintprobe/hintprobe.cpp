// Shows the touch-and-hold hint after an eject, on the X display it is given, and
// reports what the window system says of it: xwininfo's lines on the standard output
// and a picture of the screen in the file named by the only argument. Ejects nothing:
// the eject program is /bin/true.
#include "ovconf/longtouchhintdialog.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfstart.h"
#include "ovconf/platform/volumeejector.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

bool reportHint(LongTouchHintDialog* hint, const QString& screenshot)
{
    QProcess xwininfo;
    xwininfo.setProcessChannelMode(QProcess::MergedChannels);
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(hint->winId())});
    if (!xwininfo.waitForFinished(30000))
        return false;
    std::fputs(xwininfo.readAll().constData(), stdout);
    std::fflush(stdout);
    return QGuiApplication::primaryScreen()->grabWindow(0).save(screenshot);
}

} // namespace

int main(int argc, char** argv)
{
    registerOvConfResources();
    OvConfApp app(argc, argv);
    if (app.arguments().size() != 2)
        return 2;
    const QString screenshot = app.arguments().at(1);
    QWidget window;
    window.setGeometry(100, 60, 1000, 900);
    window.show();
    app.setMainWindow(&window);
    VolumeEjector::setEjectCommand(QStringLiteral("/bin/true"));

    bool reported = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto* hint = qobject_cast<LongTouchHintDialog*>(QApplication::activeModalWidget());
        if (!hint || !hint->windowHandle() || !hint->windowHandle()->isExposed())
            return;
        poll.stop();
        // Give the window system a moment to draw before the picture is taken.
        QTimer::singleShot(300, hint, [&, hint]() {
            reported = reportHint(hint, screenshot);
            emit hint->emClose();
        });
    });
    poll.start();
    const bool ejected = app.ejectUsbDevice(QStringLiteral("/nonexistent/QOR-OV5"));
    return ejected && reported ? 0 : 1;
}
