/*
 * Stands in for the meter plug-in: interface methods turn their arguments into text and pass them
 * to call(), which logs them, runs the callbacks scripted for that operation against the host and
 * hands back the next scripted answer. The methods convert that answer to their own return type.
 * List queries pass it through fillList, which allocates an array that the matching Free method
 * deletes. LoadInstruments stores the host, so callbacks have an effect only from then on. No
 * preset, group or instrument state is kept between calls, so a test scripts each change it
 * expects to see. Changed files and failed writes wait in queues of their own, outside the log.
 */
#include "fakeinstrumentsclient.h"

#include "utility/storedfile.h"

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <chrono>

namespace {

// The text overloads fix how arguments appear in the call log, and tests compare against these
// exact words.
QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString text(int value)
{
    return QString::number(value);
}

// A missing string is logged as the bare word null, the same text that a string holding that word
// gives.
QString text(const QString* value)
{
    return value ? *value : QStringLiteral("null");
}

// Only whether the pointer is set is logged, because an address differs between runs. It has a
// name of its own because an array pointer given to text() would convert to bool and be logged as
// true.
QString pointerText(const void* value)
{
    return value ? QStringLiteral("ptr") : QStringLiteral("null");
}

// The view a fake plug-in shows in its host widget: large enough to see, coloured by slot.
const QSize s_fakeViewSize(400, 240);

// A list answer scripted as a map: "records" (maps of the record's fields) become a new
// array; "count" overrides the count handed back, "nullArray" keeps the array null and
// "result" is the answer (true by default). Any other answer fills nothing.
template <typename Record, typename Fill>
bool fillList(const QVariant& answer, Record** array, int* count, Fill fill)
{
    // An answer that is not a map converts to an empty map, so it takes the early return below: a
    // plain true or false is handed back as it is, an unscripted answer counts as false, and array
    // and count stay untouched.
    const QVariantMap script = answer.toMap();
    if (!array || !count || !script.contains(QStringLiteral("records")))
        return answer.toBool();
    const QVariantList records = script.value(QStringLiteral("records")).toList();
    // The array is sized by the records and not by "count": two records with "count" 5 give an
    // array of two and a reported count of 5. With no records, or with "nullArray", the caller's
    // pointer keeps its value while the count is still written, so two records with "nullArray"
    // report 2.
    if (!records.isEmpty() && !script.value(QStringLiteral("nullArray")).toBool()) {
        *array = new Record[records.size()];
        for (int i = 0; i < records.size(); ++i)
            fill((*array)[i], records.at(i).toMap());
    }
    *count = int(script.value(QStringLiteral("count"), int(records.size())).toInt());
    // The array and count are already filled here, so a script with "result" false hands back
    // records together with a failure.
    return script.value(QStringLiteral("result"), true).toBool();
}

// A field absent from the script reads as an empty string or false, so scripts need to name only
// what a test looks at.
void fillPreset(NSInstruments::PresetListItem& record, const QVariantMap& fields)
{
    record.name = fields.value(QStringLiteral("name")).toString();
    record.presetFileName = fields.value(QStringLiteral("presetFileName")).toString();
    record.presetPreviewFileName = fields.value(QStringLiteral("presetPreviewFileName")).toString();
    record.horizontal = fields.value(QStringLiteral("horizontal")).toBool();
}

void fillLoudness(NSInstruments::LoudnessListItem& record, const QVariantMap& fields)
{
    record.name = fields.value(QStringLiteral("name")).toString();
}

// A missing "alpha" becomes 0 here, whereas fillPosition takes 255, and a missing "empty" becomes
// false. Scripts for groups should therefore state both.
void fillGroup(NSInstruments::GroupListItem& record, const QVariantMap& fields)
{
    record.name = fields.value(QStringLiteral("name")).toString();
    record.red = fields.value(QStringLiteral("red")).toInt();
    record.green = fields.value(QStringLiteral("green")).toInt();
    record.blue = fields.value(QStringLiteral("blue")).toInt();
    record.alpha = fields.value(QStringLiteral("alpha")).toInt();
    record.loudnessType = fields.value(QStringLiteral("loudnessType")).toString();
    record.empty = fields.value(QStringLiteral("empty")).toBool();
    record.domainNotAllowed = fields.value(QStringLiteral("domainNotAllowed")).toBool();
}

void fillInstrument(NSInstruments::InstrumentListItem& record, const QVariantMap& fields)
{
    record.label = fields.value(QStringLiteral("label")).toString();
    record.internalName = fields.value(QStringLiteral("internalName")).toString();
    record.iconFileName = fields.value(QStringLiteral("iconFileName")).toString();
    record.previewFileName = fields.value(QStringLiteral("previewFileName")).toString();
    record.defaultPixelWidth = fields.value(QStringLiteral("defaultPixelWidth")).toInt();
    record.defaultPixelHeight = fields.value(QStringLiteral("defaultPixelHeight")).toInt();
    record.minPixelWidth = fields.value(QStringLiteral("minPixelWidth")).toInt();
    record.minPixelHeight = fields.value(QStringLiteral("minPixelHeight")).toInt();
    record.rotation = fields.value(QStringLiteral("rotation")).toInt();
}

// Scripts give places and sizes as QRect and QSize values, which are spread here over the record's
// separate integers. A missing rectangle gives zeros throughout.
void fillPosition(NSInstruments::InstrumentPositionItem& record, const QVariantMap& fields)
{
    record.internalName = fields.value(QStringLiteral("internalName")).toString();
    record.groupName = fields.value(QStringLiteral("groupName")).toString();
    record.red = fields.value(QStringLiteral("red")).toInt();
    record.green = fields.value(QStringLiteral("green")).toInt();
    record.blue = fields.value(QStringLiteral("blue")).toInt();
    record.alpha = fields.value(QStringLiteral("alpha"), 255).toInt();
    record.focus = fields.value(QStringLiteral("focus")).toBool();
    const QRect pixel = fields.value(QStringLiteral("pixel")).toRect();
    record.pixelX = pixel.x();
    record.pixelY = pixel.y();
    record.pixelWidth = pixel.width();
    record.pixelHeight = pixel.height();
    const QRect raster = fields.value(QStringLiteral("raster")).toRect();
    record.rasterX0 = raster.x();
    record.rasterY0 = raster.y();
    record.rasterWidth = raster.width();
    record.rasterHeight = raster.height();
    // A missing "minSize" or "defaultSize" reads as an invalid QSize, so the record gets -1 by -1
    // and not 0 by 0.
    const QSize minimum = fields.value(QStringLiteral("minSize")).toSize();
    record.minRasterWidth = minimum.width();
    record.minRasterHeight = minimum.height();
    const QSize standard = fields.value(QStringLiteral("defaultSize")).toSize();
    record.defaultRasterWidth = standard.width();
    record.defaultRasterHeight = standard.height();
}

} // namespace

