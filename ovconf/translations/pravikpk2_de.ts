<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AudioGroupSettings</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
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
        <source>Name error</source>
        <translation>Namensfehler</translation>
    </message>
    <message>
        <source>Can&apos;t use duplicate names for multiple groups.</source>
        <translation>Mehrere Gruppen dürfen nicht denselben Namen tragen.</translation>
    </message>
</context>
<context>
    <name>COVHost</name>
    <message>
        <source>Could not load Preset.</source>
        <translation>Preset konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>%1

Preset file: %2</source>
        <translation>%1

Preset-Datei: %2</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Change not stored</source>
        <translation>Änderung nicht gespeichert</translation>
    </message>
</context>
<context>
    <name>ChooseAudiogroupDialog</name>
    <message>
        <source>Choose Audio Group.</source>
        <translation>Audiogruppe wählen.</translation>
    </message>
    <message>
        <source>Audio Group:</source>
        <translation>Audiogruppe:</translation>
    </message>
    <message>
        <source>Loudness Type:</source>
        <translation>Lautheitstyp:</translation>
    </message>
    <message>
        <source>Don&apos;t show this dialog again.</source>
        <translation>Diesen Dialog nicht mehr anzeigen.</translation>
    </message>
</context>
<context>
    <name>ConfiguratorSettings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Pravik PK2 Settings</source>
        <translation>Pravik PK2 Einstellungen</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Configurations Path:</source>
        <translation>Konfigurationspfad:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Show fullscreen (Shortkey: F11)</source>
        <translation>Vollbild anzeigen (Tastenkürzel: F11)</translation>
    </message>
    <message>
        <source>Reset Pravik settings and &quot;Config:QOR-Default&quot;</source>
        <translation>Pravik-Einstellungen und &quot;Config:QOR-Default&quot; zurücksetzen</translation>
    </message>
    <message>
        <source>Reset &quot;Don&apos;t show me again...&quot; options.</source>
        <translation>&quot;Nicht mehr anzeigen...&quot;-Optionen zurücksetzen.</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Verzeichnis öffnen</translation>
    </message>
    <message>
        <source>Restart.</source>
        <translation>Neustart.</translation>
    </message>
    <message>
        <source>This change will take effect after restart of the Pravik.</source>
        <translation>Diese Änderung wird nach einem Neustart des Pravik wirksam.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>%1 can&apos;t hold the configurations. Please choose a folder that you can read and write.</source>
        <translation>%1 kann die Konfigurationen nicht aufnehmen. Bitte wählen Sie einen Ordner, den Sie lesen und beschreiben können.</translation>
    </message>
    <message>
        <source>%1 can&apos;t hold the configurations: the Pravik&apos;s working folder %2 lies inside it. Please choose another folder.</source>
        <translation>%1 kann die Konfigurationen nicht aufnehmen: Der Arbeitsordner des Pravik, %2, liegt darin. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>%1 can&apos;t hold the configurations: it lies inside the Pravik&apos;s working folder %2. Please choose another folder.</source>
        <translation>%1 kann die Konfigurationen nicht aufnehmen: Er liegt im Arbeitsordner des Pravik, %2. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
</context>
<context>
    <name>InstrumentTabWidget</name>
    <message>
        <source>Audio Group:</source>
        <translation>Audiogruppe:</translation>
    </message>
    <message>
        <source>Loudness Type:</source>
        <translation>Lautheitstyp:</translation>
    </message>
    <message>
        <source>Audio Group settings.</source>
        <translation>Einstellungen der Audiogruppe.</translation>
    </message>
    <message>
        <source>New Audiogroup...</source>
        <translation>Neue Audiogruppe...</translation>
    </message>
    <message>
        <source>Remove current Audiogroup.</source>
        <translation>Aktuelle Audiogruppe entfernen.</translation>
    </message>
</context>
<context>
    <name>LongTouchHintDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Touch &amp; Hold the OV5 display.</source>
        <translation>Berühren und halten Sie das Display des OV5.</translation>
    </message>
    <message>
        <source>Touch &amp; Hold</source>
        <translation>Berühren &amp; Halten</translation>
    </message>
