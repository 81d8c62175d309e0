<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>AudioGroupSettings</name>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Name error</source>
        <translation>Name error</translation>
    </message>
    <message>
        <source>Can&apos;t use duplicate names for multiple groups.</source>
        <translation>Can&apos;t use duplicate names for multiple groups.</translation>
    </message>
</context>
<context>
    <name>COVHost</name>
    <message>
        <source>Could not load Preset.</source>
        <translation>Could not load Preset.</translation>
    </message>
    <message>
        <source>%1

Preset file: %2</source>
        <translation>%1

Preset file: %2</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>Change not stored</source>
        <translation>Change not stored</translation>
    </message>
</context>
<context>
    <name>ChooseAudiogroupDialog</name>
    <message>
        <source>Choose Audio Group.</source>
        <translation>Choose Audio Group.</translation>
    </message>
    <message>
        <source>Audio Group:</source>
        <translation>Audio Group:</translation>
    </message>
    <message>
        <source>Loudness Type:</source>
        <translation>Loudness Type:</translation>
    </message>
    <message>
        <source>Don&apos;t show this dialog again.</source>
        <translation>Don&apos;t show this dialog again.</translation>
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
        <translation>Pravik PK2 Settings</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Configurations Path:</source>
        <translation>Configurations Path:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Show fullscreen (Shortkey: F11)</source>
        <translation>Show fullscreen (Shortkey: F11)</translation>
    </message>
    <message>
        <source>Reset Pravik settings and &quot;Config:QOR-Default&quot;</source>
        <translation>Reset Pravik settings and &quot;Config:QOR-Default&quot;</translation>
    </message>
    <message>
        <source>Reset &quot;Don&apos;t show me again...&quot; options.</source>
        <translation>Reset &quot;Don&apos;t show me again...&quot; options.</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Open Directory</translation>
    </message>
    <message>
        <source>Restart.</source>
        <translation>Restart.</translation>
    </message>
    <message>
        <source>This change will take effect after restart of the Pravik.</source>
        <translation>This change will take effect after restart of the Pravik.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>%1 can&apos;t hold the configurations. Please choose a folder that you can read and write.</source>
        <translation>%1 can&apos;t hold the configurations. Please choose a folder that you can read and write.</translation>
    </message>
    <message>
        <source>%1 can&apos;t hold the configurations: the Pravik&apos;s working folder %2 lies inside it. Please choose another folder.</source>
        <translation>%1 can&apos;t hold the configurations: the Pravik&apos;s working folder %2 lies inside it. Please choose another folder.</translation>
    </message>
    <message>
        <source>%1 can&apos;t hold the configurations: it lies inside the Pravik&apos;s working folder %2. Please choose another folder.</source>
        <translation>%1 can&apos;t hold the configurations: it lies inside the Pravik&apos;s working folder %2. Please choose another folder.</translation>
    </message>
</context>
<context>
    <name>InstrumentTabWidget</name>
    <message>
        <source>Audio Group:</source>
        <translation>Audio Group:</translation>
    </message>
    <message>
        <source>Loudness Type:</source>
        <translation>Loudness Type:</translation>
    </message>
    <message>
        <source>Audio Group settings.</source>
        <translation>Audio Group settings.</translation>
    </message>
    <message>
        <source>New Audiogroup...</source>
        <translation>New Audiogroup...</translation>
    </message>
    <message>
        <source>Remove current Audiogroup.</source>
        <translation>Remove current Audiogroup.</translation>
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
        <translation>Touch &amp; Hold the OV5 display.</translation>
    </message>
    <message>
        <source>Touch &amp; Hold</source>
        <translation>Touch &amp; Hold</translation>
    </message>
