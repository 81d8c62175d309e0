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
    <name>BlitsMenu</name>
    <message>
        <source>BLITS Analyzer</source>
        <translation>BLITS-Analysator</translation>
    </message>
    <message>
        <source>BLITS Generator</source>
        <translation>BLITS-Generator</translation>
    </message>
    <message>
        <source>Stereo Ident Generator</source>
        <translation>Stereo-Ident-Generator</translation>
    </message>
    <message>
        <source>Load Intro</source>
        <translation>Intro laden</translation>
    </message>
    <message>
        <source>Delete Intro</source>
        <translation>Intro löschen</translation>
    </message>
    <message>
        <source>Delete intro?</source>
        <translation>Intro löschen?</translation>
    </message>
</context>
<context>
    <name>ButtonsMenu</name>
    <message>
        <source>Keyboard</source>
        <translation>Tastatur</translation>
    </message>
    <message>
        <source>Global Keyboard</source>
        <translation>Globale Tastatur</translation>
    </message>
    <message>
        <source>No Global Keyboard with Instrument Keys defined</source>
        <translation>Keine globale Tastatur mit Instrumententasten definiert</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
</context>
<context>
    <name>ChartMenu</name>
    <message>
        <source>Time
Select</source>
        <translation>Zeit
Auswahl</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Active Graph</source>
        <translation>Aktiver Graph</translation>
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
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Peakhold = Bar</source>
        <translation>Spitzenwert = Balken</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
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
        <source>All track %1</source>
        <translation>Alle wie %1</translation>
    </message>
</context>
<context>
    <name>ColorFieldsMenu</name>
    <message>
        <source>Configure</source>
        <translation>Einstellen</translation>
    </message>
    <message>
        <source>Selection: Colors</source>
        <translation>Auswahl: Farben</translation>
    </message>
    <message>
        <source>All track %1</source>
        <translation>Alle wie %1</translation>
    </message>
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
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
</context>
<context>
    <name>DialnormMenu</name>
    <message>
        <source>Selected channels</source>
        <translation>Ausgewählte Kanäle</translation>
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
    <name>InfoMenu</name>
    <message>
        <source>Software Version</source>
        <translation>Softwareversion</translation>
    </message>
    <message>
        <source>Hardware ID</source>
        <translation>Hardware-ID</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Model Number</source>
        <translation>Modellnummer</translation>
    </message>
    <message>
        <source>Restart Counter</source>
        <translation>Neustartzähler</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>InstrumentGroupMenu</name>
    <message>
        <source>Add
Instrument</source>
        <translation>Instrument
hinzufügen</translation>
    </message>
    <message>
        <source>Edit
Instrument</source>
        <translation>Instrument
bearbeiten</translation>
    </message>
    <message>
        <source>Delete
Instrument</source>
        <translation>Instrument
löschen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Instruments</source>
        <translation>Instrumente</translation>
    </message>
    <message>
        <source>Add Instrument</source>
        <translation>Instrument hinzufügen</translation>
    </message>
    <message>
        <source>Edit Instrument</source>
        <translation>Instrument bearbeiten</translation>
    </message>
    <message>
        <source>Delete Instrument</source>
        <translation>Instrument löschen</translation>
    </message>
</context>
<context>
    <name>InstrumentMenu</name>
    <message>
        <source>Initial Instrument Settings</source>
        <translation>Grundeinstellungen des Instruments</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Konfigurieren</translation>
    </message>
    <message>
        <source>Configure
Keys</source>
        <translation>Tasten
konfigurieren</translation>
    </message>
</context>
<context>
    <name>GainReductionInstrument</name>
    <message>
        <source>GR %1</source>
        <translation>GR %1</translation>
    </message>
</context>
<context>
    <name>GainReductionMenu</name>
    <message>
        <source>Routing</source>
        <translation>Routing</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
</context>
<context>
    <name>GainReductionRoutingMenu</name>
    <message>
        <source>Gain Reduction Routing</source>
        <translation>Gain-Reduction-Routing</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Selection: Input</source>
        <translation>Auswahl: Eingang</translation>
    </message>
</context>
<context>
    <name>LoggingInstrument</name>
    <message>
        <source>USB run</source>
        <translation>USB Start</translation>
    </message>
    <message>
        <source>USB close</source>
        <translation>USB schließen</translation>
    </message>
    <message>
        <source>USB busy</source>
        <translation>USB belegt</translation>
    </message>
    <message>
        <source>Logging is not possible because
Recalculation is enabled.</source>
        <translation>Logging ist nicht möglich, da
die Neuberechnung aktiviert ist.</translation>
    </message>
    <message>
        <source>no stick</source>
        <translation>kein Stick</translation>
    </message>
    <message>
        <source>ready</source>
        <translation>bereit</translation>
    </message>
    <message>
        <source>running</source>
        <translation>läuft</translation>
    </message>
    <message>
        <source>busy</source>
        <translation>beschäftigt</translation>
    </message>
    <message>
        <source>write error!</source>
        <translation>Schreibfehler!</translation>
    </message>
    <message>
        <source>Logging Off</source>
        <translation>Logging aus</translation>
    </message>
    <message>
        <source>USB Logging - </source>
        <translation>USB-Logging - </translation>
    </message>
    <message>
        <source>insufficient disk space!</source>
        <translation>zu wenig Speicherplatz!</translation>
    </message>
    <message>
        <source>available disk space: </source>
        <translation>freier Speicherplatz: </translation>
    </message>
</context>
<context>
    <name>LoggingMenu</name>
    <message>
        <source>Main Limits</source>
        <translation>Haupt-Grenzwerte</translation>
    </message>
    <message>
        <source>Secondary Limits</source>
        <translation>Zweit-Grenzwerte</translation>
    </message>
    <message>
        <source>Please note: USB mode requires a run and close command 
to manage the logfile. </source>
        <translation>Hinweis: Der USB-Modus benötigt einen Start- und einen Schließbefehl, 
um die Protokolldatei zu verwalten. </translation>
    </message>
    <message>
        <source>Operation is possible via control bar or keyboard field.</source>
        <translation>Die Bedienung ist über die Steuerleiste oder ein Tastenfeld möglich.</translation>
    </message>
    <message>
        <source>USB stick shall not be removed before the close command 
was fired. </source>
        <translation>Der USB-Stick darf nicht vor dem Schließbefehl 
abgezogen werden. </translation>
    </message>
    <message>
        <source>Visualization</source>
        <translation>Darstellung</translation>
    </message>
</context>
<context>
    <name>LoudnessDefaultMenu</name>
    <message>
        <source>Select Loudness type</source>
        <translation>Lautheitsstandard wählen</translation>
    </message>
    <message>
        <source>EBU</source>
        <translation>EBU</translation>
    </message>
    <message>
        <source>ITU</source>
        <translation>ITU</translation>
    </message>
    <message>
        <source>ATSC</source>
        <translation>ATSC</translation>
    </message>
</context>
<context>
    <name>LoudnessLabelMenu</name>
    <message>
        <source>Loudness Labels</source>
        <translation>Lautheitsbeschriftungen</translation>
    </message>
</context>
<context>
    <name>LoudnessMenu</name>
    <message>
        <source>Tolerance Levels</source>
        <translation>Toleranzbereiche</translation>
    </message>
    <message>
        <source>True Peak</source>
        <translation>True Peak</translation>
    </message>
    <message>
        <source>Test Time Control</source>
        <translation>Messzeitsteuerung</translation>
    </message>
    <message>
        <source>Tolerance Levels</source>
        <translation>Toleranzbereiche</translation>
    </message>
    <message>
        <source>True Peak</source>
        <translation>True Peak</translation>
    </message>
    <message>
        <source>Test Time Control</source>
        <translation>Messzeitsteuerung</translation>
    </message>
    <message>
        <source>Tolerance Levels</source>
        <translation>Toleranzbereiche</translation>
    </message>
    <message>
        <source>True Peak</source>
        <translation>True Peak</translation>
    </message>
    <message>
        <source>Test Time Control</source>
        <translation>Messzeitsteuerung</translation>
    </message>
</context>
<context>
    <name>LoudnessNumeric</name>
    <message>
        <source>I-time</source>
        <translation>I-Zeit</translation>
    </message>
    <message>
        <source>Itime</source>
        <translation>IZeit</translation>
    </message>
</context>
<context>
    <name>LoudnessNumericMenu</name>
    <message>
        <source>Active Readouts</source>
        <translation>Aktive Anzeigen</translation>
    </message>
</context>
<context>
    <name>LoudnessSumMenu</name>
    <message>
        <source>Active Bars</source>
        <translation>Aktive Balken</translation>
    </message>
    <message>
        <source>Tolerance Levels (Audiogroup)</source>
        <translation>Toleranzen (Audiogruppe)</translation>
    </message>
</context>
<context>
    <name>LraMenu</name>
    <message>
        <source>Ranges</source>
        <translation>Bereiche</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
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
    <message>
        <source>Edit
Instrument</source>
        <translation>Instr.
ändern</translation>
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
    <name>MenuLockMenu</name>
    <message>
        <source>Enter unlock pin</source>
        <translation>PIN zum Entsperren eingeben</translation>
    </message>
    <message>
        <source>Menu Locked</source>
        <translation>Menü gesperrt</translation>
    </message>
</context>
<context>
    <name>MenuLockSettingMenu</name>
    <message>
        <source>Load or Edit Preset Restrictions</source>
        <translation>Einschränkungen für Laden oder Bearbeiten von Presets</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Menu Lock Setting Menu</source>
        <translation>Einstellungen der Menüsperre</translation>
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
    <name>ProgramMeterMenu</name>
    <message>
        <source>Track Layout</source>
        <translation>Spurlayout</translation>
    </message>
    <message>
        <source>Headroom</source>
        <translation>Headroom</translation>
    </message>
    <message>
        <source>Headroom Ref</source>
        <translation>Headroom Ref.</translation>
    </message>
    <message>
        <source>PPM Truepeak</source>
        <translation>PPM Truepeak</translation>
    </message>
    <message>
        <source>PPM Analog</source>
        <translation>PPM analog</translation>
    </message>
    <message>
        <source>PPM Digital</source>
        <translation>PPM digital</translation>
    </message>
    <message>
        <source>Active Bars</source>
        <translation>Aktive Balken</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Lautheit</translation>
    </message>
    <message>
        <source>Advanced
Settings</source>
        <translation>Erweiterte
