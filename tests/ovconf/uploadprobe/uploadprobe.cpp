// The configurator as the program starts it, with copies of the fake plug-in in both
// slots, on the X display it is given, over the meter its driver made: the volume root
// and the eject program come from $OVCONF_VOLUME_ROOTS and $OVCONF_EJECT_COMMAND. An
// upload is made from outside with xdotool, so the click, the question and the
// touch-and-hold hint run through the window system as a user's do.
//
//     uploadprobe meter|other WORK
//
// With "meter" the meter's configuration is loaded at start, with "other" the stored
// configuration "QOR-Default". WORK is the driver's folder, where the probe keeps its
// bundle and settings. Before "ready" it prints "working PATH", "configuration PATH"
// and "upload X Y" (the upload button's centre on the screen); then, as they happen,
// "box TITLE upload=enabled|disabled" with "button TEXT X Y" for each of its buttons,
// "hint shown upload=enabled|disabled", "hint closed" and "upload done unsaved=0|1".
// Every screen position is the centre of the thing on the root window.

#include "fakeplugin/fakeinstrumentscontrol.h"
#include "ovconf/helperfunctions.h"
#include "ovconf/longtouchhintdialog.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/multicontrolwidget.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfstart.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"
#include "testpaths.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

void printLine(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString centreText(const QWidget* widget)
{
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    return QStringLiteral("%1 %2").arg(centre.x()).arg(centre.y());
}

bool isShown(const QWidget* widget)
{
    return widget && widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed();
}

FakeInstrumentsControl* fakeInSlot(int slot)
{
    auto* object = g_pInstruments[slot] ? dynamic_cast<QObject*>(g_pInstruments[slot]) : nullptr;
    return object ? qobject_cast<FakeInstrumentsControl*>(object) : nullptr;
}

// The bundle beside the program: the fake plug-in in both slots, the build's resources.
bool makeBundle(const QString& root)
{
    const QString plugins = root + QStringLiteral("/PlugIns");
    return QDir().mkpath(root + QStringLiteral("/bin")) && QDir().mkpath(plugins)
        && QFile::copy(TestSupport::buildPath(OVCONF_FAKE_PLUGIN), plugins + QStringLiteral("/libsorvane.so"))
        && QFile::copy(TestSupport::buildPath(OVCONF_FAKE_PLUGIN), plugins + QStringLiteral("/libquillon.so"))
        && QFile::link(TestSupport::buildPath("Resources"), root + QStringLiteral("/Resources"));
}

// A settings store that shows the window at its size in the vertical layout, where the
// whole selector lies on the picture, and names the configuration to load.
void prepareSettings(const QString& folder, bool meter)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings settings(QStringLiteral("QOR"), QStringLiteral("Pravik PK2 - 1.0"));
    settings.setValue(QStringLiteral("app/fullScreen"), false);
    settings.setValue(QStringLiteral("app/isHorizontalScreen"), false);
    if (!meter)
        settings.setValue(QStringLiteral("app/lastConfigPath"), QStringLiteral("QOR-Default"));
}

// Answers the start's question about the meter's configuration.
class StartAnswer
{
public:
    explicit StartAnswer(QMessageBox::StandardButton answer)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [answer]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box->isVisible() && box->button(answer))
                box->button(answer)->click();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// The edit the plug-in would have made: each preset gets a preview screenshot, so that