</context>
<context>
    <name>MainOvConfWindow</name>
    <message>
        <source>The saved configuration %1 changed on disk since it was loaded: %2. Would you like to replace it with the current configuration?</source>
        <translation>The saved configuration %1 changed on disk since it was loaded: %2. Would you like to replace it with the current configuration?</translation>
    </message>
    <message>
        <source>Unsaved changes not restored</source>
        <translation>Unsaved changes not restored</translation>
    </message>
    <message>
        <source>The unsaved changes of the last run can&apos;t be restored: their global.xml is damaged. They stay in %1; nothing of them is replaced.</source>
        <translation>The unsaved changes of the last run can&apos;t be restored: their global.xml is damaged. They stay in %1; nothing of them is replaced.</translation>
    </message>
    <message>
        <source>Unsaved changes kept</source>
        <translation>Unsaved changes kept</translation>
    </message>
    <message>
        <source>The unsaved changes of the last run can&apos;t be restored: their global.xml is damaged. They are kept in %1. The Pravik starts from the saved configuration.</source>
        <translation>The unsaved changes of the last run can&apos;t be restored: their global.xml is damaged. They are kept in %1. The Pravik starts from the saved configuration.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Can&apos;t copy presets to device. Please ensure it is connected properly. </source>
        <translation>Can&apos;t copy presets to device. Please ensure it is connected properly. </translation>
    </message>
    <message>
        <source>Can&apos;t copy the configuration to %1. </source>
        <translation>Can&apos;t copy the configuration to %1. </translation>
    </message>
    <message>
        <source>The configuration %1 could not be loaded.</source>
        <translation>The configuration %1 could not be loaded.</translation>
    </message>
    <message>
        <source>Configuration not saved...</source>
        <translation>Configuration not saved...</translation>
    </message>
    <message>
        <source>The current configuration is not saved yet. Would you like to save it now?</source>
        <translation>The current configuration is not saved yet. Would you like to save it now?</translation>
    </message>
    <message>
        <source>New configuration name.</source>
        <translation>New configuration name.</translation>
    </message>
    <message>
        <source>Configuration name:</source>
        <translation>Configuration name:</translation>
    </message>
    <message>
        <source>New Configuration</source>
        <translation>New Configuration</translation>
    </message>
    <message>
        <source>&quot;%1&quot; can&apos;t be the name of a configuration.</source>
        <translation>&quot;%1&quot; can&apos;t be the name of a configuration.</translation>
    </message>
    <message>
        <source>Copy to device?</source>
        <translation>Copy to device?</translation>
    </message>
    <message>
        <source>Would you like to copy the current configuration to the OV5 device?</source>
        <translation>Would you like to copy the current configuration to the OV5 device?</translation>
    </message>
    <message>
        <source>Help Contents</source>
        <translation>Help Contents</translation>
    </message>
    <message>
        <source>Load OV5 settings?</source>
        <translation>Load OV5 settings?</translation>
    </message>
    <message>
        <source>Would you like to load the configuration of your OV5 into the Pravik now?</source>
        <translation>Would you like to load the configuration of your OV5 into the Pravik now?</translation>
    </message>
    <message>
        <source>Restore unsaved changes?</source>
        <translation>Restore unsaved changes?</translation>
    </message>
    <message>
        <source>The configuration of your OV5 could not be loaded.</source>
        <translation>The configuration of your OV5 could not be loaded.</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Instruments</source>
        <translation>Instruments</translation>
    </message>
    <message>
        <source>Edit Instrument</source>
        <translation>Edit Instrument</translation>
    </message>
    <message>
        <source>The working copy of the configuration (%1) is missing; nothing was written. Please choose the configuration again.</source>
        <translation>The working copy of the configuration (%1) is missing; nothing was written. Please choose the configuration again.</translation>
    </message>
    <message>
        <source>The folder %1 holds no configuration: its global.xml is missing.</source>
        <translation>The folder %1 holds no configuration: its global.xml is missing.</translation>
    </message>
    <message>
        <source>%1 is not a configuration and is not replaced. Please choose another name.</source>
        <translation>%1 is not a configuration and is not replaced. Please choose another name.</translation>
    </message>
    <message>
        <source>Replace configuration?</source>
        <translation>Replace configuration?</translation>
    </message>
    <message>
        <source>The configuration %1 exists already. Would you like to replace it with the current configuration?</source>
        <translation>The configuration %1 exists already. Would you like to replace it with the current configuration?</translation>
    </message>
    <message>
        <source>The Pravik ended unexpectedly last time, before your changes were saved. Would you like to go on with them? No starts from the saved configuration.</source>
        <translation>The Pravik ended unexpectedly last time, before your changes were saved. Would you like to go on with them? No starts from the saved configuration.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read. The previous settings stay.</source>
        <translation>The settings file %1 could not be read. The previous settings stay.</translation>
    </message>
    <message>
        <source>The working copy of the configuration can&apos;t be saved: %1. Nothing was written, and the changes stay unsaved.</source>
        <translation>The working copy of the configuration can&apos;t be saved: %1. Nothing was written, and the changes stay unsaved.</translation>
    </message>