Einstellungen</translation>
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
    <name>RadarInstrument</name>
    <message>
        <source>Program Loudn. </source>
        <translation>Progr.-Lautheit </translation>
    </message>
    <message>
        <source>Max </source>
        <translation>Max. </translation>
    </message>
    <message>
        <source>Range LU</source>
        <translation>Bereich LU</translation>
    </message>
    <message>
        <source>Sliding </source>
        <translation>Gleitend </translation>
    </message>
</context>
<context>
    <name>RoutingMenu</name>
    <message>
        <source>Routing</source>
        <translation>Routing</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Please note: There has to be a valid audio
source connected to channel AES 1a at all time.</source>
        <translation>Bitte beachten: An Kanal AES 1a muss jederzeit eine
gültige Audioquelle angeschlossen sein.</translation>
    </message>
    <message>
        <source>Selection: Input</source>
        <translation>Auswahl: Eingang</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>H-Bar &gt;20kHz</source>
        <translation>H-Balken &gt;20kHz</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Bar Layout</source>
        <translation>Balkenanordnung</translation>
    </message>
    <message>
        <source>Ballistics</source>
        <translation>Ballistik</translation>
    </message>
    <message>
        <source>Peakhold Mode</source>
        <translation>Spitzenwert-Modus</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Ref</source>
        <translation>Ref</translation>
    </message>
    <message>
        <source>Input
Select</source>
        <translation>Eingang
wählen</translation>
    </message>
    <message>
        <source>Display
Hold</source>
        <translation>Anzeige
halten</translation>
    </message>
    <message>
        <source>impulse</source>
        <translation>Impuls</translation>
    </message>
    <message>
        <source>fast</source>
        <translation>schnell</translation>
    </message>
    <message>
        <source>slow</source>
        <translation>langsam</translation>
    </message>
    <message>
        <source>peak</source>
        <translation>Spitze</translation>
    </message>
    <message>
        <source>Peakhold
Reset</source>
        <translation>Spitzenwert
zurücksetzen</translation>
    </message>
    <message>
        <source>REF +</source>
        <translation>REF +</translation>
    </message>
    <message>
        <source>REF -</source>
        <translation>REF -</translation>
    </message>
    <message>
        <source>Resolution
{3} 6 9 dB</source>
        <translation>Auflösung
{3} 6 9 dB</translation>
    </message>
    <message>
        <source>Resolution
3 {6} 9 dB</source>
        <translation>Auflösung
3 {6} 9 dB</translation>
    </message>
    <message>
        <source>Resolution
3 6 {9} dB</source>
        <translation>Auflösung
3 6 {9} dB</translation>
    </message>
    <message>
        <source>Range
{LF} Norm</source>
        <translation>Bereich
{LF} Norm</translation>
    </message>
    <message>
        <source>Range
LF {Norm}</source>
        <translation>Bereich
LF {Norm}</translation>
    </message>
    <message>
        <source>Below Marker</source>
        <translation>Unter Marker</translation>
    </message>
    <message>
        <source>Over Marker</source>
        <translation>Über Marker</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>Marker</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Domäne</translation>
    </message>
    <message>
        <source>High</source>
        <translation>oben</translation>
    </message>
    <message>
        <source>Low </source>
        <translation>unten </translation>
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
    <message>
        <source>Preset Name</source>
        <translation>Presetname</translation>
    </message>
    <message>
        <source>Remote 0 Function</source>
        <translation>Funktion Remote 0</translation>
    </message>
    <message>
        <source>Remote 1 Function</source>
        <translation>Funktion Remote 1</translation>
    </message>
    <message>
        <source>Remote 2 Function</source>
        <translation>Funktion Remote 2</translation>
    </message>
    <message>
        <source>Remote 3 Function</source>
        <translation>Funktion Remote 3</translation>
    </message>
    <message>
        <source>Remote 4 Function</source>
        <translation>Funktion Remote 4</translation>
    </message>
    <message>
        <source>Date Format</source>
        <translation>Datumsformat</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Zeitformat</translation>
    </message>
    <message>
        <source>Path Ending</source>
        <translation>Pfadendung</translation>
    </message>
    <message>
        <source>Info Instrument</source>
        <translation>Info-Instrument</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>Demo Output</source>
        <translation>Demo-Ausgabe</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>Paint Debug</source>
        <translation>Zeichen-Debug</translation>
    </message>
    <message>
        <source>Help Debug</source>
        <translation>Hilfe-Debug</translation>
    </message>
    <message>
        <source>Simulate 7&quot;</source>
        <translation>7&quot; simulieren</translation>
    </message>
    <message>
        <source>Audio Loopback</source>
        <translation>Audio-Loopback</translation>
    </message>
    <message>
        <source>AES to SDI Test</source>
        <translation>Test AES nach SDI</translation>
    </message>
    <message>
        <source>Output Routing</source>
        <translation>Ausgangsrouting</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Loudness Standard Info</source>
        <translation>Info Lautheitsstandard</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Over Hold</source>
        <translation>Over-Haltezeit</translation>
    </message>
    <message>
        <source>Decimal Digits</source>
        <translation>Nachkommastellen</translation>
    </message>
    <message>
        <source>Over Resolution</source>
        <translation>Over-Auflösung</translation>
    </message>
    <message>
        <source>Over Samples</source>
        <translation>Over-Samples</translation>
    </message>
    <message>
        <source>Over Sensitivity</source>
        <translation>Over-Empfindlichkeit</translation>
    </message>
    <message>
        <source>Reference Samplerate</source>
        <translation>Referenz-Abtastrate</translation>
    </message>
    <message>
        <source>Screen Resolution</source>
        <translation>Bildschirmauflösung</translation>
    </message>
    <message>
        <source>Control Bar</source>
        <translation>Steuerleiste</translation>
    </message>
    <message>
        <source>Group Title</source>
        <translation>Gruppentitel</translation>
    </message>
    <message>
        <source>Color Scheme</source>
        <translation>Farbschema</translation>
    </message>
    <message>
        <source>Sync Reference</source>
        <translation>Sync-Referenz</translation>
    </message>
    <message>
        <source>Menu Lock</source>
        <translation>Menüsperre</translation>
    </message>
    <message>
        <source>Custom Pin</source>
        <translation>Eigene PIN</translation>
    </message>
    <message>
        <source>Pin Pad</source>
        <translation>PIN-Eingabe</translation>
    </message>
    <message>
        <source>Load Internal Preset</source>
        <translation>Internes Preset laden</translation>
    </message>
    <message>
        <source>Load or Edit Ext. Preset</source>
        <translation>Ext. Preset laden/bearbeiten</translation>
    </message>
    <message>
        <source>Stagetec Display</source>
        <translation>Stagetec-Display</translation>
    </message>
    <message>
        <source>Seiko Display</source>
        <translation>Seiko-Display</translation>
    </message>
    <message>
        <source>Startup Preset</source>
        <translation>Start-Preset</translation>
    </message>
    <message>
        <source>Display Brightness</source>
        <translation>Display-Helligkeit</translation>
    </message>
    <message>
        <source>Touch Sens.</source>
        <translation>Touch-Empfindl.</translation>
    </message>
    <message>
        <source>Burst Amplitude</source>
        <translation>Burst-Amplitude</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>Touch</translation>
    </message>
    <message>
        <source>Use power off preset</source>
        <translation>Preset vom Ausschalten laden</translation>
    </message>
    <message>
        <source>Globally Unique Identifier</source>
        <translation>Global eindeutige Kennung</translation>
    </message>
    <message>
        <source>Screen Rotate</source>
        <translation>Bildschirm drehen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Internal Preset</source>
        <translation>Internes Preset</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Netmask</source>
        <translation>Netzmaske</translation>
    </message>
    <message>
        <source>Nameserver</source>
        <translation>Nameserver</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>External VGA</source>
        <translation>Externer VGA-Ausgang</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Smart Device</source>
        <translation>Smart Device</translation>
    </message>
    <message>
        <source>Model Number</source>
        <translation>Modellnummer</translation>
    </message>
    <message>
        <source>Firmware version</source>
        <translation>Firmware-Version</translation>
    </message>
    <message>
        <source>Mouse Acceleration</source>
        <translation>Mausbeschleunigung</translation>
    </message>
    <message>
        <source>Mouse Accel. Limit</source>
        <translation>Grenze Mausbeschl.</translation>
    </message>
    <message>
        <source>Restart Counter</source>
        <translation>Neustartzähler</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Stream</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>is OVQ6</source>
        <translation>ist OVQ6</translation>
    </message>
    <message>
        <source>OV5-SDI</source>
        <translation>OV5-SDI</translation>
    </message>
    <message>
        <source>Ref 78 dB(A) SPL Offset</source>
        <translation>Offset Ref. 78 dB(A) SPL</translation>
    </message>
    <message>
        <source>Step Size</source>
        <translation>Schrittweite</translation>
    </message>
    <message>
        <source>Power-On SPL</source>
        <translation>SPL beim Einschalten</translation>
    </message>
    <message>
        <source>Maximum-SPL Level</source>
        <translation>Maximaler SPL-Pegel</translation>
    </message>
    <message>
        <source>DIM Level</source>
        <translation>DIM-Pegel</translation>
    </message>
    <message>
        <source>Reaction time</source>
        <translation>Reaktionszeit</translation>
    </message>
    <message>
        <source>DIM function</source>
        <translation>DIM-Funktion</translation>
    </message>
    <message>
        <source>Mute function</source>
        <translation>Mute-Funktion</translation>
    </message>
    <message>
        <source>Loudness Type</source>
        <translation>Lautheitstyp</translation>
    </message>
    <message>
        <source>dBu / 0 dBFS</source>
        <translation>dBu / 0 dBFS</translation>
    </message>
    <message>
        <source>Monitoring Mode</source>
        <translation>Abhörmodus</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Timecode rate</source>
        <translation>Timecode-Rate</translation>
    </message>
    <message>
        <source>Identifier Color</source>
        <translation>Kennfarbe</translation>
    </message>
    <message>
        <source>Target Level</source>
        <translation>Zielpegel</translation>
    </message>
    <message>
        <source>Integration Time</source>
        <translation>Integrationszeit</translation>
    </message>
    <message>
        <source>Silence Gate</source>
        <translation>Stille-Gate</translation>
    </message>
    <message>
        <source>Relative Gate</source>
        <translation>Relatives Gate</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Momentary</source>
        <translation>Momentan</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kurzzeit</translation>
    </message>
    <message>
        <source>Integrated</source>
        <translation>Integriert</translation>
    </message>
    <message>
        <source>LRA</source>
        <translation>LRA</translation>
    </message>
    <message>
        <source>TPmax</source>
        <translation>TPmax</translation>
    </message>
    <message>
        <source>Mmax</source>
        <translation>Mmax</translation>
    </message>
    <message>
        <source>Smax</source>
        <translation>Smax</translation>
    </message>
    <message>
        <source>Start measurement</source>
        <translation>Messung starten</translation>
    </message>
    <message>
        <source>Stop measurement</source>
        <translation>Messung stoppen</translation>
    </message>
    <message>
        <source>Autostop Level</source>
        <translation>Autostopp-Pegel</translation>
    </message>
    <message>
        <source>Autostart Level</source>
        <translation>Autostart-Pegel</translation>
    </message>
    <message>
        <source>Autostop Time</source>
        <translation>Autostopp-Zeit</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skala</translation>
    </message>
    <message>
        <source>Weighting Filter</source>
        <translation>Bewertungsfilter</translation>
    </message>
    <message>
        <source>Reference Level</source>
        <translation>Referenzpegel</translation>
    </message>
    <message>
        <source>Integration</source>
        <translation>Integration</translation>
    </message>
    <message>
        <source>Bargraph Enabled</source>
        <translation>Balkenanzeige ein</translation>
    </message>
    <message>
        <source>Normal Color</source>
        <translation>Farbe Normal</translation>
    </message>
    <message>
        <source>Operation Color</source>
        <translation>Farbe Arbeitsbereich</translation>
    </message>
    <message>
        <source>Over Color</source>
        <translation>Farbe Over</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Peakhold Color</source>
        <translation>Farbe Spitzenwert</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Gitter</translation>
    </message>
    <message>
        <source>Scale Color</source>
        <translation>Skalenfarbe</translation>
    </message>
    <message>
        <source>Peakhold</source>
        <translation>Spitzenwert</translation>
    </message>
    <message>
        <source>Peakhold Integration Time</source>
        <translation>Integrationszeit Spitzenwert</translation>
    </message>
    <message>
        <source>DC Filter</source>
        <translation>DC-Filter</translation>
    </message>
    <message>
        <source>NHK Reference</source>
        <translation>NHK-Referenz</translation>
    </message>
    <message>
        <source>Scalemarker</source>
        <translation>Skalenmarke</translation>
    </message>
    <message>
        <source>Bar Orientation</source>
        <translation>Balkenausrichtung</translation>
    </message>
    <message>
        <source>Bar Style</source>
        <translation>Balkenstil</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Sekunde</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Field Enabled</source>
        <translation>Feld aktiv</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Sichtbar</translation>
    </message>
    <message>
        <source>Raster x0</source>
        <translation>Raster x0</translation>
    </message>
    <message>
        <source>Raster y0</source>
        <translation>Raster y0</translation>
    </message>
    <message>
        <source>Raster width</source>
        <translation>Raster Breite</translation>
    </message>
    <message>
        <source>Raster height</source>
        <translation>Raster Höhe</translation>
    </message>
    <message>
        <source>Pixel x0</source>
        <translation>Pixel x0</translation>
    </message>
    <message>
        <source>Pixel y0</source>
        <translation>Pixel y0</translation>
    </message>
    <message>
        <source>Pixel width</source>
        <translation>Pixel Breite</translation>
    </message>
    <message>
        <source>Pixel height</source>
        <translation>Pixel Höhe</translation>
    </message>
    <message>
        <source>Bar Config</source>
        <translation>Balkenkonfiguration</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Alarm Threshold</source>
        <translation>Alarmschwelle</translation>
    </message>
    <message>
        <source>Alarm Hold</source>
        <translation>Alarm-Haltezeit</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Zahlenanzeige</translation>
    </message>
    <message>
        <source>LRA low range color</source>
        <translation>Farbe LRA unterer Bereich</translation>
    </message>
    <message>
        <source>Comfort zone color</source>
        <translation>Farbe Komfortzone</translation>
    </message>
    <message>
        <source>LRA high range color</source>
        <translation>Farbe LRA oberer Bereich</translation>
    </message>
    <message>
        <source>Blend color</source>
        <translation>Mischfarbe</translation>
    </message>
    <message>
        <source>LRA low range</source>
        <translation>LRA unterer Bereich</translation>
    </message>
    <message>
        <source>Comfort Zone</source>
        <translation>Komfortzone</translation>
    </message>
    <message>
        <source>Scale Range</source>
        <translation>Skalenbereich</translation>
    </message>
    <message>
        <source>Color Assignment</source>
        <translation>Farbzuordnung</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Dim</translation>
    </message>
    <message>
        <source>Arrangement</source>
        <translation>Anordnung</translation>
    </message>
    <message>
        <source>Peak Indicator</source>
        <translation>Spitzenanzeige</translation>
    </message>
    <message>
        <source>BR Peak Threshold</source>
        <translation>BR-Peak-Schwelle</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>S-Gain</source>
        <translation>S-Gain</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Bar Arrangement</source>
        <translation>Balkenanordnung</translation>
    </message>
    <message>
        <source>Track Layout</source>
        <translation>Spurlayout</translation>
    </message>
    <message>
        <source>Indicator Type</source>
        <translation>Anzeigetyp</translation>
    </message>
    <message>
        <source>Ppm Bar Config</source>
        <translation>PPM-Balkenkonfiguration</translation>
    </message>
    <message>
        <source>Loudness Bar Config</source>
        <translation>Lautheits-Balkenkonfiguration</translation>
    </message>
    <message>
        <source>Spot Correlator</source>
        <translation>Spot-Korrelator</translation>
    </message>
    <message>
        <source>Analog TP Over</source>
        <translation>Analog TP Over</translation>
    </message>
    <message>
        <source>Lead</source>
        <translation>Vorlauf</translation>
    </message>
    <message>
        <source>S-Mode</source>
        <translation>S-Modus</translation>
    </message>
    <message>
        <source>Detector</source>
        <translation>Detektor</translation>
    </message>
    <message>
        <source>Visible in view</source>
        <translation>In der Ansicht sichtbar</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Remote Pin</source>
        <translation>Remote-Pin</translation>
    </message>
    <message>
        <source>Key Function</source>
        <translation>Tastenfunktion</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Logging</translation>
    </message>
    <message>
        <source>Logging Mode</source>
        <translation>Logging-Modus</translation>
    </message>
    <message>
        <source>Cache Bar</source>
        <translation>Cache-Balken</translation>
    </message>
    <message>
        <source>Maximum TruePeak</source>
        <translation>Maximum True Peak</translation>
    </message>
    <message>
        <source>Maximum Momentary</source>
        <translation>Maximum Momentan</translation>
    </message>
    <message>
        <source>Maximum Shortterm</source>
        <translation>Maximum Kurzzeit</translation>
    </message>
    <message>
        <source>Minimum Integrated</source>
        <translation>Minimum Integriert</translation>
    </message>
    <message>
        <source>Maximum Integrated</source>
        <translation>Maximum Integriert</translation>
    </message>
    <message>
        <source>Reset