// Replaces whatever answers were left for the operation. They are used in order, and the last one
// stays in force.
void FakeInstrumentsClient::setAnswers(const QString& operation, const QVariantList& answers)
{
    m_answers.insert(operation, answers);
}

// The whole list runs during the next call of the operation and is then used up. Each entry holds
// a host method's name followed by up to two arguments.
void FakeInstrumentsClient::setCallbacks(const QString& operation, const QList<QVariantList>& callbacks)
{
    m_callbacks.insert(operation, callbacks);
}

// The entry is logged before any callback runs, so calls that the host makes in response appear
// after the one that caused them. The form is the operation, a bracket and the arguments, as in
// "RenamePreset(a.XML, LIVE)"; tests filter on the name with its opening bracket.
QVariant FakeInstrumentsClient::call(const QString& operation, const QStringList& arguments)
{
    m_calls.append(operation + QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')'));
    // Taking the callbacks out first keeps them from running again when the host answers one by
    // calling the same operation.
    const QList<QVariantList> callbacks = m_callbacks.take(operation);
    for (const QVariantList& callback : callbacks)
        callHost(callback);
    // Looked up only after the callbacks, since a nested call may use up answers or add an entry
    // to the container while they run.
    QVariantList& answers = m_answers[operation];
    // The invalid value converts to false, an empty string or an empty map, which is what
    // unscripted operations return.
    if (answers.isEmpty())
        return QVariant();
    // With answers A and B, the first call removes and returns A, and the second and later calls
    // find one left and return B without removing it. A single answer thus holds for good, while a
    // sequence ends in a steady state.
    return answers.size() > 1 ? answers.takeFirst() : answers.first();
}

