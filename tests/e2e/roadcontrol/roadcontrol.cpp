// The operator's road once more without a screen: the edits the road made through the
// configurator's window, read from the list it kept, made here through the calls the
// configurator makes into the meter's plug-ins for them, with the built plug-ins in
// both slots, on a copy of the configuration the road started from. What the plug-ins
// write is what the road's saved configuration should hold.
//
//     roadcontrol CONFIGURATION EDITS SAVED
//
// EDITS holds one edit a line, its fields apart by tabs; presets are named by their
// path inside the configuration ("ov5v/preset/NAME.XML"):
//     load PRESET                       loaded from the list, the screen turned first when
//                                       its orientation is the other one
//     new NAME vertical|horizontal      made from the template, its audio group confirmed
//     duplicate NAME                    the loaded preset duplicated under NAME and loaded
//     rename PRESET NAME                renamed in the list (the list moves its logo; the
//                                       pictures are not the plug-ins' and stay as they are)
//     delete PRESET                     deleted from the list
//     add CLASS GROUP HORIZONTAL X0 Y0 WIDTH HEIGHT    dropped onto the raster (cells)
//     move CLASS GROUP X0 Y0 WIDTH HEIGHT               moved or resized on the raster
//     remove CLASS GROUP                                removed with its close button
//     group NAME CURRENT-GROUP          "New Audiogroup..." chosen in the group box while it
//                                       showed CURRENT-GROUP, its settings accepted; NAME is
//                                       the name expected
//     standard GROUP TYPED              the first standard the loudness box holds whose
//                                       name starts with the typed keys
//     save                              the working folder saved as the configuration SAVED
// Runs on any platform; the road gives it the offscreen one and a home of its own.
// Ends with 1 and a line on the first edit that fails.

#include "ovconf/chooseaudiogroupdialog.h"
#include "ovconf/grouplist.h"
#include "ovconf/helperfunctions.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfstart.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/pluginslots.h"
#include "ovconf/presettabwidget.h"
#include "ovconf/settings.h"
#include "testpaths.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// The instrument view's size on the window's backdrop in each orientation, and the
// menu view's.
const QSize s_verticalViewSize(211, 364);
const QSize s_horizontalViewSize(350, 195);
const QSize s_menuViewSize(400, 500);
// How long the events of an edit run on after it: the plug-ins' repaints and previews
// are timed.
constexpr int s_settleMs = 50;

