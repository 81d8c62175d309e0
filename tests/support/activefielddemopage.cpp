/*
 * A sample page whose constructor builds three sets of fields and whose show() lays them out as
 * rows that point to those sets.
 */
#include "activefielddemopage.h"

namespace {

// Returns plain pointers for the rows, while owned keeps the objects alive. Growth of owned moves
// only the smart pointers, so pointers from earlier calls stay valid. The first enabledCount
// fields get true: with 1, "M" does and "S" and "I" do not.
std::vector<FieldAttribute*> makeFields(Data* owner, std::vector<std::unique_ptr<FieldAttribute>>& owned,
                                        const QStringList& labels, int enabledCount)
{
    std::vector<FieldAttribute*> fields;
    for (int i = 0; i < labels.size(); ++i) {
        owned.push_back(std::make_unique<FieldAttribute>(owner, labels.at(i), labels.at(i), i < enabledCount));
        fields.push_back(owned.back().get());
    }
    return fields;
}

} // namespace

ActiveFieldDemoPage::ActiveFieldDemoPage()
    : bars({QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("C"), QStringLiteral("LFE"), QStringLiteral("Ls"),
            QStringLiteral("Rs")})
{
    barSetting.init(nullptr, QStringLiteral("BarConfig"), QString(), &bars, false);
    graphs = makeFields(&settings, owned, {QStringLiteral("M"), QStringLiteral("S"), QStringLiteral("I")}, 1);
    readouts = makeFields(&settings, owned,
                          {QStringLiteral("Momentary"), QStringLiteral("Short Term"), QStringLiteral("Integrated"),
                           QStringLiteral("Range"), QStringLiteral("True Peak")},
                          3);
}

ActiveFieldDemoPage::~ActiveFieldDemoPage() = default;

void ActiveFieldDemoPage::show()
{
    // Content is created before rows are added and closed by finishContent(). The rows receive
    // addresses of members, so the page must outlive their use.
    createMainAndDetailContent(true);
    setMainSubtitle(QStringLiteral("Fields"));
    startLocalToolbarAdd();
    newRow();
    addCompactActiveFieldRow(&barSetting, QStringLiteral("Active Bars"), nullptr);
    newRow();
    addCompactActiveFieldRow(&graphs, QStringLiteral("Active Graph"), true);
    newRow();
    addActiveFieldRow(&readouts, QStringLiteral("Active Readouts"), false);
    finishContent();
}

QString ActiveFieldDemoPage::getTitle()
{
    return QStringLiteral("Fields");
}

QString ActiveFieldDemoPage::getHelpName()
{
    return QStringLiteral("Fields");
}