// Plays the plug-in's side of a conversation with the host. What the host returns is dropped, and
// a name that matches no branch calls nothing.
void FakeInstrumentsClient::callHost(const QVariantList& callback)
{
    // call() has already taken the callbacks out, so those scripted for a call made without a host
    // are lost.
    if (!m_host || callback.isEmpty())
        return;
    const QString name = callback.value(0).toString();
    // value() gives an invalid QVariant beyond the end of the list, so arguments left out reach
    // the host as 0, false or an empty string.
    const QVariant first = callback.value(1);
    const QVariant second = callback.value(2);
    // Converted for every callback, but used only by the branches whose first argument is a widget
    // id; a text argument that is no number simply gives 0.
    const auto id = IOVHost::enParentWidgetId(first.toInt());
    if (name == QLatin1String("GetParentWidgetPtr"))
        m_host->GetParentWidgetPtr(id);
    else if (name == QLatin1String("ForceInstrumentRefresh"))
        m_host->ForceInstrumentRefresh(id);
    else if (name == QLatin1String("GetConfigRootPath"))
        m_host->GetConfigRootPath();
    else if (name == QLatin1String("SetCurrentPresetName"))
        m_host->SetCurrentPresetName(first.toString(), second.toString());
    else if (name == QLatin1String("MenuPageUpdate"))
        m_host->MenuPageUpdate(IOVHost::enMenuPageUpdateFlags(first.toInt()));
    else if (name == QLatin1String("SetScreenRotation"))
        m_host->SetScreenRotation(first.toBool());
    else if (name == QLatin1String("isHorizontalScreen"))
        m_host->isHorizontalScreen();
    else if (name == QLatin1String("GetLanguageString"))
        m_host->GetLanguageString();
    else if (name == QLatin1String("ShowBackButton"))
        m_host->ShowBackButton(id, second.toBool());
    else if (name == QLatin1String("SetPresetErrorMessage"))
        m_host->SetPresetErrorMessage(first.toString(), second.toString());
}

bool FakeInstrumentsClient::notify(QObject*, QEvent* event)
{
    // The event is logged by its type number, with 0 for a null event; the watched object is not
    // logged at all.
    return call(QStringLiteral("notify"), {text(int(event ? event->type() : 0))}).toBool();
}

QWidget* FakeInstrumentsClient::GetWidget()
{
    // The call is logged, but a scripted answer has no effect: the result is the view that
    // LoadInstruments made.
    call(QStringLiteral("GetWidget"));
    return m_view;
}

