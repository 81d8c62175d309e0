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
<context>
    <name>OvConfApp</name>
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
        <source>Would you really like to delete the preset?</source>
        <translation>Möchten Sie das Preset wirklich löschen?</translation>
    </message>
    <message>
        <source>New Preset</source>
        <translation>Neues Preset</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Presets</translation>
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
</context>
<context>
    <name>PresetListModel</name>
    <message>
        <source>A preset name can&apos;t begin with a dot or hold any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Ein Preset-Name darf nicht mit einem Punkt beginnen und keines der Zeichen \ / : * ? &quot; &lt; &gt; | enthalten.</translation>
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
    <name>MainOvConfWindow</name>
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
</TS>
