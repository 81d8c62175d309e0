/*
 * Sets up six attributes in the constructor and turns them into fields in show(). The fields are
 * given pointers to the page's own members, so what is typed belongs to the page.
 */
#include "textdemopage.h"

TextDemoPage::TextDemoPage()
{
    // All members are built before this body runs, so settings can be passed here although it is
    // declared after the attributes.
    deviceName.init(&settings, QStringLiteral("DeviceName"), QStringLiteral("Device Name"), QStringLiteral("OV5 Studio"));
    address.init(&settings, QStringLiteral("Address"), QStringLiteral("IP Address"), QStringLiteral("192.168.1.20"));
    port.init(&settings, QStringLiteral("Port"), QStringLiteral("Port"), 8080, 0, 65535, 8080, QString());
    code.init(&settings, QStringLiteral("Code"), QStringLiteral("Code"), 42, 0, 9999, 0, QString());
    presetName.init(&settings, QStringLiteral("PresetName"), QStringLiteral("Preset Name"), QStringLiteral("MIX A"));
    delay.init(&settings, QStringLiteral("Delay"), QStringLiteral("Delay"), 20, 0, 500, 0, QString());
}

TextDemoPage::~TextDemoPage() = default;

void TextDemoPage::show()
{
    createMainAndDetailContent(true);
    setMainSubtitle(QStringLiteral("Text and numbers"));
    startLocalToolbarAdd();
    addField(&deviceName, Keyboard::TypeText);
    addIpField(&address);
    addNumericField(&port, false);
    // The flag is what pads the code with zeros; the port above goes without.
    addNumericField(&code, true);
    // Starts the row that the two compact fields share.
    newRow();
    addCompactFieldRow(&presetName, Keyboard::TypeFileName);
    addCompactFieldRow(&delay, false);
    finishContent();
}

QString TextDemoPage::getTitle()
{
    return QStringLiteral("Text");
}

QString TextDemoPage::getHelpName()
{
    return QStringLiteral("TextDemo");
}