</context>
<context>
    <name>MainOvConfWindow</name>
    <message>
        <source>The saved configuration %1 changed on disk since it was loaded: %2. Would you like to replace it with the current configuration?</source>
        <translation>Die gespeicherte Konfiguration %1 wurde seit dem Laden auf dem Datenträger geändert: %2. Möchten Sie sie durch die aktuelle Konfiguration ersetzen?</translation>
    </message>
    <message>
        <source>Unsaved changes not restored</source>
        <translation>Ungesicherte Änderungen nicht wiederhergestellt</translation>
    </message>
    <message>
        <source>The unsaved changes of the last run can&apos;t be restored: their global.xml is damaged. They stay in %1; nothing of them is replaced.</source>
        <translation>Die ungesicherten Änderungen des letzten Laufs können nicht wiederhergestellt werden: ihre global.xml ist beschädigt. Sie bleiben in %1; nichts davon wird ersetzt.</translation>
    </message>
    <message>
        <source>Unsaved changes kept</source>
        <translation>Ungesicherte Änderungen aufbewahrt</translation>
    </message>
    <message>
        <source>The unsaved changes of the last run can&apos;t be restored: their global.xml is damaged. They are kept in %1. The Pravik starts from the saved configuration.</source>
        <translation>Die ungesicherten Änderungen des letzten Laufs können nicht wiederhergestellt werden: ihre global.xml ist beschädigt. Sie werden in %1 aufbewahrt. Der Pravik startet mit der gesicherten Konfiguration.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Can&apos;t copy presets to device. Please ensure it is connected properly. </source>
        <translation>Presets können nicht auf das Gerät kopiert werden. Bitte prüfen Sie, ob es richtig angeschlossen ist. </translation>
    </message>
    <message>
        <source>Can&apos;t copy the configuration to %1. </source>
        <translation>Die Konfiguration kann nicht nach %1 kopiert werden. </translation>
    </message>
    <message>
        <source>The configuration %1 could not be loaded.</source>
        <translation>Die Konfiguration %1 konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Configuration not saved...</source>
        <translation>Konfiguration nicht gespeichert...</translation>
    </message>
    <message>
        <source>The current configuration is not saved yet. Would you like to save it now?</source>
        <translation>Die aktuelle Konfiguration ist noch nicht gespeichert. Möchten Sie sie jetzt speichern?</translation>
    </message>
    <message>
        <source>New configuration name.</source>
        <translation>Name der neuen Konfiguration.</translation>
    </message>
    <message>
        <source>Configuration name:</source>
        <translation>Konfigurationsname:</translation>
    </message>
    <message>
        <source>New Configuration</source>
        <translation>Neue Konfiguration</translation>
    </message>
    <message>
        <source>&quot;%1&quot; can&apos;t be the name of a configuration.</source>
        <translation>„%1“ kann nicht der Name einer Konfiguration sein.</translation>
    </message>
    <message>
        <source>Copy to device?</source>
        <translation>Auf das Gerät kopieren?</translation>
    </message>
    <message>
        <source>Would you like to copy the current configuration to the OV5 device?</source>
        <translation>Möchten Sie die aktuelle Konfiguration auf den OV5 kopieren?</translation>
    </message>
    <message>
        <source>Help Contents</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Load OV5 settings?</source>
        <translation>OV5-Einstellungen laden?</translation>
    </message>
    <message>
        <source>Would you like to load the configuration of your OV5 into the Pravik now?</source>
        <translation>Möchten Sie die Konfiguration Ihres OV5 jetzt in den Pravik laden?</translation>
    </message>
    <message>
        <source>Restore unsaved changes?</source>
        <translation>Ungesicherte Änderungen wiederherstellen?</translation>
    </message>
    <message>
        <source>The configuration of your OV5 could not be loaded.</source>
        <translation>Die Konfiguration Ihres OV5 konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Instruments</source>
        <translation>Instrumente</translation>
    </message>
    <message>
        <source>Edit Instrument</source>
        <translation>Instrument bearbeiten</translation>
    </message>
    <message>
        <source>The working copy of the configuration (%1) is missing; nothing was written. Please choose the configuration again.</source>
        <translation>Die Arbeitskopie der Konfiguration (%1) fehlt; es wurde nichts geschrieben. Bitte wählen Sie die Konfiguration erneut.</translation>
    </message>
    <message>
        <source>The folder %1 holds no configuration: its global.xml is missing.</source>
        <translation>Der Ordner %1 enthält keine Konfiguration: seine global.xml fehlt.</translation>
    </message>
    <message>
        <source>%1 is not a configuration and is not replaced. Please choose another name.</source>
        <translation>%1 ist keine Konfiguration und wird nicht ersetzt. Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Replace configuration?</source>
        <translation>Konfiguration ersetzen?</translation>
    </message>
    <message>
        <source>The configuration %1 exists already. Would you like to replace it with the current configuration?</source>
        <translation>Die Konfiguration %1 existiert bereits. Möchten Sie sie durch die aktuelle Konfiguration ersetzen?</translation>
    </message>
    <message>
        <source>The Pravik ended unexpectedly last time, before your changes were saved. Would you like to go on with them? No starts from the saved configuration.</source>
        <translation>Der Pravik wurde zuletzt unerwartet beendet, bevor Ihre Änderungen gespeichert waren. Möchten Sie mit ihnen weiterarbeiten? Nein beginnt mit der gespeicherten Konfiguration.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read. The previous settings stay.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht gelesen werden. Die bisherigen Einstellungen bleiben.</translation>
    </message>
    <message>
        <source>The working copy of the configuration can&apos;t be saved: %1. Nothing was written, and the changes stay unsaved.</source>
        <translation>Die Arbeitskopie der Konfiguration kann nicht gesichert werden: %1. Es wurde nichts geschrieben, und die Änderungen bleiben ungesichert.</translation>
    </message>
