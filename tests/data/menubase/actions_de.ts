<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Settings</name>
    <message>
        <source>Reset Loudness</source>
        <translation>Lautheit zurücksetzen</translation>
    </message>
    <message>
        <source>Remote Pin</source>
        <translation>Fernkontakt</translation>
    </message>
    <message>
        <source>Key Function</source>
        <translation>Tastenfunktion</translation>
    </message>
    <message>
        <source>Visible in view</source>
        <translation>In der Ansicht sichtbar</translation>
    </message>
</context>
<context>
    <name>SettingsRemotePin</name>
    <message>
        <source>Off</source>
        <translation>Aus (Kontakt)</translation>
    </message>
    <message>
        <source>Pin 2</source>
        <translation>Kontakt 2</translation>
    </message>
    <message>
        <source>Pin 3</source>
        <translation>Kontakt 3</translation>
    </message>
    <message>
        <source>Pin 4</source>
        <translation>Kontakt 4</translation>
    </message>
    <message>
        <source>Pin 5</source>
        <translation>Kontakt 5</translation>
    </message>
    <message>
        <source>Pin 6</source>
        <translation>Kontakt 6</translation>
    </message>
</context>
<context>
    <name>SettingsKeyFunction</name>
    <message>
        <source>Off</source>
        <translation>Aus (Taste)</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrument (Taste)</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Voreinstellung</translation>
    </message>
</context>
</TS>