// its cover is composed on upload, and the settings name a firmware the check accepts.
void editWorkingFolder(const QString& working, FakeInstrumentsControl& menuView)
{
    QVariantList records;
    QDirIterator it(working, {QStringLiteral("*.XML")}, QDir::Files | QDir::CaseSensitive, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString presetFile = it.next();
        const bool horizontal = presetFile.contains(QLatin1String("/ov5h/"));
        QImage preview(horizontal ? QSize(480, 272) : QSize(272, 480), QImage::Format_RGB32);
        preview.fill(QColor(30, 40, 60));
        QPainter painter(&preview);
        painter.fillRect(QRect(20, 60, 40, 150), QColor(40, 200, 60));
        painter.end();
        preview.save(presetFile + QStringLiteral(".png"));
        menuView.reportChange(presetFile + QStringLiteral(".png"));
        records.append(QVariantMap{{"name", it.fileInfo().completeBaseName()},
                                   {"presetFileName", presetFile},
                                   {"presetPreviewFileName", presetFile + QStringLiteral(".png")},
                                   {"horizontal", horizontal}});
    }
    menuView.setAnswers(QStringLiteral("QueryPresetList"), {QVariantMap{{"records", records}}});
    menuView.setAnswers(QStringLiteral("QueryPresetQuickInfo"),
                        {QVariantMap{{"domainName", "AES 1"}, {"red", 0}, {"green", 120}, {"blue", 255},
                                     {"alpha", 255}, {"loudnessType", "EBU"}, {"loudnessLogo", true}}});
    QFile settings(working + QStringLiteral("/global.xml"));
    if (settings.open(QIODevice::ReadOnly)) {
        QByteArray text = settings.readAll();
        settings.close();
        text.replace("OV5_0.00", "OV5_3.20");
        if (settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
            settings.write(text);
        settings.close();
        menuView.reportChange(settings.fileName());
    }
    g_Settings->setSaveState(true);
}

// Reports the dialogs of an upload and the upload button's state while they show.
class Reporter
{
public:
    explicit Reporter(QPushButton* upload)
        : m_upload(upload)
    {
    }

    void report()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box != m_box && isShown(box)) {
            m_box = box;
            printLine(QStringLiteral("box ") + box->windowTitle() + uploadState());
            for (QAbstractButton* button : box->buttons())
                printLine(QStringLiteral("button ") + button->text().remove(QLatin1Char('&')) + QLatin1Char(' ')
                          + centreText(button));
        }
        if (auto* hint = qobject_cast<LongTouchHintDialog*>(modal); hint && hint != m_hint && isShown(hint)) {
            m_hint = hint;
            printLine(QStringLiteral("hint shown") + uploadState());
        }
        if (m_hintShown && !isShown(m_hint))
            printLine(QStringLiteral("hint closed"));
        m_hintShown = isShown(m_hint);
    }

private:
    QString uploadState() const
    {
        return m_upload->isEnabled() ? QStringLiteral(" upload=enabled") : QStringLiteral(" upload=disabled");
    }

    QPushButton* m_upload;
    QPointer<QMessageBox> m_box;
    QPointer<LongTouchHintDialog> m_hint;
    bool m_hintShown = false;
};

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    registerOvConfResources();
    OvConfApp app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return 2;
    const bool meter = arguments.at(1) == QLatin1String("meter");
    const QString work = arguments.at(2);
    if (!makeBundle(work + QStringLiteral("/bundle")))
        return 1;
    PlatformPaths::setProgramFolder(work + QStringLiteral("/bundle/bin"));
    InitDefaultPath();
    prepareSettings(work + QStringLiteral("/settings"), meter);

    std::unique_ptr<MainOvConfWindow> window;
    {
        StartAnswer answer(meter ? QMessageBox::Yes : QMessageBox::No);
        window = startConfigurator(app);
    }
    FakeInstrumentsControl* menuView = fakeInSlot(1);
    if (!menuView || g_App->isCurrentConfigurationHwDevice() != meter)
        return 1;
    editWorkingFolder(g_App->getTempConfigPath(), *menuView);

    QPushButton* upload = window->configurationSelector()->getUploadButton();
    // Connected after the window's own slot, so it runs once the upload has ended.
    QObject::connect(upload, &QPushButton::clicked, []() {
        printLine(QStringLiteral("upload done unsaved=%1").arg(g_Settings->getSaveState() ? 1 : 0));
    });
    printLine(QStringLiteral("working ") + g_App->getTempConfigPath());
    printLine(QStringLiteral("configuration ") + g_App->getCurrentConfigPath(true));

    Reporter reporter(upload);
    bool ready = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&reporter, &ready, upload]() {
        if (!ready && isShown(upload->window())) {
            ready = true;
            printLine(QStringLiteral("upload ") + centreText(upload));
            printLine(QStringLiteral("ready"));
        }
        reporter.report();
    });
    poll.start();
    const int exitCode = app.exec();
    window.reset();
    return exitCode;
}