Loudness</source>
        <translation>Reset
Lautheit</translation>
    </message>
    <message>
        <source>Reset
Peakhold</source>
        <translation>Reset
Spitzen</translation>
    </message>
    <message>
        <source>Reset
Memory</source>
        <translation>Reset
Speicher</translation>
    </message>
    <message>
        <source>L/R
M/S</source>
        <translation>L/R
M/S</translation>
    </message>
    <message>
        <source>M
S
I</source>
        <translation>M
S
I</translation>
    </message>
    <message>
        <source>L/R
{M/S}</source>
        <translation>L/R
{M/S}</translation>
    </message>
    <message>
        <source>{L/R}
M/S</source>
        <translation>{L/R}
M/S</translation>
    </message>
    <message>
        <source>{S-Gain}</source>
        <translation>{S-Gain}</translation>
    </message>
    <message>
        <source>{M} S I</source>
        <translation>{M} S I</translation>
    </message>
    <message>
        <source>M {S} I</source>
        <translation>M {S} I</translation>
    </message>
    <message>
        <source>M S {I}</source>
        <translation>M S {I}</translation>
    </message>
    <message>
        <source>Normal
LFE</source>
        <translation>Normal
LFE</translation>
    </message>
    <message>
        <source>{Normal}
LFE</source>
        <translation>{Normal}
LFE</translation>
    </message>
    <message>
        <source>Normal
{LFE}</source>
        <translation>Normal
{LFE}</translation>
    </message>
    <message>
        <source>Instrument Mode</source>
        <translation>Instrumentmodus</translation>
    </message>
    <message>
        <source>Sliding Loudness</source>
        <translation>Gleitende Lautheit</translation>
    </message>
    <message>
        <source>Loudness Max</source>
        <translation>Lautheit max.</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Descriptor 1</source>
        <translation>Deskriptor 1</translation>
    </message>
    <message>
        <source>Descriptor 2</source>
        <translation>Deskriptor 2</translation>
    </message>
    <message>
        <source>Low Level Below</source>
        <translation>Niedriger Pegel unter</translation>
    </message>
    <message>
        <source>Radar
Stats</source>
        <translation>Radar
Statistik</translation>
    </message>
    <message>
        <source>Radar
{Stats}</source>
        <translation>Radar
{Statistik}</translation>
    </message>
    <message>
        <source>{Radar}
Stats</source>
        <translation>{Radar}
Statistik</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>Logging Password</source>
        <translation>Protokoll-Passwort</translation>
    </message>
    <message>
        <source>Tolerance Indicator</source>
        <translation>Toleranzanzeige</translation>
    </message>
    <message>
        <source>Graph style</source>
        <translation>Graphstil</translation>
    </message>
    <message>
        <source>Integrated Bar</source>
        <translation>Integrierter Balken</translation>
    </message>
    <message>
        <source>TimeResolution</source>
        <translation>Zeitauflösung</translation>
    </message>
    <message>
        <source>Auto stretch</source>
        <translation>Automatisch strecken</translation>
    </message>
    <message>
        <source>TP Scale</source>
        <translation>TP-Skala</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Arbeitsbereich</translation>
    </message>
    <message>
        <source>Over</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>Ungültig</translation>
    </message>
    <message>
        <source>TP Over</source>
        <translation>TP Over</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Input Routing</source>
        <translation>Eingangsrouting</translation>
    </message>
    <message>
        <source>Intro File</source>
        <translation>Intro-Datei</translation>
    </message>
    <message>
        <source>Intro</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Level Offset</source>
        <translation>Pegelversatz</translation>
    </message>
    <message>
        <source>Signal Quality</source>
        <translation>Signalqualität</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Level Limit</source>
        <translation>Pegelgrenze</translation>
    </message>
    <message>
        <source>Delay Limit</source>
        <translation>Verzögerungsgrenze</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>Signal</translation>
    </message>
    <message>
        <source>Grid Line</source>
        <translation>Gitterlinie</translation>
    </message>
    <message>
        <source>AGC</source>
        <translation>AGC</translation>
    </message>
    <message>
        <source>Channel Mode</source>
        <translation>Kanalmodus</translation>
    </message>
    <message>
        <source>Grid Type</source>
        <translation>Gittertyp</translation>
    </message>
    <message>
        <source>Mode
{2 Ch} 4 Ch</source>
        <translation>Modus
{2 Ch} 4 Ch</translation>
    </message>
    <message>
        <source>Mode