// Asks the host what the meter plug-in asks when it starts, then shows its view.
IInstruments* FakeInstrumentsClient::LoadInstruments(IOVHost* host, int id)
{
    // Stored before call(), so that callbacks scripted for LoadInstruments already reach the new
    // host.
    m_host = host;
    m_slot = id;
    call(QStringLiteral("LoadInstruments"), {text(id)});
    // Loading without a host still succeeds, but makes no view.
    if (!m_host)
        return this;
    // The answers are not used; the three questions are asked so that the host goes through them
    // during loading.
    m_host->GetConfigRootPath();
    m_host->isHorizontalScreen();
    m_host->GetLanguageString();
    QWidget* parent = m_host->GetParentWidgetPtr(IOVHost::enParentWidgetId(id));
    // A second load keeps the existing view, with its parent and label, instead of stacking
    // another on top.
    if (parent && !m_view) {
        auto* view = new QLabel(QStringLiteral("fake view %1").arg(id), parent);
        view->setAlignment(Qt::AlignCenter);
        view->setAutoFillBackground(true);
        view->setStyleSheet(id == 0 ? QStringLiteral("background: #20509a; color: white;")
                                    : QStringLiteral("background: #2f8f4e; color: white;"));
        // The view starts in the parent's top left corner at a fixed size; a host that wants it to
        // fill an area sets the geometry itself, as the drag probe does.
        view->setGeometry(QRect(QPoint(0, 0), s_fakeViewSize));
        // A child added to a parent that is already visible stays hidden until it is shown.
        view->show();
        m_view = view;
    }
    return this;
}

bool FakeInstrumentsClient::SetSelectedInstrument(QString* internalName, QString* groupName)
{
    return call(QStringLiteral("SetSelectedInstrument"), {text(internalName), text(groupName)}).toBool();
}

void FakeInstrumentsClient::ChangeParentWidget(QWidget* parent)
{
    call(QStringLiteral("ChangeParentWidget"), {pointerText(parent)});
    // A null parent is logged but not applied, because it would turn the view into a window of its
    // own.
    if (m_view && parent)
        m_view->setParent(parent);
}

void FakeInstrumentsClient::ChangeDestinationWidgetSize(int width, int height)
{
    // Only logged: the view keeps its geometry, so a test checks the requested size in the log.
    call(QStringLiteral("ChangeDestinationWidgetSize"), {text(width), text(height)});
}

void FakeInstrumentsClient::SetStretchProperty(NSInstruments::enStretchMode mode)
{
    call(QStringLiteral("SetStretchProperty"), {text(int(mode))});
}

// Scripted as a map: "values" (the cell sizes) become a new array; "count" overrides the
// count handed back and "nullArray" keeps the array null.
void FakeInstrumentsClient::GetRasterPixelArray(double** array, int* count, bool horizontal)
{
    // Answers go out by call order and not by the horizontal flag, so a script lists the two axes
    // in the order the host asks for them. The drag probe's landscape columns are 32 values of 800
    // / 32 = 25 pixels.
    const QVariantMap script =
        call(QStringLiteral("GetRasterPixelArray"), {pointerText(array), pointerText(count), text(horizontal)}).toMap();
    if (!array || !count || !script.contains(QStringLiteral("values")))
        return;
    const QVariantList values = script.value(QStringLiteral("values")).toList();
    // An empty list leaves the caller's pointer as it was and still reports a count of 0.
    if (!values.isEmpty() && !script.value(QStringLiteral("nullArray")).toBool()) {
        *array = new double[values.size()];
        for (int i = 0; i < values.size(); ++i)
            (*array)[i] = values.at(i).toDouble();
    }
    *count = script.value(QStringLiteral("count"), int(values.size())).toInt();
}

void FakeInstrumentsClient::FreeRasterPixelArray(double** array)
{
    // Logs whether the caller passed a variable, not whether that variable holds an array.
    call(QStringLiteral("FreeRasterPixelArray"), {pointerText(array)});
    if (array)
        delete[] *array;
}

bool FakeInstrumentsClient::GetPath(NSInstruments::enPathType type, QString* path)
{
    // Validity, not content, decides success: a scripted empty string returns true, while an
    // unscripted call empties the path and returns false.
    const QVariant answer = call(QStringLiteral("GetPath"), {text(int(type)), pointerText(path)});
    if (path)
        *path = answer.toString();
    return answer.isValid();
}

bool FakeInstrumentsClient::SetPath(NSInstruments::enPathType type, const QString& path, bool reload)
{
    return call(QStringLiteral("SetPath"), {text(int(type)), path, text(reload)}).toBool();
}

