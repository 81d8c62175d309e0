<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ActiveFieldMenu</name>
    <message>
        <source>all
active</source>
        <translation>alle
aktiv</translation>
    </message>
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
    <name>ColorFieldMenu</name>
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
        <translation>Headroom</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
</context>
<context>
    <name>ColorsMenu</name>
    <message>
        <source>Selection: %1</source>
        <translation>Auswahl: %1</translation>
    </message>
</context>
<context>
    <name>Controlbar</name>
    <message>
        <source>Sync Error</source>
        <translation>Sync-Fehler</translation>
    </message>
</context>
<context>
    <name>DigitalDomain</name>
    <message>
        <source>AES</source>
        <translation>AES</translation>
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
    <name>IncompatiblePreset</name>
    <message>
        <source>Differing screen rotation</source>
        <translation>Abweichende Bildschirmdrehung</translation>
    </message>
    <message>
        <source>File name &quot;DEFAULT&quot; not allowed</source>
        <translation>Dateiname &quot;DEFAULT&quot; nicht erlaubt</translation>
    </message>
    <message>
        <source>File open error</source>
        <translation>Fehler beim Öffnen der Datei</translation>
    </message>
    <message>
        <source>File corrupted</source>
        <translation>Datei beschädigt</translation>
    </message>
    <message>
        <source>Version conflict</source>
        <translation>Versionskonflikt</translation>
    </message>
    <message>
        <source>Differing screen resolution</source>
        <translation>Abweichende Bildschirmauflösung</translation>
    </message>
    <message>
        <source>Required input domain interface not found: %1</source>
        <translation>Erforderliche Eingangsschnittstelle nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Required input channel count not found: %1</source>
        <translation>Erforderliche Anzahl Eingangskanäle nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Required channel mode not found: %1</source>
        <translation>Erforderlicher Kanalmodus nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Required loudness type not found: %1</source>
        <translation>Erforderlicher Lautheitsstandard nicht gefunden: %1</translation>
    </message>
</context>
<context>
    <name>LoudnessNumeric</name>
    <message>
        <source>I-time</source>
        <translation>I-Zeit</translation>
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
    <message>
        <source>Selection: %1</source>
        <translation>Auswahl: %1</translation>
    </message>
    <message>
        <source>Choose Default Color</source>
        <translation>Standardfarbe wählen</translation>
    </message>
    <message>
        <source>choose default value</source>
        <translation>Standardwert wählen</translation>
    </message>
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
        <source>Your configuration changes require a system reboot.
Press &quot;Save&quot; to continue or &quot;Cancel&quot; to abort changes</source>
        <translation>Ihre Änderungen der Konfiguration erfordern einen Neustart des Systems.
&quot;Speichern&quot; setzt fort, &quot;Abbrechen&quot; verwirft die Änderungen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
    <name>ProgramMeterView</name>
    <message>
        <source>Gain not allowed while
integrated measure is running</source>
        <translation>Verstärkung nicht erlaubt,
während die Integration misst</translation>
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
    <name>Settings</name>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Low </source>
        <translation>Tief </translation>
    </message>
    <message>
        <source>Headroom</source>
        <translation>Headroom</translation>
    </message>
    <message>
        <source>Operation Range</source>
        <translation>Arbeitsbereich</translation>
    </message>
    <message>
        <source>Start+R
(pulse)</source>
        <translation>Start+R
(Puls)</translation>
    </message>
    <message>
        <source>Start+R
(envel)</source>
        <translation>Start+R
(Hüllk.)</translation>
    </message>
</context>
</TS>