void settle()
{
    const QDeadlineTimer deadline(s_settleMs);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The configurator without its window: the two host widgets the plug-ins draw into, the
// working folder, and the edits.
class RoadControl
{
public:
    RoadControl(const QString& working, const QString& saved)
        : m_working(working)
        , m_saved(saved)
    {
        m_instrumentHost.resize(s_verticalViewSize);
        m_menuHost.resize(s_menuViewSize);
        g_Host.SetParentWidget(&m_instrumentHost, IOVHost::ParentInstrumentWidget);
        g_Host.SetParentWidget(&m_menuHost, IOVHost::ParentMenuWidget);
        m_instrumentHost.show();
    }
    // As the window's views go: the slots are emptied before the widgets the plug-ins
    // draw into.
    ~RoadControl()
    {
        for (int slot = 0; slot < PluginSlots::SlotCount; ++slot) {
            if (g_pInstruments[slot])
                g_App->RemoveInstruments(g_pInstruments[slot]);
            g_pInstruments[slot] = nullptr;
            g_Host.SetParentWidget(nullptr, IOVHost::enParentWidgetId(slot));
        }
    }
    RoadControl(const RoadControl&) = delete;
    RoadControl& operator=(const RoadControl&) = delete;

    // The first start: the plug-ins loaded into their slots over the working folder,
    // then its start-up preset loaded.
    bool start()
    {
        g_App->setTempConfigPath(m_working);
        g_App->loadPlugins();
        if (!g_pInstruments[IOVHost::ParentInstrumentWidget] || !g_pInstruments[IOVHost::ParentMenuWidget])
            return failed(QStringLiteral("the plug-ins did not fill both slots"));
        InstrumentsWrappers::ReloadGlobalConfigAndDefaultPreset();
        viewSizeChanged();
        InstrumentsWrappers::LoadStartPreset();
        g_App->LoadPreset(g_App->getLastLoadedPreset());
        settle();
        return !g_App->getLastLoadedPreset().isEmpty() || failed(QStringLiteral("no start-up preset loaded"));
    }

    bool run(const QStringList& edit)
    {
        using Edit = std::function<bool(RoadControl*, const QStringList&)>;
        static const std::map<QString, std::pair<int, Edit>> edits = {
            {QStringLiteral("load"), {1, &RoadControl::load}},
            {QStringLiteral("new"), {2, &RoadControl::newPreset}},
            {QStringLiteral("duplicate"), {1, &RoadControl::duplicate}},
            {QStringLiteral("rename"), {2, &RoadControl::rename}},
            {QStringLiteral("delete"), {1, &RoadControl::remove}},
            {QStringLiteral("add"), {7, &RoadControl::addInstrument}},
            {QStringLiteral("move"), {6, &RoadControl::moveInstrument}},
            {QStringLiteral("remove"), {2, &RoadControl::removeInstrument}},
            {QStringLiteral("group"), {2, &RoadControl::newGroup}},
            {QStringLiteral("standard"), {2, &RoadControl::setStandard}},
            {QStringLiteral("save"), {0, &RoadControl::save}},
        };
        const auto found = edits.find(edit.value(0));
        if (found == edits.end() || edit.size() != found->second.first + 1)
            return failed(QStringLiteral("unknown edit"));
        const bool done = found->second.second(this, edit.mid(1));
        settle();
        return done;
    }

    QString failure() const { return m_failure; }

private:
    bool failed(const QString& why)
    {
        m_failure = why;
        return false;
    }

    QString presetFile(const QString& relative) const { return m_working + QLatin1Char('/') + relative; }

    void viewSizeChanged()
    {
        if (IInstruments* plugin = g_pInstruments[IOVHost::ParentInstrumentWidget])
            plugin->ChangeDestinationWidgetSize(m_instrumentHost.width(), m_instrumentHost.height());
    }

    // What the window does when a preset of the other orientation is loaded: the
    // instrument view is prepared, given its new size and turned, and the setting follows.
    void turnTo(bool horizontal)
    {
        if (g_Settings->isHorizontalScreen() == horizontal)
            return;
        InstrumentsWrappers::PrepareScreenRotation(horizontal);
        m_instrumentHost.resize(horizontal ? s_horizontalViewSize : s_verticalViewSize);
        InstrumentsWrappers::ScreenRotation(horizontal);
        viewSizeChanged();
        g_Settings->setHorizontalScreen(horizontal);
    }

    bool loaded(const QString& file)
    {
        return g_App->getLastLoadedPreset() == file || failed(QStringLiteral("the plug-ins did not load ") + file);
    }

    bool load(const QStringList& fields)
    {
        const QString file = presetFile(fields[0]);
        turnTo(fields[0].startsWith(QLatin1String("ov5h/")));
        g_App->LoadPreset(file);
        return loaded(file);
    }

    // The preset page's new preset, then the instrument page's question for its audio
    // group answered with what it proposes.
    bool newPreset(const QStringList& fields)
    {
        const bool horizontal = fields[1] == QLatin1String("horizontal");
        turnTo(horizontal);
        if (!PresetTabWidget::newPresetFromTemplate(fields[0], horizontal))
            return failed(QStringLiteral("no new preset from the template"));
        QString group;
        QString standard;
        {
            ChooseAudiogroupDialog dialog(nullptr);
            group = dialog.getAudioGroup();
            standard = dialog.getLoudnessType();
        }
        InstrumentsWrappers::SetLoudnessType(group, standard);
        return true;
    }

    bool duplicate(const QStringList& fields)
    {
        QString copied;
        if (!copyPresetAndContent(g_App->getLastLoadedPreset(), QString(), fields[0], &copied))
            return failed(QStringLiteral("the loaded preset was not duplicated"));
        g_App->LoadPreset(copied);
        return loaded(copied);
    }

    bool rename(const QStringList& fields)
    {
        return g_App->RenamePreset(presetFile(fields[0]), fields[1]) || failed(QStringLiteral("not renamed"));
    }

    // The list's delete: the preset file, its preview and its cover image, those that
    // are there.
    bool remove(const QStringList& fields)
    {
        const QString file = presetFile(fields[0]);
        const QString preview = file + QStringLiteral(".png");
        rmFile(file);
        rmFile(preview);
        rmFile(QString(preview).remove(QStringLiteral(".XML")));
        return !QFileInfo::exists(file) || failed(QStringLiteral("not deleted"));
    }

    static int number(const QString& text) { return text.toInt(); }

    bool addInstrument(const QStringList& fields)
    {
        return InstrumentsWrappers::AddInstrument(fields[0], fields[1], fields[2] == QLatin1String("1"),
                                                  number(fields[3]), number(fields[4]), number(fields[5]),
                                                  number(fields[6]))
            || failed(QStringLiteral("the plug-in refused the instrument"));
    }

    bool moveInstrument(const QStringList& fields)
    {
        return InstrumentsWrappers::UpdateInstrumentSize(fields[0], fields[1], number(fields[2]), number(fields[3]),
                                                         number(fields[4]), number(fields[5]))
            || failed(QStringLiteral("the plug-in refused the place"));
    }

    bool removeInstrument(const QStringList& fields)
    {
        return InstrumentsWrappers::RemoveInstrument(fields[0], fields[1])
            || failed(QStringLiteral("the plug-in did not remove the instrument"));
    }

    // The standard the loudness box shows for a group: none for a group without one.
    static QString shownStandard(const QString& group)
    {
        QVector<GroupList> groups;
        InstrumentsWrappers::QueryGroupListVector(groups);
        for (const GroupList& entry : std::as_const(groups)) {
            if (entry.getName() == group)
                return entry.getLoudnessType();
        }
        return QString();
    }

    // The group box's new group, with the standard the loudness box showed: the plug-in
    // names it, its settings dialog shows the menu view's group page, whose Ok goes back a
    // page, saves and closes it.
    bool newGroup(const QStringList& fields)
    {
        QString group = InstrumentsWrappers::AddNewAudioGroup(shownStandard(fields[1]), fields[1]);
        if (group != fields[0])
            return failed(QStringLiteral("the plug-in named the new group '") + group + QLatin1Char('\''));
        QWidget dialogHost;
        dialogHost.resize(s_menuViewSize);
        QWidget* previous = InstrumentsWrappers::ShowAudioGroupMenuGlobal(&dialogHost, &group);
        settle();
        InstrumentsWrappers::BackButtonPressed(NSInstruments::MenuAudioGroup);
        InstrumentsWrappers::CloseCurrentMenu(false);
        InstrumentsWrappers::HideAudioGroupMenuGlobal(previous);
        return true;
    }

    bool setStandard(const QStringList& fields)
    {
        QVector<QString> standards;
        InstrumentsWrappers::QueryLoudnessListVector(standards);
        for (const QString& standard : std::as_const(standards)) {
            if (standard.startsWith(fields[1], Qt::CaseInsensitive))
                return InstrumentsWrappers::SetLoudnessType(fields[0], standard)
                    || failed(QStringLiteral("the plug-in kept the group's standard"));
        }
        return failed(QStringLiteral("no standard starts with the typed keys"));
    }

    bool save(const QStringList&)
    {
        return cpDir(m_working, m_saved, false, 0) || failed(QStringLiteral("the configuration was not saved"));
    }

    QWidget m_instrumentHost;
    QWidget m_menuHost;
    QString m_working;
    QString m_saved;
    QString m_failure;
};

int fail(const QString& message)
{
    std::fprintf(stderr, "roadcontrol: %s\n", qPrintable(message));
    return 1;
}

int runEdits(RoadControl& control, const QString& editsFile)
{
    QFile file(editsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read ") + editsFile);
    if (!control.start())
        return fail(control.failure());
    QTextStream lines(&file);
    for (int number = 1; !lines.atEnd(); ++number) {
        const QString line = lines.readLine();
        if (line.isEmpty())
            continue;
        qDebug().noquote() << "roadcontrol edit:" << line;
        if (!control.run(line.split(QLatin1Char('\t'))))
            return fail(QStringLiteral("edit %1 '%2': %3").arg(number).arg(line, control.failure()));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    registerOvConfResources();
    OvConfApp app(argc, argv);
    if (argc != 4)
        return fail(QStringLiteral("usage: roadcontrol CONFIGURATION EDITS SAVED"));
    const QString configuration = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString edits = QString::fromLocal8Bit(argv[2]);
    const QString saved = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();
    QCoreApplication::setOrganizationName(QStringLiteral("QOR"));
    QCoreApplication::setApplicationName(QStringLiteral("Pravik PK2 - 1.0"));
    initSettings();
    PlatformPaths::setProgramFolder(TestSupport::buildPath("bin"));
    InitDefaultPath();
    QTemporaryDir folder;
    const QString working = folder.path() + QStringLiteral("/QOR-TMP");
    if (!folder.isValid() || !cpDir(configuration, working, true, 0))
        return fail(QStringLiteral("cannot copy ") + configuration);
    int status = 0;
    {
        RoadControl control(working, saved);
        status = runEdits(control, edits);
        // The plug-ins end their meter applications when the event loop ends, as the
        // configurator's does before its window goes.
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        app.exec();
    }
    QThreadPool::globalInstance()->waitForDone();
    return status;
}