bool FakeInstrumentsClient::IsDefaultPreset()
{
    return call(QStringLiteral("IsDefaultPreset")).toBool();
}

bool FakeInstrumentsClient::PrepareScreenRotation(bool horizontal)
{
    return call(QStringLiteral("PrepareScreenRotation"), {text(horizontal)}).toBool();
}

bool FakeInstrumentsClient::ScreenRotation(bool horizontal)
{
    return call(QStringLiteral("ScreenRotation"), {text(horizontal)}).toBool();
}

bool FakeInstrumentsClient::LoadPreset(QString* presetFile)
{
    // The file name is logged as it stands at the call and is not written back.
    return call(QStringLiteral("LoadPreset"), {text(presetFile)}).toBool();
}

bool FakeInstrumentsClient::AddNewPreset(const QString& name, bool first, bool second, QString* presetFile)
{
    return call(QStringLiteral("AddNewPreset"), {name, text(first), text(second), text(presetFile)}).toBool();
}

bool FakeInstrumentsClient::RenamePreset(const QString& presetFile, const QString& newName)
{
    return call(QStringLiteral("RenamePreset"), {presetFile, newName}).toBool();
}

QString FakeInstrumentsClient::GetCurrentPresetName(bool fullPath)
{
    return call(QStringLiteral("GetCurrentPresetName"), {text(fullPath)}).toString();
}

bool FakeInstrumentsClient::QueryPresetQuickInfo(const QString& presetFile, NSInstruments::TPresetQuickInfo* info)
{
    // A map answer fills the record: its fields by name, "result" the answer (true).
    const QVariant answer = call(QStringLiteral("QueryPresetQuickInfo"), {presetFile, pointerText(info)});
    // An answer that is no map, or an empty one, leaves the record untouched and gives the plain
    // true or false.
    const QVariantMap fields = answer.toMap();
    if (!info || fields.isEmpty())
        return answer.toBool();
    // Fields missing from the script overwrite the record with empty or zero values, so nothing
    // from an earlier query survives.
    info->domainName = fields.value(QStringLiteral("domainName")).toString();
    info->red = fields.value(QStringLiteral("red")).toInt();
    info->green = fields.value(QStringLiteral("green")).toInt();
    info->blue = fields.value(QStringLiteral("blue")).toInt();
    info->alpha = fields.value(QStringLiteral("alpha")).toInt();
    info->loudnessType = fields.value(QStringLiteral("loudnessType")).toString();
    info->horizontal = fields.value(QStringLiteral("horizontal")).toBool();
    info->loudnessLogo = fields.value(QStringLiteral("loudnessLogo")).toBool();
    info->incompatibility = fields.value(QStringLiteral("incompatibility")).toString();
    return fields.value(QStringLiteral("result"), true).toBool();
}

bool FakeInstrumentsClient::UpdateInstruments()
{
    return call(QStringLiteral("UpdateInstruments")).toBool();
}

bool FakeInstrumentsClient::MakeScreenShotFromPreset(QString* presetFile)
{
    // Runs before the preview is written, so a callback scripted for this call finds the previous
    // state on disk.
    const bool answer = call(QStringLiteral("MakeScreenShotFromPreset"), {text(presetFile)}).toBool();
    // The preview depends on m_writesPreviews and a file name, not on the scripted answer: a call
    // scripted to fail still writes one.
    if (m_writesPreviews && presetFile && !presetFile->isEmpty()) {
        QImage preview(480, 272, QImage::Format_RGB32);
        // The same blue as slot 0's view: #20509a is 32, 80, 154.
        preview.fill(QColor(32, 80, 154));
        // Appended to the full name, so LIVE.XML gets LIVE.XML.png.
        const QString previewFile = *presetFile + QStringLiteral(".png");
        preview.save(previewFile);
        // Reported only after saving, because the fingerprint is taken from the file on disk.
        reportChange(previewFile);
    }
    return answer;
}

