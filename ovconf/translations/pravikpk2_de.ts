<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>COVHost</name>
    <message>
        <source>Could not load Preset.</source>
        <translation>Preset konnte nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Restart of the Pravik needed.</source>
        <translation>Neustart des Pravik erforderlich.</translation>
    </message>
    <message>
        <source>This operation will end the Pravik immediatly. Press &apos;No&apos; if you have unsaved configurations.</source>
        <translation>Dieser Vorgang beendet den Pravik sofort. Drücken Sie &apos;Nein&apos;, wenn Sie ungesicherte Konfigurationen haben.</translation>
    </message>
</context>
</TS>