2 Ch {4 Ch}</source>
        <translation>Modus
2 Ch {4 Ch}</translation>
    </message>
    <message>
        <source>Grid
{L/R} M/S</source>
        <translation>Gitter
{L/R} M/S</translation>
    </message>
    <message>
        <source>Grid
L/R {M/S}</source>
        <translation>Gitter
L/R {M/S}</translation>
    </message>
    <message>
        <source>SM502 Last</source>
        <translation>SM502-Last</translation>
    </message>
    <message>
        <source>Atmel Last</source>
        <translation>Atmel-Last</translation>
    </message>
</context>
<context>
    <name>SettingsBlitsMode</name>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>3304</source>
        <translation>3304</translation>
    </message>
    <message>
        <source>GLITS</source>
        <translation>GLITS</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
</context>
<context>
    <name>SettingsAlarmHold</name>
    <message>
        <source>1 s</source>
        <translation>1 s</translation>
    </message>
    <message>
        <source>5 s</source>
        <translation>5 s</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>manuell</translation>
    </message>
</context>
<context>
    <name>SettingsBarDesign</name>
    <message>
        <source>solid</source>
        <translation>massiv</translation>
    </message>
    <message>
        <source>classic</source>
        <translation>klassisch</translation>
    </message>
    <message>
        <source>segment</source>
        <translation>segmentiert</translation>
    </message>
</context>
<context>
    <name>SettingsBarOrientation</name>
    <message>
        <source>vertical</source>
        <translation>vertikal</translation>
    </message>
    <message>
        <source>horizontal</source>
        <translation>horizontal</translation>
    </message>
</context>
<context>
    <name>SettingsBarStyle</name>
    <message>
        <source>PPM Bar</source>
        <translation>PPM-Balken</translation>
    </message>
    <message>
        <source>Loud + PPM Spot</source>
        <translation>Loud + PPM-Spot</translation>
    </message>
    <message>
        <source>Loud + U-Type PPM</source>
        <translation>Loud + PPM U-Typ</translation>
    </message>
    <message>
        <source>Loud + PPM Dual</source>
        <translation>Loud + PPM doppelt</translation>
    </message>
    <message>
        <source>PPM/Loud H-Split</source>
        <translation>PPM/Loud H-Teilung</translation>
    </message>
    <message>
        <source>PPM/Loud V-Split</source>
        <translation>PPM/Loud V-Teilung</translation>
    </message>
</context>
<context>
    <name>SettingsButtonsOrientation</name>
    <message>
        <source>vertical</source>
        <translation>vertikal</translation>
    </message>
    <message>
        <source>horizontal</source>
        <translation>horizontal</translation>
    </message>
</context>
<context>
    <name>SettingsChartGraphStyle</name>
    <message>
        <source>Rectangular</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Rectangular + Over</source>
        <translation>Rechteck + Over</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Rectangular Fill</source>
        <translation>Rechteck gefüllt</translation>
    </message>
    <message>
        <source>Linear Fill</source>
        <translation>Linear gefüllt</translation>
    </message>
    <message>
        <source>Graph Off</source>
        <translation>Graph aus</translation>
    </message>
</context>
<context>
    <name>SettingsChartGraphToleranceStyle</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Füllung</translation>
    </message>
</context>
<context>
    <name>SettingsChartTimeRange</name>
    <message>
        <source>1m</source>
        <translation>1m</translation>
    </message>
    <message>
        <source>5m</source>
        <translation>5m</translation>
    </message>
    <message>
        <source>1h</source>
        <translation>1h</translation>
    </message>
</context>
<context>
    <name>SettingsChartTimeResolution</name>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
</context>
<context>
    <name>SettingsColorScheme</name>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Hell</translation>
    </message>
</context>
<context>
    <name>SettingsControlbarMode</name>
    <message>
        <source>permanent</source>
        <translation>permanent</translation>
    </message>
    <message>
        <source>temp</source>
        <translation>temporär</translation>
    </message>
    <message>
        <source>touch off</source>
        <translation>Touch aus</translation>
    </message>
</context>
<context>
    <name>SettingsDateFormat</name>
    <message>
        <source>YYYY-MM-DD</source>
        <translation>JJJJ-MM-TT</translation>
    </message>
    <message>
        <source>DD.MM.YYYY</source>
        <translation>TT.MM.JJJJ</translation>
    </message>
</context>
<context>
    <name>SettingsDcFilter</name>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>5 Hz</source>
        <translation>5 Hz</translation>
    </message>
    <message>
        <source>10 Hz</source>
        <translation>10 Hz</translation>
    </message>
    <message>
        <source>20 Hz</source>
        <translation>20 Hz</translation>
    </message>
</context>
<context>
    <name>SettingsDecimalDigits</name>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
</context>
<context>
    <name>SettingsDialnormMode</name>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>manuell</translation>
    </message>
</context>
<context>
    <name>SettingsExternalDataSource</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Studer</source>
        <translation>Studer</translation>
    </message>
</context>
<context>
    <name>SettingsGpioFunction</name>
    <message>
        <source>input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>special</source>
        <translation>Sonderfunktion</translation>
    </message>
    <message>
        <source>debug</source>
        <translation>Debug</translation>
    </message>
</context>
<context>
    <name>SettingsGroupTitleMode</name>
    <message>
        <source>permanent</source>
        <translation>permanent</translation>
    </message>
    <message>
        <source>temp</source>
        <translation>temporär</translation>
    </message>
</context>
<context>
    <name>SettingsIndicatorType</name>
    <message>
        <source>Over</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
</context>
<context>
    <name>SettingsIntegrationTime</name>
    <message>
        <source>Sample</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>0.1 ms</source>
        <translation>0.1 ms</translation>
    </message>
    <message>
        <source>1 ms</source>
        <translation>1 ms</translation>
    </message>
    <message>
        <source>10 ms</source>
        <translation>10 ms</translation>
    </message>
    <message>
        <source>20 ms</source>
        <translation>20 ms</translation>
    </message>
    <message>
        <source>300 ms</source>
        <translation>300 ms</translation>
    </message>
    <message>
        <source>150 ms</source>
        <translation>150 ms</translation>
    </message>
</context>
<context>
    <name>SettingsKeyFunction</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
</context>
<context>
    <name>SettingsKxLoudnessMax</name>
    <message>
        <source>0.4 s</source>
        <translation>0.4 s</translation>
    </message>
    <message>
        <source>3 s</source>
        <translation>3 s</translation>
    </message>
    <message>
        <source>4 s</source>
        <translation>4 s</translation>
    </message>
    <message>
        <source>5 s</source>
        <translation>5 s</translation>
    </message>
    <message>
        <source>10 s</source>
        <translation>10 s</translation>
    </message>
</context>
<context>
    <name>SettingsKxSlidingLoudness</name>
    <message>
        <source>3 s</source>
        <translation>3 s</translation>
    </message>
    <message>
        <source>6 s</source>
        <translation>6 s</translation>
    </message>
    <message>
        <source>10 s</source>
        <translation>10 s</translation>
    </message>
    <message>
        <source>15 s</source>
        <translation>15 s</translation>
    </message>
    <message>
        <source>30 s</source>
        <translation>30 s</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>2 min</source>
        <translation>2 min</translation>
    </message>
    <message>
        <source>4 min</source>
        <translation>4 min</translation>
    </message>
    <message>
        <source>8 min</source>
        <translation>8 min</translation>
    </message>
</context>
<context>
    <name>SettingsLfeWeightingLevel</name>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>0 dB</source>
        <translation>0 dB</translation>
    </message>
    <message>
        <source>10 dB</source>
        <translation>10 dB</translation>
    </message>
</context>
<context>
    <name>SettingsLoggingMode</name>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
</context>
<context>
    <name>SettingsLraColorAssignment</name>
    <message>
        <source>Individual</source>
        <translation>Einzeln</translation>
    </message>
    <message>
        <source>Blend</source>
        <translation>Gemischt</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Getauscht</translation>
    </message>
</context>
<context>
    <name>SettingsLraMode</name>
    <message>
        <source>LRA Bar</source>
        <translation>LRA-Balken</translation>
    </message>
    <message>
        <source>MagicLRA</source>
        <translation>MagicLRA</translation>
    </message>
    <message>
        <source>MagicLRA + I</source>
        <translation>MagicLRA + I</translation>
    </message>
    <message>
        <source>MagicLRA + I + Num</source>
        <translation>MagicLRA + I + Num</translation>
    </message>
</context>
<context>
    <name>SettingsLraRange</name>
    <message>
        <source>6 LU</source>
        <translation>6 LU</translation>
    </message>
    <message>
        <source>10 LU</source>
        <translation>10 LU</translation>
    </message>
    <message>
        <source>20 LU</source>
        <translation>20 LU</translation>
    </message>
    <message>
        <source>30 LU</source>
        <translation>30 LU</translation>
    </message>
</context>
<context>
    <name>SettingsMenuLockPin</name>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>6087</source>
        <translation>6087</translation>
    </message>
    <message>
        <source>7960</source>
        <translation>7960</translation>
    </message>
    <message>
        <source>8059</source>
        <translation>8059</translation>
    </message>
    <message>
        <source>9706</source>
        <translation>9706</translation>
    </message>
    <message>
        <source>6978</source>
        <translation>6978</translation>
    </message>
    <message>
        <source>8790</source>
        <translation>8790</translation>
    </message>
    <message>
        <source>7069</source>
        <translation>7069</translation>
    </message>
    <message>
        <source>9608</source>
        <translation>9608</translation>
    </message>
    <message>
        <source>Custom Pin</source>
        <translation>Eigene PIN</translation>
    </message>