bool FakeInstrumentsClient::MakeScreenShotFromInstrument(const QString& mode, const QString& second)
{
    return call(QStringLiteral("MakeScreenShotFromInstrument"), {mode, second}).toBool();
}

bool FakeInstrumentsClient::UpdateInstrumentSize(const QString& internalName, const QString& groupName, int x0,
                                                 int y0, int width, int height)
{
    return call(QStringLiteral("UpdateInstrumentSize"),
                {internalName, groupName, text(x0), text(y0), text(width), text(height)})
        .toBool();
}

bool FakeInstrumentsClient::AddInstrument(const QString& instrument, const QString& groupName, bool horizontal,
                                          int x0, int y0, int width, int height)
{
    return call(QStringLiteral("AddInstrument"),
                {instrument, groupName, text(horizontal), text(x0), text(y0), text(width), text(height)})
        .toBool();
}

bool FakeInstrumentsClient::RemoveInstrument(const QString& internalName, const QString& groupName)
{
    return call(QStringLiteral("RemoveInstrument"), {internalName, groupName}).toBool();
}

bool FakeInstrumentsClient::QueryInstrumentPositions(NSInstruments::InstrumentPositionItem** array, int* count,
                                                     bool flag)
{
    // The call is logged even when array or count is null; fillList then writes nothing.
    return fillList(
        call(QStringLiteral("QueryInstrumentPositions"), {pointerText(array), pointerText(count), text(flag)}), array,
        count, fillPosition);
}

void FakeInstrumentsClient::FreeInstrumentPositions(NSInstruments::InstrumentPositionItem** array)
{
    call(QStringLiteral("FreeInstrumentPositions"), {pointerText(array)});
    if (array) {
        // The array came from new[] in fillList. Deleting null does nothing, so this also works
        // after a "nullArray" answer, and resetting the pointer makes a repeated free harmless.
        delete[] *array;
        *array = nullptr;
    }
}

QString FakeInstrumentsClient::AddNewAudioGroup(const QString& loudnessType, const QString& second)
{
    // Returns the scripted name without adding a group; a later QueryGroupList shows one only if
    // its script does.
    return call(QStringLiteral("AddNewAudioGroup"), {loudnessType, second}).toString();
}

bool FakeInstrumentsClient::RemoveAudioGroup(QString groupName)
{
    return call(QStringLiteral("RemoveAudioGroup"), {groupName}).toBool();
}

bool FakeInstrumentsClient::SetLoudnessType(const QString& groupName, const QString& loudnessLabel)
{
    return call(QStringLiteral("SetLoudnessType"), {groupName, loudnessLabel}).toBool();
}

bool FakeInstrumentsClient::QueryPresetList(NSInstruments::PresetListItem** array, int* count, bool flag)
{
    return fillList(call(QStringLiteral("QueryPresetList"), {pointerText(array), pointerText(count), text(flag)}),
                    array, count, fillPreset);
}

void FakeInstrumentsClient::FreePresetList(NSInstruments::PresetListItem** array)
{
    // Logs the array itself, unlike FreeInstrumentPositions, so freeing a list that was never
    // allocated shows as null when the caller's pointer started out null.
    call(QStringLiteral("FreePresetList"), {pointerText(array ? *array : nullptr)});
    if (array) {
        delete[] *array;
        *array = nullptr;
    }
}

bool FakeInstrumentsClient::QueryLoudnessList(NSInstruments::LoudnessListItem** array, int* count)
{
    return fillList(call(QStringLiteral("QueryLoudnessList"), {pointerText(array), pointerText(count)}), array,
                    count, fillLoudness);
}

void FakeInstrumentsClient::FreeLoudnessList(NSInstruments::LoudnessListItem** array)
{
    call(QStringLiteral("FreeLoudnessList"), {pointerText(array ? *array : nullptr)});
    if (array) {
        delete[] *array;
        *array = nullptr;
    }
}

