/*
 * Finds the meter's volume, reads its firmware version and follows it as it comes and goes. Volume
 * changes arrive in updateConnectedDevices, which compares what is mounted with m_deviceConnected
 * and acts only on a difference. An arrival emits OV5Connected, which also closes the hint shown
 * by ejectUsbDevice, and then checks the firmware. That check can block while the configuration
 * folder is awaited.
 */
#include "ovconf/ovconfapp.h"

#include "ovconf/globalsettingsfile.h"
#include "ovconf/longtouchhintdialog.h"
#include "ovconf/modalmessage.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/platform/volumeejector.h"
#include "ovconf/platform/volumeroots.h"
#include "ovconf/platform/waitclock.h"

#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <cstdio>

namespace {

// Versions compare as decimal numbers: 3.20 and 3.15 itself pass, 3.1 does not.
const double s_minimumFirmwareVersion = 3.15;
const qint64 s_folderWaitMs = 5000;
// Short enough that the folder is seen soon after it appears, long enough to leave the core idle.
const int s_folderPollMs = 20;

// The number after the last "_" of a version text such as OV5_3.20; 0.0 when it is none.
double firmwareNumberFromText(const QString& text)
{
    // For OV5_3.20 the "_" is at 3, so the text from 4 on, "3.20", is converted. Without a "_" the
    // index is -1 and the whole text is taken.
    const QString number = text.mid(text.lastIndexOf(QLatin1Char('_')) + 1);
    bool ok = false;
    const double version = number.toDouble(&ok);
    return ok ? version : 0.0;
}

// Polls for the folder until it exists or the wait is over; true when it is there.
bool waitForFolder(const QString& folder)
{
    WaitClock& clock = WaitClock::instance();
    const qint64 start = clock.nowMs();
    while (!QFileInfo::exists(folder)) {
        // The time is tested before each sleep, so the wait can overrun by a step: at 4990 ms it
        // sleeps once more, looks for the folder again and only then gives up.
        if (clock.nowMs() - start >= s_folderWaitMs)
            return false;
        clock.sleepMs(s_folderPollMs);
    }
    return true;
}

void centreOn(QWidget* dialog, QWidget* window)
{
    QRect area = window ? window->geometry() : QRect();
    // Without a window the rectangle is null, and the primary screen is used instead.
    if (area.isEmpty() && QGuiApplication::primaryScreen())
        area = QGuiApplication::primaryScreen()->availableGeometry();
    // A 200 x 100 dialog over a 1000 x 800 area at the origin goes to (499 - 99, 399 - 49) = (400,
    // 350).
    dialog->move(area.center() - dialog->rect().center());
}

} // namespace

QString OvConfApp::getOv5Drive() const
{
    return VolumeRoots::findVolume(g_DeviceName);
}

QString OvConfApp::getOv5Device() const
{
    const QString drive = getOv5Drive();
    qDebug().noquote() << "OV5-Path pre analyse: " + drive;
    // Stays empty without a volume, because callers test for that; joining would give "/configfs".
    const QString device = drive.isEmpty() ? QString() : drive + QStringLiteral("/configfs");
    qDebug().noquote() << "OV5-Path: " + device;
    return device;
}

double OvConfApp::getFirmwareVersionFromDevice(QString folder)
{
    if (folder.isEmpty())
        folder = getOv5Device();
    if (folder.isEmpty())
        return 0.0;
    // Set before the wait and kept after a timeout, so a later volume change with the meter still
    // mounted does not count as a new arrival.
    setDeviceConnected(true);
    if (!waitForFolder(folder)) {
        qDebug() << "Timeout";
        return -1.0;
    }
    const QString absolute = QFileInfo(folder).absoluteFilePath() + QStringLiteral("/global.xml");
    // The canonical path is empty when the file does not exist; the absolute one then stands in.
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    return firmwareNumberFromText(firmwareVersionText(canonical.isEmpty() ? absolute : canonical));
}

void OvConfApp::checkFirmwareVersion()
{
    const double version = getFirmwareVersionFromDevice(QString());
    qDebug() << "Found device with version" << version;
    // The results 0.0 and -1.0 lie below the minimum too, so an unreadable version or a timeout
    // also brings the warning.
    if (version >= s_minimumFirmwareVersion)
        return;
    showModalMessage(QMessageBox::Warning, tr("Incompatible versions."),
                     tr("The Pravik could be incompatible to the firmware of the OV5 device. Please check for the "
                        "latest firmware version on the QOR web site. "),
                     QMessageBox::Ok);
}

void OvConfApp::updateConnectedDevices(QString)
{
    const bool present = !getOv5Device().isEmpty();
    if (!m_deviceConnected && present) {
        qDebug() << "OV connected!";
        emit OV5Connected();
        // Must come before the check, whose message box runs an event loop: a volume change
        // handled there would otherwise announce the meter again.
        setDeviceConnected(true);
        checkFirmwareVersion();
        return;
    }
    if (m_deviceConnected && !present) {
        qDebug() << "OV disconnected";
        setDeviceConnected(false);
    }
}

bool OvConfApp::ejectUsbDevice(const QString& volumePath)
{
    const int exitCode = VolumeEjector().eject(volumePath);
    if (exitCode == VolumeEjector::VolumeNotFound) {
        std::printf("Could not find device, trying to copy anyway. \n");
        std::fflush(stdout);
    }
    const bool ejected = exitCode == VolumeEjector::Ejected || exitCode == 1
        || exitCode == VolumeEjector::VolumeNotFound;
    if (!ejected) {
        showModalMessage(QMessageBox::Warning, tr("Warning"),
                         tr("Can't copy presets to device. Please ensure it is connected properly. "),
                         QMessageBox::Ok);
        return false;
    }
    // The main window may go while the hint runs; the dialog then goes with it.
    QPointer<LongTouchHintDialog> hint = new LongTouchHintDialog(m_mainWindow);
    hint->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    centreOn(hint, m_mainWindow);
    // The volume watcher's signals are handled in the event loop of exec. The meter must first be
    // seen gone, which clears m_deviceConnected, before its return emits OV5Connected and closes
    // the hint.
    connect(this, &OvConfApp::OV5Connected, hint, &QWidget::close);
    hint->exec();
    delete hint;
    return true;
}
