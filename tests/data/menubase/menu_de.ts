<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Settings</name>
    <message>
        <source>Fruit</source>
        <translation>Obst</translation>
    </message>
    <message>
        <source>Fig</source>
        <translation>Feige</translation>
    </message>
</context>
<context>
    <name>SettingsFruit</name>
    <message>
        <source>Apple</source>
        <translation>Apfel</translation>
    </message>
    <message>
        <source>Pear</source>
        <translation>Birne</translation>
    </message>
    <message>
        <source>Plum</source>
        <translation>Pflaume</translation>
    </message>
    <message>
        <source>Kiwi</source>
        <translation>Kiwano</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK!</translation>
    </message>
    <message>
        <source>Your configuration changes require a system reboot.
Press &quot;Save&quot; to continue or &quot;Cancel&quot; to abort changes</source>
        <translation>Ihre Änderungen erfordern einen Neustart.
&quot;Speichern&quot; fährt fort, &quot;Abbrechen&quot; verwirft die Änderungen</translation>
    </message>
    <message>
        <source>choose default value</source>
        <translation>Standardwert wählen</translation>
    </message>
    <message>
        <source>Selection: %1</source>
        <translation>Auswahl: %1</translation>
    </message>
    <message>
        <source>Edit
Instrument</source>
        <translation>Instrument
bearbeiten</translation>
    </message>
    <message>
        <source>Load
Preset</source>
        <translation>Preset
laden</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Help
Demo</source>
        <translation>Hilfe
Demo</translation>
    </message>
    <message>
        <source>Disable demo?</source>
        <translation>Demo beenden?</translation>
    </message>
</context>
<context>
    <name>QuestionMenu</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>MenuScreen</name>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
</context>
<context>
    <name>NumberSliderContent</name>
    <message>
        <source>off, %1</source>
        <translation>aus, %1</translation>
    </message>
</context>
<context>
    <name>FloatAttribute</name>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
</context>
<context>
    <name>Controlbar</name>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Sync Error</source>
        <translation>Sync-Fehler</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Choose Default Color</source>
        <translation>Standardfarbe wählen</translation>
    </message>
</context>
<context>
    <name>ColorsMenu</name>
    <message>
        <source>Selection: %1</source>
        <translation>Farbauswahl: %1</translation>
    </message>
</context>
<context>
    <name>ActiveFieldsMenu</name>
    <message>
        <source>all</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
</context>
<context>
    <name>ActiveFieldMenu</name>
    <message>
        <source>all</source>
        <translation>alle Kanäle</translation>
    </message>
    <message>
        <source>none</source>
        <translation>kein Kanal</translation>
    </message>
    <message>
        <source>all
active</source>
        <translation>alle
aktiv</translation>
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
    <name>ColorFieldMenu</name>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Einstellen</translation>
    </message>
    <message>
        <source>Selection: Colors</source>
        <translation>Auswahl: Farben</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Peakhold</source>
        <translation>Spitzenwert</translation>
    </message>
    <message>
        <source>Headroom</source>
        <translation>Übersteuerung</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normalbereich</translation>
    </message>
    <message>
        <source>All track %1</source>
        <translation>Alle wie %1</translation>
    </message>
    <message>
        <source>Peakhold = Bar</source>
        <translation>Spitzenwert = Balken</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>off</source>
        <translation>nein</translation>
    </message>
</context>
<context>
    <name>ColorFieldsMenu</name>
    <message>
        <source>Configure</source>
        <translation>Festlegen</translation>
    </message>
    <message>
        <source>Selection: Colors</source>
        <translation>Farbauswahl der Felder</translation>
    </message>
    <message>
        <source>All track %1</source>
        <translation>Alle Felder wie %1</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>on</source>
        <translation>an</translation>
    </message>
    <message>
        <source>off</source>
        <translation>ab</translation>
    </message>
</context>
</TS>