bool FakeInstrumentsClient::QueryGroupList(NSInstruments::GroupListItem** array, int* count)
{
    return fillList(call(QStringLiteral("QueryGroupList"), {pointerText(array), pointerText(count)}), array, count,
                    fillGroup);
}

void FakeInstrumentsClient::FreeGroupList(NSInstruments::GroupListItem** array)
{
    call(QStringLiteral("FreeGroupList"), {pointerText(array ? *array : nullptr)});
    if (array) {
        delete[] *array;
        *array = nullptr;
    }
}

bool FakeInstrumentsClient::QueryInstrumentList(NSInstruments::InstrumentListItem** array, int* count,
                                                QString* groupName)
{
    // The group name is logged but does not select the answer: queries for different groups draw
    // on the same sequence.
    return fillList(
        call(QStringLiteral("QueryInstrumentList"), {pointerText(array), pointerText(count), text(groupName)}), array,
        count, fillInstrument);
}

void FakeInstrumentsClient::FreeInstrumentList(NSInstruments::InstrumentListItem** array)
{
    call(QStringLiteral("FreeInstrumentList"), {pointerText(array ? *array : nullptr)});
    if (array) {
        delete[] *array;
        *array = nullptr;
    }
}

bool FakeInstrumentsClient::ShowMenu(NSInstruments::enMenu menu, NSInstruments::enCloseId closeId,
                                     QString* groupName)
{
    // Both enumerations are logged as their numbers, so expected log lines hold numbers too.
    return call(QStringLiteral("ShowMenu"), {text(int(menu)), text(int(closeId)), text(groupName)}).toBool();
}

QString FakeInstrumentsClient::GetCurrentHelpPage(bool pageOnly)
{
    return call(QStringLiteral("GetCurrentHelpPage"), {text(pageOnly)}).toString();
}

bool FakeInstrumentsClient::IsStartPresetHorizontal()
{
    return call(QStringLiteral("IsStartPresetHorizontal")).toBool();
}

QString FakeInstrumentsClient::GetGlobalConfigInfo(NSInstruments::enGetGlobalConfigInfo item)
{
    // All items share one sequence of answers, so a test that reads several scripts them in the
    // order they are asked for.
    return call(QStringLiteral("GetGlobalConfigInfo"), {text(int(item))}).toString();
}

bool FakeInstrumentsClient::isNewAudiogroupAllowed()
{
    return call(QStringLiteral("isNewAudiogroupAllowed")).toBool();
}

void FakeInstrumentsClient::reportChange(const QString& file)
{
    // A steady clock never runs backwards, so times of successive reports can be compared, but
    // they say nothing about the time of day.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The fingerprint is fixed at this moment; if the file changes again before the entry is
    // taken, the entry still describes the earlier content.
    m_changedFiles.append(
        {file, storedFileFingerprint(file), qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count())});
}

// Hands out one change per call, oldest first. It bypasses call(), so a host that polls it does
// not fill the log.
bool FakeInstrumentsClient::TakeChangedFile(QString* file, QByteArray* fingerprint, qint64* changedAtNs)
{
    if (m_changedFiles.isEmpty())
        return false;
    // The entry is used up even when the caller passes null for some or all of the results.
    const ChangedFile changed = m_changedFiles.takeFirst();
    if (file)
        *file = changed.file;
    if (fingerprint)
        *fingerprint = changed.fingerprint;
    if (changedAtNs)
        *changedAtNs = changed.changedAtNs;
    return true;
}

bool FakeInstrumentsClient::TakeFailedWrite(QString* file, QString* reason)
{
    if (m_failedWrites.isEmpty())
        return false;
    // Each entry must hold two strings, the file and then the reason, since both are read by
    // position.
    const QStringList failed = m_failedWrites.takeFirst();
    if (file)
        *file = failed.at(0);
    if (reason)
        *reason = failed.at(1);
    return true;
}