</context>
<context>
    <name>SettingsMomentaryIntegrationTime</name>
    <message>
        <source>IEC 125 ms fast</source>
        <translation>IEC 125 ms schnell</translation>
    </message>
    <message>
        <source>250 ms (IRT)</source>
        <translation>250 ms (IRT)</translation>
    </message>
    <message>
        <source>400 ms</source>
        <translation>400 ms</translation>
    </message>
    <message>
        <source>500 ms</source>
        <translation>500 ms</translation>
    </message>
    <message>
        <source>750 ms</source>
        <translation>750 ms</translation>
    </message>
    <message>
        <source>IEC 1000 ms slow</source>
        <translation>IEC 1000 ms langsam</translation>
    </message>
    <message>
        <source>1500 ms</source>
        <translation>1500 ms</translation>
    </message>
    <message>
        <source>2000 ms</source>
        <translation>2000 ms</translation>
    </message>
    <message>
        <source>200 ms</source>
        <translation>200 ms</translation>
    </message>
    <message>
        <source>300 ms</source>
        <translation>300 ms</translation>
    </message>
    <message>
        <source>600 ms</source>
        <translation>600 ms</translation>
    </message>
    <message>
        <source>700 ms</source>
        <translation>700 ms</translation>
    </message>
    <message>
        <source>800 ms</source>
        <translation>800 ms</translation>
    </message>
    <message>
        <source>900 ms</source>
        <translation>900 ms</translation>
    </message>
    <message>
        <source>1000 ms</source>
        <translation>1000 ms</translation>
    </message>
</context>
<context>
    <name>SettingsMonitoringFunction</name>
    <message>
        <source>momentary</source>
        <translation>momentan</translation>
    </message>
    <message>
        <source>hold</source>
        <translation>halten</translation>
    </message>
</context>
<context>
    <name>SettingsMonitoringMode</name>
    <message>
        <source>Downmix</source>
        <translation>Downmix</translation>
    </message>
    <message>
        <source>L/R</source>
        <translation>L/R</translation>
    </message>
</context>
<context>
    <name>SettingsMovingCoilArrangement</name>
    <message>
        <source>Dual</source>
        <translation>Dual</translation>
    </message>
    <message>
        <source>Dual+M/S Horizontal</source>
        <translation>Dual+M/S horizontal</translation>
    </message>
    <message>
        <source>Dual+M/S Vertical</source>
        <translation>Dual+M/S vertikal</translation>
    </message>
    <message>
        <source>Stereo Horizontal</source>
        <translation>Stereo horizontal</translation>
    </message>
    <message>
        <source>Stereo Vertical</source>
        <translation>Stereo vertikal</translation>
    </message>
</context>
<context>
    <name>SettingsMovingCoilLoudnessType</name>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
</context>
<context>
    <name>SettingsMovingCoilMode</name>
    <message>
        <source>PPM</source>
        <translation>PPM</translation>
    </message>
    <message>
        <source>VU</source>
        <translation>VU</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Lautheit</translation>
    </message>
    <message>
        <source>PPM + Loudness</source>
        <translation>PPM + Lautheit</translation>
    </message>
</context>
<context>
    <name>SettingsMovingCoilPeakIndicator</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Peak</source>
        <translation>Peak</translation>
    </message>
    <message>
        <source>True Peak</source>
        <translation>True Peak</translation>
    </message>
    <message>
        <source>BR Peak</source>
        <translation>BR Peak</translation>
    </message>
</context>
<context>
    <name>SettingsMovingCoilType</name>
    <message>
        <source>L/R</source>
        <translation>L/R</translation>
    </message>
    <message>
        <source>M/S</source>
        <translation>M/S</translation>
    </message>
</context>
<context>
    <name>SettingsMulticorrelatorMode</name>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>LFE</source>
        <translation>LFE</translation>
    </message>
</context>
<context>
    <name>SettingsNumericType</name>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>PPM</source>
        <translation>PPM</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Lautheit</translation>
    </message>
    <message>
        <source>PPM/Loudness</source>
        <translation>PPM/Lautheit</translation>
    </message>
</context>
<context>
    <name>SettingsOutputRouting</name>
    <message>
        <source>AES-3 loop through</source>
        <translation>AES-3 durchgeschleift</translation>
    </message>
    <message>
        <source>individual</source>
        <translation>individuell</translation>
    </message>
</context>
<context>
    <name>SettingsOverHoldTime</name>
    <message>
        <source>1 s</source>
        <translation>1 s</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>manuell</translation>
    </message>
</context>
<context>
    <name>SettingsOverSensitivitiy</name>
    <message>
        <source>Full Scale</source>
        <translation>Vollaussteuerung</translation>
    </message>
    <message>
        <source>Full Scale -1 LSB</source>
        <translation>Vollaussteuerung -1 LSB</translation>
    </message>
    <message>
        <source>Full Scale -2 LSB</source>
        <translation>Vollaussteuerung -2 LSB</translation>
    </message>
    <message>
        <source>-0.1 dBFS</source>
        <translation>-0.1 dBFS</translation>
    </message>
    <message>
        <source>-0.5 dBFS</source>
        <translation>-0.5 dBFS</translation>
    </message>
    <message>
        <source>-1.0 dBFS</source>
        <translation>-1.0 dBFS</translation>
    </message>
    <message>
        <source>-2.0 dBFS</source>
        <translation>-2.0 dBFS</translation>
    </message>
    <message>
        <source>-3.0 dBFS</source>
        <translation>-3.0 dBFS</translation>
    </message>
</context>
<context>
    <name>SettingsPeakholdFallbackTime</name>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>1 s</source>
        <translation>1 s</translation>
    </message>
    <message>
        <source>2 s</source>
        <translation>2 s</translation>
    </message>
    <message>
        <source>4 s</source>
        <translation>4 s</translation>
    </message>
    <message>
        <source>10 s</source>
        <translation>10 s</translation>
    </message>
    <message>
        <source>20 s</source>
        <translation>20 s</translation>
    </message>
    <message>
        <source>30 s</source>
        <translation>30 s</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>manuell</translation>
    </message>
</context>
<context>
    <name>SettingsPeakholdIntegrationTime</name>
    <message>
        <source>Integration Time</source>
        <translation>Integrationszeit</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Sample</translation>
    </message>
</context>
<context>
    <name>SettingsRadarDescriptor</name>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Program Loudn.</source>
        <translation>Progr.-Lautheit</translation>
    </message>
    <message>
        <source>Loudness Max</source>
        <translation>Lautheit max.</translation>
    </message>
    <message>
        <source>Loudness Range</source>
        <translation>Lautheitsbereich</translation>
    </message>
    <message>
        <source>Sliding Loudn.</source>
        <translation>Gleit. Lautheit</translation>
    </message>
</context>
<context>
    <name>SettingsRadarInstrumentMode</name>
    <message>
        <source>Radar</source>
        <translation>Radar</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
</context>
<context>
    <name>SettingsRadarResolution</name>
    <message>
        <source>3 dB/div</source>
        <translation>3 dB/div</translation>
    </message>
    <message>
        <source>4 dB/div</source>
        <translation>4 dB/div</translation>
    </message>
    <message>
        <source>6 dB/div</source>
        <translation>6 dB/div</translation>
    </message>
    <message>
        <source>8 dB/div</source>
        <translation>8 dB/div</translation>
    </message>
    <message>
        <source>10 dB/div</source>
        <translation>10 dB/div</translation>
    </message>
    <message>
        <source>12 dB/div</source>
        <translation>12 dB/div</translation>
    </message>
</context>
<context>
    <name>SettingsRadarSpeed</name>
    <message>
        <source>1 min</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>4 min</source>
        <translation>4 min</translation>
    </message>
    <message>
        <source>12 min</source>
        <translation>12 min</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 min</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>2 hours</source>
        <translation>2 Stunden</translation>
    </message>
    <message>
        <source>4 hours</source>
        <translation>4 Stunden</translation>
    </message>
    <message>
        <source>12 hours</source>
        <translation>12 Stunden</translation>
    </message>
    <message>
        <source>24 hours</source>
        <translation>24 Stunden</translation>
    </message>
</context>
<context>
    <name>SettingsReferenceSamplerate</name>
    <message>
        <source>48 kHz</source>
        <translation>48 kHz</translation>
    </message>
    <message>
        <source>96 kHz</source>
        <translation>96 kHz</translation>
    </message>
    <message>
        <source>192 kHz</source>
        <translation>192 kHz</translation>
    </message>
    <message>
        <source>44.1 kHz</source>
        <translation>44.1 kHz</translation>
    </message>
</context>
<context>
    <name>SettingsRemotePin</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Pin 2</source>
        <translation>Pin 2</translation>
    </message>
    <message>
        <source>Pin 3</source>
        <translation>Pin 3</translation>
    </message>
    <message>
        <source>Pin 4</source>
        <translation>Pin 4</translation>
    </message>
    <message>
        <source>Pin 5</source>
        <translation>Pin 5</translation>
    </message>
    <message>
        <source>Pin 6</source>
        <translation>Pin 6</translation>
    </message>
</context>
<context>
    <name>SettingsRtaBallistics</name>
    <message>
        <source>impulse</source>
        <translation>Impuls</translation>
    </message>
    <message>
        <source>fast</source>
        <translation>schnell</translation>
    </message>
    <message>
        <source>slow</source>
        <translation>langsam</translation>
    </message>
    <message>
        <source>peak</source>
        <translation>Spitze</translation>
    </message>
</context>
<context>
    <name>SettingsRtaBarOrganization</name>
    <message>
        <source>single</source>
        <translation>einzeln</translation>
    </message>
    <message>
        <source>groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>blocks</source>
        <translation>Blöcke</translation>
    </message>
</context>
<context>
    <name>SettingsRtaFilter</name>
    <message>
        <source>1/3 Oct</source>
        <translation>1/3 Okt</translation>
    </message>
    <message>
        <source>1/6 Oct</source>
        <translation>1/6 Okt</translation>
    </message>
    <message>
        <source>1/12 Oct</source>
        <translation>1/12 Okt</translation>
    </message>
</context>
<context>
    <name>SettingsRtaPeakholdMode</name>
    <message>
        <source>fixed interval</source>
        <translation>festes Intervall</translation>
    </message>
    <message>
        <source>independent bars</source>
        <translation>unabhängige Balken</translation>
    </message>
</context>
<context>
    <name>SettingsRtaRange</name>
    <message>
        <source>LF</source>
        <translation>LF</translation>
    </message>
    <message>
        <source>Norm</source>
        <translation>Norm</translation>
    </message>
</context>
<context>
    <name>SettingsRtaResolution</name>
    <message>
        <source>3 dB</source>
        <translation>3 dB</translation>
    </message>
    <message>
        <source>6 dB</source>
        <translation>6 dB</translation>
    </message>
    <message>
        <source>9 dB</source>
        <translation>9 dB</translation>
    </message>