</context>
<context>
    <name>MultiControlWidget</name>
    <message>
        <source>Press the upload button to save and commit your configuration.</source>
        <translation>Drücken Sie die Upload-Taste, um Ihre Konfiguration zu speichern und zu übernehmen.</translation>
    </message>
    <message>
        <source>Settings for the OV5 and the Pravik PK2.</source>
        <translation>Einstellungen für den OV5 und den Pravik PK2.</translation>
    </message>
    <message>
        <source>Config: </source>
        <translation>Konfig: </translation>
    </message>
    <message>
        <source>OV5 on USB</source>
        <translation>OV5 an USB</translation>
    </message>
    <message>
        <source>New Configuration...</source>
        <translation>Neue Konfiguration...</translation>
    </message>
    <message>
        <source>Save Configuration as...</source>
        <translation>Konfiguration speichern unter...</translation>
    </message>
    <message>
        <source>Save current configuration on OV5.</source>
        <translation>Aktuelle Konfiguration auf dem OV5 speichern.</translation>
    </message>
</context>
<context>
    <name>NewConfiguration</name>
    <message>
        <source>New Configuration</source>
        <translation>Neue Konfiguration</translation>
    </message>
    <message>
        <source>Write error</source>
        <translation>Schreibfehler</translation>
    </message>
    <message>
        <source>Can&apos;t write a new folder.</source>
        <translation>Der neue Ordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.bmp)</source>
        <translation>Bilddateien (*.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>New Confguration</source>
        <translation>Neue Konfiguration</translation>
    </message>
    <message>
        <source>Configuration Name:</source>
        <translation>Name der Konfiguration:</translation>
    </message>
    <message>
        <source>Preset-Logo:</source>
        <translation>Preset-Logo:</translation>
    </message>
    <message>
        <source>OV5 Model Selection:</source>
        <translation>OV5-Modell:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>OV5</source>
        <translation>OV5</translation>
    </message>
    <message>
        <source>OV5-3G</source>
        <translation>OV5-3G</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>NewPreset</name>
    <message>
        <source>New Preset</source>
        <translation>Neues Preset</translation>
    </message>
    <message>
        <source>Preset Name:</source>
        <translation>Preset-Name:</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Preset-Logo:</source>
        <translation>Preset-Logo:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.bmp)</source>
        <translation>Bilddateien (*.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>there is no working folder</source>
        <translation>es gibt keinen Arbeitsordner</translation>
    </message>
</context>
<context>
    <name>OvConfApp</name>
    <message>
        <source>Working folder left alone</source>
        <translation>Arbeitsordner nicht angetastet</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Could not find template. Please reinstall Pravik PK2 to make sure it exists. </source>
        <translation>Vorlage nicht gefunden. Bitte installieren Sie Pravik PK2 neu, damit sie vorhanden ist. </translation>
    </message>
    <message>
        <source>Can&apos;t find helpfile.</source>
        <translation>Hilfedatei nicht gefunden.</translation>
    </message>
    <message>
        <source>Incompatible versions.</source>
        <translation>Inkompatible Versionen.</translation>
    </message>
    <message>
        <source>The Pravik could be incompatible to the firmware of the OV5 device. Please check for the latest firmware version on the QOR web site. </source>
        <translation>Der Pravik ist möglicherweise nicht mit der Firmware des OV5 kompatibel. Bitte prüfen Sie auf der QOR-Website, ob es eine neuere Firmware gibt. </translation>
    </message>
    <message>
        <source>Can&apos;t copy presets to device. Please ensure it is connected properly. </source>
        <translation>Presets können nicht auf das Gerät kopiert werden. Bitte prüfen Sie, ob es richtig angeschlossen ist. </translation>
    </message>
    <message>
        <source>Pravik already running.</source>
        <translation>Pravik läuft bereits.</translation>
    </message>
    <message>
        <source>Another Pravik is already running with the working folder %1. Please go on in its window; this one ends without changing anything.</source>
        <translation>Ein anderer Pravik arbeitet bereits mit dem Arbeitsordner %1. Bitte arbeiten Sie in seinem Fenster weiter; dieser endet, ohne etwas zu ändern.</translation>
    </message>
    <message>
        <source>The lock file %1 beside the working folder can&apos;t be written, so the Pravik can&apos;t make sure that no other one uses the folder. It ends without changing anything; please make the folder writable.</source>
        <translation>Die Sperrdatei %1 neben dem Arbeitsordner kann nicht geschrieben werden, daher kann der Pravik nicht sicherstellen, dass kein anderer den Ordner benutzt. Er endet, ohne etwas zu ändern; bitte machen Sie den Ordner beschreibbar.</translation>
    </message>
</context>
<context>
    <name>PresetListModel</name>
    <message>
        <source>Name error</source>
        <translation>Namensfehler</translation>
    </message>
    <message>
        <source>Can&apos;t use duplicate names for multiple presets.</source>
        <translation>Mehrere Presets können nicht denselben Namen tragen.</translation>
    </message>
    <message>
        <source>A preset name can&apos;t begin with a dot or hold any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Ein Preset-Name darf nicht mit einem Punkt beginnen und keines der Zeichen \ / : * ? &quot; &lt; &gt; | enthalten.</translation>
    </message>
    <message>
        <source>Preset gone</source>
        <translation>Preset verschwunden</translation>
    </message>
    <message>
        <source>The preset file %1 is gone: something outside the Pravik removed it. The list shows the presets on disk again.</source>
        <translation>Die Preset-Datei %1 ist verschwunden: etwas außerhalb des Pravik hat sie entfernt. Die Liste zeigt wieder die Presets auf der Festplatte.</translation>
    </message>
    <message>
        <source>%1 was not imported. %2</source>
        <translation>%1 wurde nicht importiert. %2</translation>
    </message>
</context>
<context>
    <name>PresetTabWidget</name>
    <message>
        <source>Add new preset.</source>
        <translation>Neues Preset hinzufügen.</translation>
    </message>
    <message>
        <source>Load and add preset.</source>
        <translation>Preset laden und hinzufügen.</translation>
    </message>
    <message>
        <source>Duplicate active preset.</source>
        <translation>Aktives Preset duplizieren.</translation>
    </message>
    <message>
        <source>Delete active preset.</source>
        <translation>Aktives Preset löschen.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Maximum number of 32 presets reached.</source>
        <translation>Höchstzahl von 32 Presets erreicht.</translation>
    </message>
    <message>
        <source>Delete Preset?</source>
        <translation>Preset löschen?</translation>
    </message>
    <message>
        <source>New Preset</source>
        <translation>Neues Preset</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Would you really like to delete the preset %1?</source>
        <translation>Möchten Sie das Preset %1 wirklich löschen?</translation>
    </message>
    <message>
        <source>%1 is not a preset and was not imported.</source>
        <translation>%1 ist kein Preset und wurde nicht importiert.</translation>
    </message>
    <message>
        <source>%1 could not be imported.</source>
        <translation>%1 konnte nicht importiert werden.</translation>
    </message>
    <message>
        <source>Preset not imported</source>
        <translation>Preset nicht importiert</translation>
    </message>
    <message>
        <source>%1 can&apos;t be loaded by this meter model and was not imported: %2</source>
        <translation>%1 kann von diesem Gerätemodell nicht geladen werden und wurde nicht importiert: %2</translation>
    </message>
    <message>
        <source>Replace preset?</source>
        <translation>Preset ersetzen?</translation>
    </message>
    <message>
        <source>Replace preset %1?</source>
        <translation>Preset %1 ersetzen?</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The working folder %1 named in the Pravik&apos;s settings was left alone: %2. The Pravik works in %3 instead.</source>
        <translation>Der in den Einstellungen des Pravik genannte Arbeitsordner %1 wurde nicht angetastet: %2. Der Pravik arbeitet stattdessen in %3.</translation>
    </message>
    <message>
        <source>Restart of the Pravik needed.</source>
        <translation>Neustart des Pravik erforderlich.</translation>
    </message>
    <message>
        <source>This operation will end the Pravik immediatly. Press &apos;No&apos; if you have unsaved configurations.</source>
        <translation>Dieser Vorgang beendet den Pravik sofort. Drücken Sie &apos;Nein&apos;, wenn Sie ungesicherte Konfigurationen haben.</translation>
    </message>
    <message>
        <source>the folder exists already</source>
        <translation>der Ordner existiert bereits</translation>
    </message>
    <message>
        <source>Reset failed.</source>
        <translation>Zurücksetzen fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The configurations in %1 could not be moved to %2: %3. Nothing was reset.</source>
        <translation>Die Konfigurationen in %1 konnten nicht nach %2 verschoben werden: %3. Es wurde nichts zurückgesetzt.</translation>
    </message>
    <message>
        <source>This operation will end the Pravik immediatly. The configurations in %1 are kept in %2. Press &apos;No&apos; if you have unsaved configurations.</source>
        <translation>Dieser Vorgang beendet den Pravik sofort. Die Konfigurationen in %1 bleiben in %2 erhalten. Drücken Sie &apos;Nein&apos;, wenn Sie ungesicherte Konfigurationen haben.</translation>
    </message>
    <message>
        <source>This operation will end the Pravik immediatly. The current configurations are kept in %1. Press &apos;No&apos; if you have unsaved configurations.</source>
        <translation>Dieser Vorgang beendet den Pravik sofort. Die aktuellen Konfigurationen bleiben in %1 erhalten. Drücken Sie &apos;Nein&apos;, wenn Sie ungesicherte Konfigurationen haben.</translation>
    </message>
    <message>
        <source>it lies inside the configuration root %1</source>
        <translation>er liegt im Ordner der Konfigurationen %1</translation>
    </message>
    <message>
        <source>the configuration root %1 lies inside it</source>
        <translation>der Ordner der Konfigurationen %1 liegt darin</translation>
    </message>
    <message>
        <source>the Pravik did not make it</source>
        <translation>der Pravik hat ihn nicht angelegt</translation>
    </message>
    <message>
        <source>The working folder %1 was left alone: %2. No other working folder can serve; please move it aside or choose another.</source>
        <translation>Der Arbeitsordner %1 wurde nicht angetastet: %2. Kein anderer Arbeitsordner steht bereit; bitte verschieben Sie ihn oder wählen Sie einen anderen.</translation>
    </message>
</context>
<context>
    <name>SystemSettingsDialog</name>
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
        <source>Special</source>
        <translation>Spezial</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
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
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>FolderRecord</name>
    <message>
        <source>%1 is missing</source>
        <translation>%1 fehlt</translation>
    </message>
    <message>
        <source>%1 was added outside the Pravik</source>
        <translation>%1 wurde außerhalb des Pravik hinzugefügt</translation>
    </message>
    <message>
        <source>%1 was changed outside the Pravik</source>
        <translation>%1 wurde außerhalb des Pravik geändert</translation>
    </message>
    <message>
        <source>%1 is no plain file</source>
        <translation>%1 ist keine gewöhnliche Datei</translation>
    </message>
</context>
<context>
    <name>WorkingCopy</name>
    <message>
        <source>there is no working folder</source>
        <translation>es gibt keinen Arbeitsordner</translation>
    </message>
    <message>
        <source>the folder %1 is missing</source>
        <translation>der Ordner %1 fehlt</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 fehlt</translation>
    </message>
    <message>
        <source>%1 is damaged</source>
        <translation>%1 ist beschädigt</translation>
    </message>
    <message>
        <source>the preset %1 is damaged</source>
        <translation>das Preset %1 ist beschädigt</translation>
    </message>
</context>
<context>
    <name>WorkingFolder</name>
    <message>
        <source>it is not an absolute path</source>
        <translation>er ist kein absoluter Pfad</translation>
    </message>
    <message>
        <source>it is a link</source>
        <translation>er ist ein Verweis</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>er gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>er ist kein Ordner</translation>
    </message>
    <message>
        <source>its name is not %1</source>
        <translation>sein Name ist nicht %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; can&apos;t be the name of a configuration: the Pravik keeps its working copy under that name.</source>
        <translation>„%1“ kann nicht der Name einer Konfiguration sein: Unter diesem Namen führt der Pravik seine Arbeitskopie.</translation>
    </message>
</context>
</TS>
