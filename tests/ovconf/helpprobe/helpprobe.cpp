// Opens the configurator's help once and ends: the help tests run it as a child
// process with a recording "xdg-open" first on its PATH and the environment variables
// they test, so the test process never changes its own environment and the desktop's
// real viewer never starts.
//
//     helpprobe PROGRAM_FOLDER LANGUAGE SETTINGS_FOLDER
//
// Every message box is answered with OK and written to standard output as
// "box: title|text"; the last line is "done".

#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/settings.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void answerOpenBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box->property("answered").toBool())
        return;
    box->setProperty("answered", true);
    const QByteArray line = (QStringLiteral("box: ") + box->windowTitle() + QLatin1Char('|') + box->text()).toUtf8();
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
    if (QAbstractButton* button = box->button(QMessageBox::Ok))
        button->click();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: helpprobe PROGRAM_FOLDER LANGUAGE SETTINGS_FOLDER\n");
        return 2;
    }
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromLocal8Bit(argv[3]));
    QCoreApplication::setOrganizationName(QStringLiteral("QOR"));
    QCoreApplication::setApplicationName(QStringLiteral("Pravik PK2 - help probe"));
    OvConfApp app(argc, argv);
    PlatformPaths::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    InitDefaultPath();
    initSettings();
    g_Settings->setLanguage(QString::fromLocal8Bit(argv[2]));

    auto window = std::make_unique<MainOvConfWindow>();
    app.setMainWindow(window.get());
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, &answerOpenBox);
    boxes.start(0);
    app.showHelp();
    app.setMainWindow(nullptr);
    window.reset();
    delete g_Settings;
    g_Settings = nullptr;
    std::printf("done\n");
    return 0;
}