</context>
<context>
    <name>SettingsRtaWeightingFilter</name>
    <message>
        <source>linear</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
</context>
<context>
    <name>SettingsScreenResolution</name>
    <message>
        <source>7 inch</source>
        <translation>7 Zoll</translation>
    </message>
    <message>
        <source>9 inch</source>
        <translation>9 Zoll</translation>
    </message>
</context>
<context>
    <name>SettingsSplIntegration</name>
    <message>
        <source>slow</source>
        <translation>langsam</translation>
    </message>
    <message>
        <source>fast</source>
        <translation>schnell</translation>
    </message>
</context>
<context>
    <name>SettingsSsaScale</name>
    <message>
        <source>Classic</source>
        <translation>Klassisch</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Lautheit</translation>
    </message>
</context>
<context>
    <name>SettingsSumDiffMode</name>
    <message>
        <source>M3</source>
        <translation>M3</translation>
    </message>
    <message>
        <source>M6</source>
        <translation>M6</translation>
    </message>
</context>
<context>
    <name>SettingsSyncRef</name>
    <message>
        <source>AES 1a/1b</source>
        <translation>AES 1a/1b</translation>
    </message>
    <message>
        <source>AES 2a/2b</source>
        <translation>AES 2a/2b</translation>
    </message>
    <message>
        <source>AES 3a/3b</source>
        <translation>AES 3a/3b</translation>
    </message>
    <message>
        <source>AES 4a/4b</source>
        <translation>AES 4a/4b</translation>
    </message>
    <message>
        <source>AES 5a/5b</source>
        <translation>AES 5a/5b</translation>
    </message>
    <message>
        <source>AES 6a/6b</source>
        <translation>AES 6a/6b</translation>
    </message>
    <message>
        <source>AES 7a/7b</source>
        <translation>AES 7a/7b</translation>
    </message>
    <message>
        <source>AES 8a/8b</source>
        <translation>AES 8a/8b</translation>
    </message>
    <message>
        <source>SDI</source>
        <translation>SDI</translation>
    </message>
    <message>
        <source>Internal (48 kHz)</source>
        <translation>Intern (48 kHz)</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
</context>
<context>
    <name>SettingsTestTimeControlStart</name>
    <message>
        <source>autostart after load preset</source>
        <translation>Autostart nach Laden des Presets</translation>
    </message>
    <message>
        <source>manual control only</source>
        <translation>nur manuelle Steuerung</translation>
    </message>
    <message>
        <source>autostart gate</source>
        <translation>Autostart-Gate</translation>
    </message>
    <message>
        <source>autostart gate / autoreset</source>
        <translation>Autostart-Gate / Autoreset</translation>
    </message>
    <message>
        <source>link to timecode</source>
        <translation>an Timecode gekoppelt</translation>
    </message>
    <message>
        <source>link to timecode + recalc</source>
        <translation>an Timecode gekoppelt + Neuberechnung</translation>
    </message>
</context>
<context>
    <name>SettingsTestTimeControlStop</name>
    <message>
        <source>link to timecode</source>
        <translation>an Timecode gekoppelt</translation>
    </message>
    <message>
        <source>manual control only</source>
        <translation>nur manuelle Steuerung</translation>
    </message>
    <message>
        <source>autostop gate</source>
        <translation>Autostopp-Gate</translation>
    </message>
    <message>
        <source>autostop gate and time</source>
        <translation>Autostopp-Gate und Zeit</translation>
    </message>
</context>
<context>
    <name>SettingsTimeFormat</name>
    <message>
        <source>HH:MM:SS</source>
        <translation>HH:MM:SS</translation>
    </message>
    <message>
        <source>HH:MM:SS AM/PM</source>
        <translation>HH:MM:SS AM/PM</translation>
    </message>
</context>
<context>
    <name>SettingsTimecodeFramerate</name>
    <message>
        <source>23.98 fps</source>
        <translation>23.98 fps</translation>
    </message>
    <message>
        <source>24.00 fps</source>
        <translation>24.00 fps</translation>
    </message>
    <message>
        <source>24.98 fps</source>
        <translation>24.98 fps</translation>
    </message>
    <message>
        <source>25.00 fps</source>
        <translation>25.00 fps</translation>
    </message>
    <message>
        <source>29.97 fps</source>
        <translation>29.97 fps</translation>
    </message>
    <message>
        <source>30.00 fps</source>
        <translation>30.00 fps</translation>
    </message>
</context>
<context>
    <name>SettingsTimecodeType</name>
    <message>
        <source>LTC</source>
        <translation>LTC</translation>
    </message>
    <message>
        <source>VITC</source>
        <translation>VITC</translation>
    </message>
</context>
<context>
    <name>SettingsTruepeakOverSensitivity</name>
    <message>
        <source>-1.0 dBTP</source>
        <translation>-1.0 dBTP</translation>
    </message>
    <message>
        <source>-2.0 dBTP</source>
        <translation>-2.0 dBTP</translation>
    </message>
    <message>
        <source>-3.0 dBTP</source>
        <translation>-3.0 dBTP</translation>
    </message>
    <message>
        <source>-4.0 dBTP</source>
        <translation>-4.0 dBTP</translation>
    </message>
</context>
<context>
    <name>SettingsVectorscopeAgc</name>
    <message>
        <source>fast</source>
        <translation>schnell</translation>
    </message>
    <message>
        <source>slow</source>
        <translation>langsam</translation>
    </message>
</context>
<context>
    <name>SettingsVectorscopeChannelMode</name>
    <message>
        <source>2 Channel</source>
        <translation>2 Kanäle</translation>
    </message>
    <message>
        <source>4 Channel</source>
        <translation>4 Kanäle</translation>
    </message>
</context>
<context>
    <name>SettingsVectorscopeGridLine</name>
    <message>
        <source>fine</source>
        <translation>fein</translation>
    </message>
    <message>
        <source>coarse</source>
        <translation>grob</translation>
    </message>
</context>
<context>
    <name>SettingsVectorscopeGridType</name>
    <message>
        <source>L/R</source>
        <translation>L/R</translation>
    </message>
    <message>
        <source>M/S</source>
        <translation>M/S</translation>
    </message>
</context>
<context>
    <name>SettingsWeightingFilter</name>
    <message>
        <source>linear</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>A (Leq(A))</source>
        <translation>A (Leq(A))</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>CCIR (Leq(M))</source>
        <translation>CCIR (Leq(M))</translation>
    </message>
    <message>
        <source>ITU BS.1770 (k)</source>
        <translation>ITU BS.1770 (k)</translation>
    </message>
</context>
<context>
    <name>TestTimeControl</name>
    <message>
        <source>Please note: In order to link the measurement to the timecode 
an Audio Group with Timecode mode needs to be present.</source>
        <translation>Hinweis: Um die Messung an den Timecode zu koppeln, 
wird eine Audiogruppe im Timecode-Modus benötigt.</translation>
    </message>
</context>
<context>
    <name>LoudnessTimeMenu</name>
    <message>
        <source>Time &amp; Gate</source>
        <translation>Zeit &amp; Gate</translation>
    </message>
    <message>
        <source>Momentary</source>
        <translation>Momentary</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Short-Term</translation>
    </message>
    <message>
        <source>Integrated</source>
        <translation>Integriert</translation>
    </message>
    <message>
        <source>Selection: Integration (IIR)</source>
        <translation>Auswahl: Integration (IIR)</translation>
    </message>
    <message>
        <source>Selection: Integration Time (SQR)</source>
        <translation>Auswahl: Integrationszeit (SQR)</translation>
    </message>
</context>
<context>
    <name>SettingsRelativeGate</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>-10 LU</source>
        <translation>-10 LU</translation>
    </message>
</context>
<context>
    <name>SettingsSilenceGate</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>-70 LUFS</source>
        <translation>-70 LUFS</translation>
    </message>
    <message>
        <source>-70 LKFS</source>
        <translation>-70 LKFS</translation>
    </message>
</context>
<context>
    <name>LoudnessChannelWeightingsMenu</name>
    <message>
        <source>Loudness Channel Weighting</source>
        <translation>Lautheits-Kanalgewichtung</translation>
    </message>
</context>
<context>
    <name>OutputRoutingMenu</name>
    <message>
        <source>Output Routing</source>
        <translation>Ausgangsrouting</translation>
    </message>
    <message>
        <source>Please note: Output routing modifications will
effect all audio groups of this preset.</source>
        <translation>Hinweis: Änderungen am Ausgangsrouting betreffen
alle Audiogruppen dieses Presets.</translation>
    </message>
    <message>
        <source>Input Domains</source>
        <translation>Eingangsschnittstellen</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Input Channels</source>
        <translation>Eingangskanäle</translation>
    </message>
</context>
<context>
    <name>AnalogReferencesMenu</name>
    <message>
        <source>Analog References</source>
        <translation>Analoge Referenzen</translation>
    </message>
</context>
<context>
    <name>AudioGroupMenu</name>
    <message>
        <source>Analog Input Cal.</source>
        <translation>Analogeingang Kal.</translation>
    </message>
    <message>
        <source>various</source>
        <translation>verschieden</translation>
    </message>
    <message>
        <source>Set Analog Input Cal.</source>
        <translation>Analogeingang kalibrieren</translation>
    </message>
    <message>
        <source>All track %1</source>
        <translation>Alle wie %1</translation>
    </message>
    <message>
        <source>Input calibration level</source>
        <translation>Eingangskalibrierpegel</translation>
    </message>
    <message>
        <source>0 dBu</source>
        <translation>0 dBu</translation>
    </message>
    <message>
        <source>14 dBu</source>
        <translation>14 dBu</translation>
    </message>
</context>
<context>
    <name>SystemMenu</name>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Monitoring</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Special</source>
        <translation>Spezial</translation>
    </message>
    <message>
        <source>last</source>
        <translation>letztes</translation>
    </message>
    <message>
        <source>Additional Infos</source>
        <translation>Zusätzliche Infos</translation>
    </message>
    <message>
        <source>PPM</source>
        <translation>PPM</translation>
    </message>
    <message>
        <source>External Data</source>
        <translation>Externe Daten</translation>
    </message>
    <message>
        <source>Output Routing</source>
        <translation>Ausgangsrouting</translation>
    </message>
    <message>
        <source>Start Firmware Update:
%1</source>
        <translation>Firmware-Update starten:
%1</translation>
    </message>
    <message>
        <source>Installed Version</source>
        <translation>Installierte Version</translation>
    </message>