</context>
<context>
    <name>MultiControlWidget</name>
    <message>
        <source>Press the upload button to save and commit your configuration.</source>
        <translation>Press the upload button to save and commit your configuration.</translation>
    </message>
    <message>
        <source>Settings for the OV5 and the Pravik PK2.</source>
        <translation>Settings for the OV5 and the Pravik PK2.</translation>
    </message>
    <message>
        <source>Config: </source>
        <translation>Config: </translation>
    </message>
    <message>
        <source>OV5 on USB</source>
        <translation>OV5 on USB</translation>
    </message>
    <message>
        <source>New Configuration...</source>
        <translation>New Configuration...</translation>
    </message>
    <message>
        <source>Save Configuration as...</source>
        <translation>Save Configuration as...</translation>
    </message>
    <message>
        <source>Save current configuration on OV5.</source>
        <translation>Save current configuration on OV5.</translation>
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
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>NewPreset</name>
    <message>
        <source>New Preset</source>
        <translation>New Preset</translation>
    </message>
    <message>
        <source>Preset Name:</source>
        <translation>Preset Name:</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Orientation:</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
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
        <translation>Open Image</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.bmp)</source>
        <translation>Image Files (*.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>there is no working folder</source>
        <translation>there is no working folder</translation>
    </message>
</context>
<context>
    <name>OvConfApp</name>
    <message>
        <source>Working folder left alone</source>
        <translation>Working folder left alone</translation>
    </message>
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
    <message>
        <source>Incompatible versions.</source>
        <translation>Incompatible versions.</translation>
    </message>
    <message>
        <source>The Pravik could be incompatible to the firmware of the OV5 device. Please check for the latest firmware version on the QOR web site. </source>
        <translation>The Pravik could be incompatible to the firmware of the OV5 device. Please check for the latest firmware version on the QOR web site. </translation>
    </message>
    <message>
        <source>Can&apos;t copy presets to device. Please ensure it is connected properly. </source>
        <translation>Can&apos;t copy presets to device. Please ensure it is connected properly. </translation>
    </message>
    <message>
        <source>Pravik already running.</source>
        <translation>Pravik already running.</translation>
    </message>
    <message>
        <source>Another Pravik is already running with the working folder %1. Please go on in its window; this one ends without changing anything.</source>
        <translation>Another Pravik is already running with the working folder %1. Please go on in its window; this one ends without changing anything.</translation>
    </message>
    <message>
        <source>The lock file %1 beside the working folder can&apos;t be written, so the Pravik can&apos;t make sure that no other one uses the folder. It ends without changing anything; please make the folder writable.</source>
        <translation>The lock file %1 beside the working folder can&apos;t be written, so the Pravik can&apos;t make sure that no other one uses the folder. It ends without changing anything; please make the folder writable.</translation>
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
    <message>
        <source>A preset name can&apos;t begin with a dot or hold any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>A preset name can&apos;t begin with a dot or hold any of the characters \ / : * ? &quot; &lt; &gt; |.</translation>
    </message>
    <message>
        <source>Preset gone</source>
        <translation>Preset gone</translation>
    </message>
    <message>
        <source>The preset file %1 is gone: something outside the Pravik removed it. The list shows the presets on disk again.</source>
        <translation>The preset file %1 is gone: something outside the Pravik removed it. The list shows the presets on disk again.</translation>
    </message>
    <message>
        <source>%1 was not imported. %2</source>
        <translation>%1 was not imported. %2</translation>
    </message>
</context>
<context>
    <name>PresetTabWidget</name>
    <message>
        <source>Add new preset.</source>
        <translation>Add new preset.</translation>
    </message>
    <message>
        <source>Load and add preset.</source>
        <translation>Load and add preset.</translation>
    </message>
    <message>
        <source>Duplicate active preset.</source>
        <translation>Duplicate active preset.</translation>
    </message>
    <message>
        <source>Delete active preset.</source>
        <translation>Delete active preset.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Maximum number of 32 presets reached.</source>
        <translation>Maximum number of 32 presets reached.</translation>
    </message>
    <message>
        <source>Delete Preset?</source>
        <translation>Delete Preset?</translation>
    </message>
    <message>
        <source>New Preset</source>
        <translation>New Preset</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Would you really like to delete the preset %1?</source>
        <translation>Would you really like to delete the preset %1?</translation>
    </message>
    <message>
        <source>%1 is not a preset and was not imported.</source>
        <translation>%1 is not a preset and was not imported.</translation>
    </message>
    <message>
        <source>%1 could not be imported.</source>
        <translation>%1 could not be imported.</translation>
    </message>
    <message>
        <source>Preset not imported</source>
        <translation>Preset not imported</translation>
    </message>
    <message>
        <source>%1 can&apos;t be loaded by this meter model and was not imported: %2</source>
        <translation>%1 can&apos;t be loaded by this meter model and was not imported: %2</translation>
    </message>
    <message>
        <source>Replace preset?</source>
        <translation>Replace preset?</translation>
    </message>
    <message>
        <source>Replace preset %1?</source>
        <translation>Replace preset %1?</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The working folder %1 named in the Pravik&apos;s settings was left alone: %2. The Pravik works in %3 instead.</source>
        <translation>The working folder %1 named in the Pravik&apos;s settings was left alone: %2. The Pravik works in %3 instead.</translation>
    </message>
    <message>
        <source>Restart of the Pravik needed.</source>
        <translation>Restart of the Pravik needed.</translation>
    </message>
    <message>
        <source>This operation will end the Pravik immediatly. Press &apos;No&apos; if you have unsaved configurations.</source>
        <translation>This operation will end the Pravik immediatly. Press &apos;No&apos; if you have unsaved configurations.</translation>
    </message>
    <message>
        <source>the folder exists already</source>
        <translation>the folder exists already</translation>
    </message>
    <message>
        <source>Reset failed.</source>
        <translation>Reset failed.</translation>
    </message>
    <message>
        <source>The configurations in %1 could not be moved to %2: %3. Nothing was reset.</source>
        <translation>The configurations in %1 could not be moved to %2: %3. Nothing was reset.</translation>
    </message>
    <message>
        <source>This operation will end the Pravik immediatly. The configurations in %1 are kept in %2. Press &apos;No&apos; if you have unsaved configurations.</source>
        <translation>This operation will end the Pravik immediatly. The configurations in %1 are kept in %2. Press &apos;No&apos; if you have unsaved configurations.</translation>
    </message>
    <message>
        <source>This operation will end the Pravik immediatly. The current configurations are kept in %1. Press &apos;No&apos; if you have unsaved configurations.</source>
        <translation>This operation will end the Pravik immediatly. The current configurations are kept in %1. Press &apos;No&apos; if you have unsaved configurations.</translation>
    </message>
    <message>
        <source>it lies inside the configuration root %1</source>
        <translation>it lies inside the configuration root %1</translation>
    </message>
    <message>
        <source>the configuration root %1 lies inside it</source>
        <translation>the configuration root %1 lies inside it</translation>
    </message>
    <message>
        <source>the Pravik did not make it</source>
        <translation>the Pravik did not make it</translation>
    </message>
    <message>
        <source>The working folder %1 was left alone: %2. No other working folder can serve; please move it aside or choose another.</source>
        <translation>The working folder %1 was left alone: %2. No other working folder can serve; please move it aside or choose another.</translation>
    </message>
</context>
<context>
    <name>SystemSettingsDialog</name>
    <message>
        <source>General</source>
        <translation>General</translation>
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
        <translation>Special</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>FolderRecord</name>
    <message>
        <source>%1 is missing</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>%1 was added outside the Pravik</source>
        <translation>%1 was added outside the Pravik</translation>
    </message>
    <message>
        <source>%1 was changed outside the Pravik</source>
        <translation>%1 was changed outside the Pravik</translation>
    </message>
    <message>
        <source>%1 is no plain file</source>
        <translation>%1 is no plain file</translation>
    </message>
</context>
<context>
    <name>WorkingCopy</name>
    <message>
        <source>there is no working folder</source>
        <translation>there is no working folder</translation>
    </message>
    <message>
        <source>the folder %1 is missing</source>
        <translation>the folder %1 is missing</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>%1 is damaged</source>
        <translation>%1 is damaged</translation>
    </message>
    <message>
        <source>the preset %1 is damaged</source>
        <translation>the preset %1 is damaged</translation>
    </message>
</context>
<context>
    <name>WorkingFolder</name>
    <message>
        <source>it is not an absolute path</source>
        <translation>it is not an absolute path</translation>
    </message>
    <message>
        <source>it is a link</source>
        <translation>it is a link</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>it belongs to another user</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>it is not a folder</translation>
    </message>
    <message>
        <source>its name is not %1</source>
        <translation>its name is not %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; can&apos;t be the name of a configuration: the Pravik keeps its working copy under that name.</source>
        <translation>&quot;%1&quot; can&apos;t be the name of a configuration: the Pravik keeps its working copy under that name.</translation>
    </message>
</context>
</TS>
