<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Settings</name>
    <message>
        <source>Sync Reference</source>
        <translation>Synchronisationsquelle</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Hell (Einstellung)</translation>
    </message>
</context>
<context>
    <name>SettingsColorScheme</name>
    <message>
        <source>Bright</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>-70 LUFS</source>
        <translation>-70 LUFS (de)</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
</context>
<context>
    <name>FloatAttribute</name>
    <message>
        <source>off</source>
        <translation>abgeschaltet</translation>
    </message>
</context>
</TS>