</context>
<context>
    <name>UpdateMenu</name>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>Firmware: %1</source>
        <translation>Firmware: %1</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>Update in progress. This will take up to 10 minutes.</source>
        <translation>Update läuft. Das kann bis zu 10 Minuten dauern.</translation>
    </message>
    <message>
        <source>Update failed, error code %1</source>
        <translation>Update fehlgeschlagen, Fehlercode %1</translation>
    </message>
    <message>
        <source>Update finished, click Reboot</source>
        <translation>Update beendet, Neustart anklicken</translation>
    </message>
</context>
<context>
    <name>AdditionaInfosMenu</name>
    <message>
        <source>Additional Infos</source>
        <translation>Zusätzliche Infos</translation>
    </message>
</context>
<context>
    <name>LoggingSettingsMenu</name>
    <message>
        <source>Identification for Logging</source>
        <translation>Kennung für die Protokollierung</translation>
    </message>
    <message>
        <source>Network Access</source>
        <translation>Netzwerkzugang</translation>
    </message>
</context>
<context>
    <name>LoudnessMenu</name>
    <message>
        <source>Select Loudness</source>
        <translation>Lautheit wählen</translation>
    </message>
    <message>
        <source>Loudness Type</source>
        <translation>Lautheitstyp</translation>
    </message>
    <message>
        <source>Loudness Parameters</source>
        <translation>Lautheitsparameter</translation>
    </message>
    <message>
        <source>Time &amp; Gate</source>
        <translation>Zeit &amp; Gate</translation>
    </message>
    <message>
        <source>Channel Weighting</source>
        <translation>Kanalgewichtung</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Konfigurieren</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Set to default</source>
        <translation>Auf Standard setzen</translation>
    </message>
    <message>
        <source>Select Loudness type</source>
        <translation>Lautheitstyp wählen</translation>
    </message>
</context>
<context>
    <name>DownmixWeightingsMenu</name>
    <message>
        <source>Downmix Weighting</source>
        <translation>Downmix-Gewichtung</translation>
    </message>
</context>
<context>
    <name>HelpMenu</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Page
Up</source>
        <translation>Seite
hoch</translation>
    </message>
    <message>
        <source>Page
Down</source>
        <translation>Seite
runter</translation>
    </message>
    <message>
        <source>Link
Backward</source>
        <translation>Link
zurück</translation>
    </message>
    <message>
        <source>Link
Forward</source>
        <translation>Link
vor</translation>
    </message>
    <message>
        <source>No help available for this page.</source>
        <translation>Für diese Seite ist keine Hilfe vorhanden.</translation>
    </message>
    <message>
        <source>
creating empty help file: </source>
        <translation>
leere Hilfedatei wird angelegt: </translation>
    </message>
</context>
<context>
    <name>ViewMenu</name>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Select instrument for adding</source>
        <translation>Instrument zum Hinzufügen wählen</translation>
    </message>
    <message>
        <source>Select instrument, then change position and size</source>
        <translation>Instrument wählen, dann Position und Größe ändern</translation>
    </message>
    <message>
        <source>Remove
Selected</source>
        <translation>Auswahl
entfernen</translation>
    </message>
    <message>
        <source>Rotate
Selected</source>
        <translation>Auswahl
drehen</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Overlapping Instruments!</source>
        <translation>Instrumente überlappen!</translation>
    </message>
</context>
<context>
    <name>AdcCorrectionMenu</name>
    <message>
        <source>ADC Correction, board in slot %1</source>
        <translation>ADC-Korrektur, Karte in Steckplatz %1</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanal %1</translation>
    </message>
    <message>
        <source>Auto-Calibrate (+23 dBu input)</source>
        <translation>Auto-Kalibrierung (+23 dBu am Eingang)</translation>
    </message>
</context>
<context>
    <name>AudioGroupMenu</name>
    <message>
        <source>Audio Group</source>
        <translation>Audiogruppe</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Domäne</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>undefiniert</translation>
    </message>
    <message>
        <source>References</source>
        <translation>Referenzen</translation>
    </message>
    <message>
        <source>Input Routing</source>
        <translation>Eingangsrouting</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Lautheit</translation>
    </message>
    <message>
        <source>Downmix</source>
        <translation>Downmix</translation>
    </message>
    <message>
        <source>Output Routing</source>
        <translation>Ausgangsrouting</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Konfigurieren</translation>
    </message>
    <message>
        <source>Selection: Domain</source>
        <translation>Auswahl: Domäne</translation>
    </message>
    <message>
        <source>Selection: Mode</source>
        <translation>Auswahl: Modus</translation>
    </message>
    <message>
        <source>Number of channels</source>
        <translation>Anzahl Kanäle</translation>
    </message>
</context>
<context>
    <name>NonAudioGroupMenu</name>
    <message>
        <source>Non Audio Group</source>
        <translation>Nicht-Audio-Gruppe</translation>
    </message>
</context>
<context>
    <name>PresetMenu</name>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Preset attributes</source>
        <translation>Preset-Eigenschaften</translation>
    </message>
    <message>
        <source>Select Group</source>
        <translation>Gruppe wählen</translation>
    </message>
    <message>
        <source>no group defined, click the 'New' buttons below</source>
        <translation>keine Gruppe definiert, unten auf die 'Neu'-Tasten klicken</translation>
    </message>
    <message>
        <source>New
Audio</source>
        <translation>Neu
Audio</translation>
    </message>
    <message>
        <source>New
Non Audio</source>
        <translation>Neu
Nicht-Audio</translation>
    </message>
    <message>
        <source>Edit
Group</source>
        <translation>Gruppe
bearbeiten</translation>
    </message>
    <message>
        <source>Duplicate
Group</source>
        <translation>Gruppe
duplizieren</translation>
    </message>
    <message>
        <source>Delete
Group</source>
        <translation>Gruppe
löschen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Invalid or existing preset name!</source>
        <translation>Ungültiger oder vorhandener Preset-Name!</translation>
    </message>
    <message>
        <source>Resource limit reached - operation cannot be performed</source>
        <translation>Ressourcengrenze erreicht - Vorgang nicht möglich</translation>
    </message>
    <message>
        <source>Save preset?</source>
        <translation>Preset speichern?</translation>
    </message>
    <message>
        <source>Preset could not be saved</source>
        <translation>Preset konnte nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Channel Status</source>
        <translation>Kanal-Status</translation>
    </message>
    <message>
        <source>Channel Binary</source>
        <translation>Kanal binär</translation>
    </message>
    <message>
        <source>Channel
Status</source>
        <translation>Kanal
Status</translation>
    </message>
    <message>
        <source>Channel
Binary</source>
        <translation>Kanal
binär</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Next
Channel</source>
        <translation>Nächster
Kanal</translation>
    </message>
    <message>
        <source>Prev
Channel</source>
        <translation>Vorheriger
Kanal</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>Digital</translation>
    </message>
    <message>
        <source>SDI GRP
I/II</source>
        <translation>SDI GRP
I/II</translation>
    </message>
    <message>
        <source>SDI GRP
III/IV</source>
        <translation>SDI GRP
III/IV</translation>
    </message>
    <message>
        <source>SDI GRP
V/VI</source>
        <translation>SDI GRP
V/VI</translation>
    </message>
    <message>
        <source>SDI GRP
VII/VIII</source>
        <translation>SDI GRP
VII/VIII</translation>
    </message>
    <message>
        <source>PSI</source>
        <translation>PSI</translation>
    </message>
    <message>
        <source>DMI</source>
        <translation>DMI</translation>
    </message>
    <message>
        <source>COR</source>
        <translation>COR</translation>
    </message>
    <message>
        <source>LFE</source>
        <translation>LFE</translation>
    </message>
    <message>
        <source>Correlator</source>
        <translation>Korrelator</translation>
    </message>
    <message>
        <source>LFE Phase</source>
        <translation>LFE-Phase</translation>
    </message>
    <message>
        <source>PSI
{on} off</source>
        <translation>PSI
{ein} aus</translation>
    </message>
    <message>
        <source>PSI
on {off}</source>
        <translation>PSI
ein {aus}</translation>
    </message>
    <message>
        <source>DMI
{on} off</source>
        <translation>DMI
{ein} aus</translation>
    </message>
    <message>
        <source>DMI
on {off}</source>
        <translation>DMI
ein {aus}</translation>
    </message>
    <message>
        <source>COR
{on} off</source>
        <translation>COR
{ein} aus</translation>
    </message>
    <message>
        <source>COR
on {off}</source>
        <translation>COR
ein {aus}</translation>
    </message>
    <message>
        <source>LFE
{on} off</source>
        <translation>LFE
{ein} aus</translation>
    </message>
    <message>
        <source>LFE
on {off}</source>
        <translation>LFE
ein {aus}</translation>
    </message>
</context>
<context>
    <name>SettingsAesEbuStatusMode</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binär</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
</context>
<context>
    <name>PresetsMenu</name>
    <message>
        <source>Internal Presets</source>
        <translation>Interne Presets</translation>
    </message>
    <message>
        <source>External Presets</source>
        <translation>Externe Presets</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Preset importieren</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Preset exportieren</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>External</source>
        <translation>Extern</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Intern</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Verzeichnis</translation>
    </message>
    <message>
        <source>Select Preset</source>
        <translation>Preset wählen</translation>
    </message>
    <message>
        <source>Loading Preset...</source>
        <translation>Preset wird geladen...</translation>
    </message>
    <message>
        <source>Overwrite preset?</source>
        <translation>Preset überschreiben?</translation>
    </message>
    <message>
        <source>Delete preset?</source>
        <translation>Preset löschen?</translation>
    </message>
    <message>
        <source>Incompatible or invalid preset</source>
        <translation>Inkompatibles oder ungültiges Preset</translation>
    </message>
    <message>
        <source>Import successful</source>
        <translation>Import erfolgreich</translation>
    </message>
    <message>
        <source>Export successful</source>
        <translation>Export erfolgreich</translation>
    </message>
    <message>
        <source>Import failed</source>
        <translation>Import fehlgeschlagen</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Preset could not be saved</source>
        <translation>Preset konnte nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>DirectorySelectionMenu</name>
    <message>
        <source>Directory Selection Menu</source>
        <translation>Verzeichnisauswahl</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Verzeichnis wählen</translation>
    </message>
</context>
<context>
    <name>DebugMenu</name>
    <message>
        <source>Debug Menu</source>
        <translation>Debug-Menü</translation>
    </message>
    <message>
        <source>ADC cor. Slot</source>
        <translation>ADC-Korr. Platz</translation>
    </message>
    <message>
        <source>GPIO</source>
        <translation>GPIO</translation>
    </message>
    <message>
        <source>Reset Factory
Default</source>
        <translation>Werks-
