<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>COVHost</name>
    <message>
        <source>Could not load Preset.</source>
        <translation>Could not load Preset.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Restart of the Pravik needed.</source>
        <translation>Restart of the Pravik needed.</translation>
    </message>
    <message>
        <source>This operation will end the Pravik immediatly. Press &apos;No&apos; if you have unsaved configurations.</source>
        <translation>This operation will end the Pravik immediatly. Press &apos;No&apos; if you have unsaved configurations.</translation>
    </message>
</context>
<context>
    <name>OvConfApp</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Could not find template. Please reinstall Pravik PK2 to make sure it exists. </source>
        <translation>Could not find template. Please reinstall Pravik PK2 to make sure it exists. </translation>
    </message>
    <message>
        <source>Can&apos;t find helpfile.</source>
        <translation>Can&apos;t find helpfile.</translation>
    </message>
</context>
<context>
    <name>PresetListModel</name>
    <message>
        <source>Name error</source>
        <translation>Name error</translation>
    </message>
    <message>
        <source>Can&apos;t use duplicate names for multiple presets.</source>
        <translation>Can&apos;t use duplicate names for multiple presets.</translation>
    </message>
</context>
<context>
    <name>NewConfiguration</name>
    <message>
        <source>New Configuration</source>
        <translation>New Configuration</translation>
    </message>
    <message>
        <source>Write error</source>
        <translation>Write error</translation>
    </message>
    <message>
        <source>Can&apos;t write a new folder.</source>
        <translation>Can&apos;t write a new folder.</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Open Image</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.bmp)</source>
        <translation>Image Files (*.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>New Confguration</source>
        <translation>New Confguration</translation>
    </message>
    <message>
        <source>Configuration Name:</source>
        <translation>Configuration Name:</translation>
    </message>
    <message>
        <source>Preset-Logo:</source>
        <translation>Preset-Logo:</translation>
    </message>
    <message>
        <source>OV5 Model Selection:</source>
        <translation>OV5 Model Selection:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
</TS>