einstellung</translation>
    </message>
    <message>
        <source>Reset failed</source>
        <translation>Zurücksetzen fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>DebugGpioMenu</name>
    <message>
        <source>GPIO Configuration and Test</source>
        <translation>GPIO-Konfiguration und Test</translation>
    </message>
    <message>
        <source>GPIO Functions</source>
        <translation>GPIO-Funktionen</translation>
    </message>
    <message>
        <source>Output Level</source>
        <translation>Ausgangspegel</translation>
    </message>
    <message>
        <source>Input Level</source>
        <translation>Eingangspegel</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>out %1</source>
        <translation>Ausg. %1</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>Eing. %1</translation>
    </message>
    <message>
        <source>LED test</source>
        <translation>LED-Test</translation>
    </message>
</context>
<context>
    <name>TimecodeReaderMenu</name>
    <message>
        <source>undefined</source>
        <translation>undefiniert</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Domäne</translation>
    </message>
    <message>
        <source>Input Routing</source>
        <translation>Eingangsrouting</translation>
    </message>
    <message>
        <source>Selection: Domain</source>
        <translation>Auswahl: Domäne</translation>
    </message>
    <message>
        <source>Selection: Input</source>
        <translation>Auswahl: Eingang</translation>
    </message>
</context>
<context>
    <name>GlobalKeyboardMenu</name>
    <message>
        <source>Select Key</source>
        <translation>Taste wählen</translation>
    </message>
</context>
<context>
    <name>GlobalKeyMenu</name>
    <message>
        <source>Global Key</source>
        <translation>Globale Taste</translation>
    </message>
    <message>
        <source>Configure Key %1</source>
        <translation>Taste %1 konfigurieren</translation>
    </message>
    <message>
        <source>Warning: Instrument function connection lost,
because the name was changed</source>
        <translation>Warnung: Verbindung zur Instrumentfunktion verloren,
da der Name geändert wurde</translation>
    </message>
</context>
<context>
    <name>ChartIOMenu</name>
    <message>
        <source>Chart Import/Export</source>
        <translation>Chart-Import/-Export</translation>
    </message>
    <message>
        <source>Import database file</source>
        <translation>Datenbankdatei importieren</translation>
    </message>
    <message>
        <source>Export database file</source>
        <translation>Datenbankdatei exportieren</translation>
    </message>
    <message>
        <source>Select Database File:</source>
        <translation>Datenbankdatei wählen:</translation>
    </message>
    <message>
        <source>No USB stick present.</source>
        <translation>Kein USB-Stick vorhanden.</translation>
    </message>
    <message>
        <source>File not found.</source>
        <translation>Datei nicht gefunden.</translation>
    </message>
    <message>
        <source>Error reading database file.</source>
        <translation>Fehler beim Lesen der Datenbankdatei.</translation>
    </message>
    <message>
        <source>Importing: </source>
        <translation>Importiere: </translation>
    </message>
    <message>
        <source>Import successful</source>
        <translation>Import erfolgreich</translation>
    </message>
    <message>
        <source>Exporting: </source>
        <translation>Exportiere: </translation>
    </message>
    <message>
        <source>Export successful.</source>
        <translation>Export erfolgreich.</translation>
    </message>
    <message>
        <source>Error while writing to USB stick.</source>
        <translation>Fehler beim Schreiben auf den USB-Stick.</translation>
    </message>
    <message>
        <source>No compatible files on stick.</source>
        <translation>Keine passenden Dateien auf dem Stick.</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>Main Menu</source>
        <translation>Hauptmenü</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Preset Management</source>
        <translation>Presetverwaltung</translation>
    </message>
    <message>
        <source>Edit Current Preset</source>
        <translation>Aktuelles Preset bearbeiten</translation>
    </message>
    <message>
        <source>Edit Current View</source>
        <translation>Aktuelle Ansicht bearbeiten</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Debug Menu</source>
        <translation>Debug-Menü</translation>
    </message>
    <message>
        <source>Board Setup</source>
        <translation>Karteneinrichtung</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Preset exportieren</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Preset importieren</translation>
    </message>
    <message>
        <source>Export System Settings</source>
        <translation>Systemeinstellungen exportieren</translation>
    </message>
    <message>
        <source>Import System Settings</source>
        <translation>Systemeinstellungen importieren</translation>
    </message>
    <message>
        <source>System Preset Export successful</source>
        <translation>Export der Systemeinstellungen erfolgreich</translation>
    </message>
    <message>
        <source>System Preset Export failed</source>
        <translation>Export der Systemeinstellungen fehlgeschlagen</translation>
    </message>
    <message>
        <source>System Preset Import successful
Press Back to reboot</source>
        <translation>Import der Systemeinstellungen erfolgreich
Zurück startet das Gerät neu</translation>
    </message>
    <message>
        <source>System Preset Import failed</source>
        <translation>Import der Systemeinstellungen fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>RtaView</name>
    <message>
        <source>Channel: </source>
        <translation>Kanal: </translation>
    </message>
    <message>
        <source>Channels: </source>
        <translation>Kanäle: </translation>
    </message>
    <message>
        <source>, Ballistics: </source>
        <translation>, Ballistik: </translation>
    </message>
    <message>
        <source>, Filter: A</source>
        <translation>, Filter: A</translation>
    </message>
    <message>
        <source>, Filter: C</source>
        <translation>, Filter: C</translation>
    </message>
</context>
<context>
    <name>SsaView</name>
    <message>
        <source>LFE Phase!</source>
        <translation>LFE-Phase!</translation>
    </message>
</context>
<context>
    <name>RadarMenu</name>
    <message>
        <source>Descriptor Settings</source>
        <translation>Deskriptor-Einstellungen</translation>
    </message>
    <message>
        <source>Radar Settings</source>
        <translation>Radar-Einstellungen</translation>
    </message>
</context>
<context>
    <name>RtaMenu</name>
    <message>
        <source>General Settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Note: 1/12 Oct filter disabled</source>
        <translation>Hinweis: 1/12-Okt.-Filter deaktiviert</translation>
    </message>
    <message>
        <source>Insufficient dsp resources left to activate 1/12 Oct filter.
</source>
        <translation>Zu wenig freie DSP-Ressourcen für das 1/12-Okt.-Filter.
</translation>
    </message>
    <message>
        <source>Remove some dsp consuming instruments in order
to free resources for this filter.</source>
        <translation>Entfernen Sie DSP-belastende Instrumente,
um Ressourcen für dieses Filter freizugeben.</translation>
    </message>
    <message>
        <source>Bar Colors</source>
        <translation>Balkenfarben</translation>
    </message>
</context>
<context>
    <name>VectorscopeMenu</name>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
</context>
<context>
    <name>BlitsInstrument</name>
    <message>
        <source>LEVEL</source>
        <translation>PEGEL</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>RUNNING</source>
        <translation>LÄUFT</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>Channel Allocation</source>
        <translation>Kanalzuordnung</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>Phase &amp; Delay</source>
        <translation>Phase &amp; Verzögerung</translation>
    </message>
    <message>
        <source>Polarity</source>
        <translation>Polarität</translation>
    </message>
</context>
<context>
    <name>Recalculation</name>
    <message>
        <source>No timecode</source>
        <translation>Kein Timecode</translation>
    </message>
</context>
<context>
    <name>RecalcMenu</name>
    <message>
        <source>Test Time Control</source>
        <translation>Messzeitsteuerung</translation>
    </message>
    <message>
        <source>The settings affect the audio group of the instrument
which can also be set in the main menu.</source>
        <translation>Die Einstellungen gelten für die Audiogruppe des Instruments
und können auch im Hauptmenü eingestellt werden.</translation>
    </message>
</context>
<context>
    <name>Instrument</name>
    <message>
        <source>%1 Buttons</source>
        <translation>%1 Tasten</translation>
    </message>
    <message>
        <source>AES Status</source>
        <translation>AES-Status</translation>
    </message>
    <message>
        <source>BLITS</source>
        <translation>BLITS</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>Correlator</source>
        <translation>Korrelator</translation>
    </message>
    <message>
        <source>Dialnorm</source>
        <translation>Dialnorm</translation>
    </message>
    <message>
        <source>Gain Reduction</source>
        <translation>Pegelreduktion</translation>
    </message>
    <message>
        <source>Global Keyboard</source>
        <translation>Globale Tastatur</translation>
    </message>
    <message>
        <source>Hardware Status</source>
        <translation>Hardware-Status</translation>
    </message>
    <message>
        <source>ITU Chartrecorder</source>
        <translation>ITU-Schreiber</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>LRA</source>
        <translation>LRA</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Loud. Num.</source>
        <translation>Lauth. num.</translation>
    </message>
    <message>
        <source>Loud. Recal.</source>
        <translation>Lauth. Neuber.</translation>
    </message>
    <message>
        <source>Loudness Chart</source>
        <translation>Lautheitsverlauf</translation>
    </message>
    <message>
        <source>Loudness Instrument</source>
        <translation>Lautheitsinstrument</translation>
    </message>
    <message>
        <source>Loudness Sum</source>
        <translation>Lautheitssumme</translation>
    </message>
    <message>
        <source>Message Box</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Monitoring</translation>
    </message>
    <message>
        <source>Moving Coil</source>
        <translation>Drehspule</translation>
    </message>
    <message>
        <source>Multicorrelator</source>
        <translation>Multikorrelator</translation>
    </message>
    <message>
        <source>PPM</source>
        <translation>PPM</translation>
    </message>
    <message>
        <source>RTA</source>
        <translation>RTA</translation>
    </message>
    <message>
        <source>Radar</source>
        <translation>Radar</translation>
    </message>
    <message>
        <source>SDI Interface</source>
        <translation>SDI-Schnittstelle</translation>
    </message>
    <message>
        <source>SPL Sum</source>
        <translation>SPL-Summe</translation>
    </message>
    <message>
        <source>SSA</source>
        <translation>SSA</translation>
    </message>
    <message>
        <source>Timecode Reader</source>
        <translation>Timecode-Leser</translation>
    </message>
    <message>
        <source>Vectorscope</source>
        <translation>Vektorskop</translation>
    </message>
</context>
<context>
    <name>UsbStick</name>
    <message>
        <source>No USB stick present.</source>
        <translation>Kein USB-Stick vorhanden.</translation>
    </message>
    <message>
        <source>USB stick is read-only</source>
        <translation>USB-Stick ist schreibgeschützt</translation>
    </message>
    <message>
        <source>No folder on the USB stick: %1</source>
        <translation>Kein Ordner auf dem USB-Stick: %1</translation>
    </message>
</context>
</TS>
