<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MvQuestions</name>
    <message>
        <source>File "%1" exists, Would you like to replace it?</source>
        <translation>Die Datei „%1“ existiert bereits. Möchten Sie sie ersetzen?</translation>
    </message>
</context>
<context>
    <name>MvDVDChapterItemContainer</name>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
</context>
<context>
    <name>MvMediaInputItem</name>
    <message>
        <source>Chapter_%1_%2</source>
        <translation>Kapitel_%1_%2</translation>
    </message>
    <message>
        <source>Title_%1</source>
        <translation>Titel_%1</translation>
    </message>
    <message>
        <source>Playlist_%1</source>
        <translation>Playlist_%1</translation>
    </message>
    <message>
        <source>m2ts_%1</source>
        <translation>m2ts_%1</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Your current audio output is 5.1 channels or higher, conversion can't be performed.</source>
        <translation>Die gewählte Tonausgabe hat 5.1 oder mehr Kanäle; so kann nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>File doesn't exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>File path is too long (more than %1 bytes).</source>
        <translation>Der Dateipfad ist zu lang (mehr als %1 Bytes).</translation>
    </message>
    <message>
        <source>Load file failed.</source>
        <translation>Die Datei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>File duration is less than 1 second.</source>
        <translation>Die Datei ist kürzer als 1 Sekunde.</translation>
    </message>
    <message>
        <source>No video and audio track found.</source>
        <translation>Keine Video- und keine Tonspur gefunden.</translation>
    </message>
    <message>
        <source>No audio track found.</source>
        <translation>Keine Tonspur gefunden.</translation>
    </message>
    <message>
        <source>Video width or height is less than 16.</source>
        <translation>Breite oder Höhe des Videos ist kleiner als 16.</translation>
    </message>
    <message>
        <source>"%1" doesn't have a video stream or audio stream, so it cann't be converted with PSP/PS3 mp4 profiles.</source>
        <translation>„%1“ hat keinen Video- oder keinen Tonstrom und kann daher nicht mit PSP/PS3-MP4-Profilen konvertiert werden.</translation>
    </message>
    <message>
        <source>"%1" doesn't have a video stream or audio stream, so it can't be converted with PSP/PS3 mp4 profiles.</source>
        <translation>„%1“ hat keinen Video- oder keinen Tonstrom und kann daher nicht mit PSP/PS3-MP4-Profilen konvertiert werden.</translation>
    </message>
    <message>
        <source>For "%1", its current audio stream codec is wmapro_dmo and its channel is 5.1 Channels, you cannot specify 1 Channel with the profile output audio.Please click "Settings" button and make sure the "Channels" option is not 1 Channel.</source>
        <translation>Bei „%1“ ist der Tonstrom wmapro_dmo mit 5.1 Kanälen; dafür kann das Profil nicht 1 Kanal ausgeben. Bitte klicken Sie auf „Einstellungen“ und wählen Sie unter „Kanäle“ nicht 1 Kanal.</translation>
    </message>
    <message>
        <source>For "%1", its current audio stream codec is wmapro_dmo and its channel is 5.1 Channels, you cannot specify 1 Channel with the profile output audio. Please click Settings and make sure the Channel is not 1 Channel.</source>
        <translation>Bei „%1“ ist der Tonstrom wmapro_dmo mit 5.1 Kanälen; dafür kann das Profil nicht 1 Kanal ausgeben. Bitte klicken Sie auf Einstellungen und wählen Sie nicht 1 Kanal.</translation>
    </message>
    <message>
        <source>The file "%1" doesn't have video stream, DV Profile needs video stream exsiting, so it can't be converted.</source>
        <translation>Die Datei „%1“ hat keinen Videostrom; DV-Profile brauchen einen, daher kann sie nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>"%1" doesn't have a audio stream, so it cann't be converted with a audio output profile.</source>
        <translation>„%1“ hat keinen Tonstrom und kann daher nicht mit einem Audioprofil konvertiert werden.</translation>
    </message>
    <message>
        <source>"%1" doesn't have a audio stream, so it can't be converted with a audio output profile.</source>
        <translation>„%1“ hat keinen Tonstrom und kann daher nicht mit einem Audioprofil konvertiert werden.</translation>
    </message>
    <message>
        <source>For "%1". Make sure your selected audio track input has the same channels when using 5.1 channels or higher audio output.</source>
        <translation>Für „%1“: Bei einer Tonausgabe mit 5.1 oder mehr Kanälen muss die gewählte Tonspur ebenso viele Kanäle haben.</translation>
    </message>
    <message>
        <source>For "%1". make sure your selected audio track input has the same channels when using 5.1 channels or higher audio output.</source>
        <translation>Für „%1“: Bei einer Tonausgabe mit 5.1 oder mehr Kanälen muss die gewählte Tonspur ebenso viele Kanäle haben.</translation>
    </message>
</context>
<context>
    <name>MvMediaItem</name>
    <message>
        <source>Output profile is empty.</source>
        <translation>Es ist kein Ausgabeprofil gewählt.</translation>
    </message>
</context>
<context>
    <name>MvMediaOutputItem</name>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>There are items without profile specified. Please specify profile(s) for them.</source>
        <translation>Einige Einträge haben kein Profil. Bitte wählen Sie eines für sie.</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Konvertierung</translation>
    </message>
    <message>
        <source>The output file path "%1" is too long (more than %2 bytes). Please choose a shorter output folder or output name.</source>
        <translation>Der Pfad der Ausgabedatei „%1“ ist zu lang (mehr als %2 Bytes). Bitte wählen Sie einen kürzeren Ausgabeordner oder Ausgabenamen.</translation>
    </message>
</context>
<context>
    <name>MvMediaOutputItemContainer</name>
    <message>
        <source>Outputs</source>
        <translation>Ausgaben</translation>
    </message>
</context>
<context>
    <name>MvMergedItem</name>
    <message>
        <source>Output profile is empty.</source>
        <translation>Es ist kein Ausgabeprofil gewählt.</translation>
    </message>
</context>
<context>
    <name>MvTrimItem</name>
    <message>
        <source>Clip-%1</source>
        <translation>Clip-%1</translation>
    </message>
    <message>
        <source>%1-Segment %2</source>
        <translation>%1-Abschnitt %2</translation>
    </message>
    <message>
        <source>Output profile is empty.</source>
        <translation>Es ist kein Ausgabeprofil gewählt.</translation>
    </message>
</context>
<context>
    <name>MvVideoModel</name>
    <message>
        <source>The selected profile in the group of Final Cut Pro requires FCP 6(or above version) installed, otherwise the converted files will have audio only without image. If you have installed FCP X and still appear this message, you need to install the ProAppsQTCodecs.dmg. Please download from:&lt;a href="%1"&gt;%1&lt;/a&gt;&lt;br /&gt;Are you sure to continue converting?</source>
        <translation>Das gewählte Profil der Gruppe Final Cut Pro braucht FCP 6 (oder neuer), sonst haben die konvertierten Dateien nur Ton und kein Bild. Ist FCP X installiert und erscheint diese Meldung trotzdem, installieren Sie bitte ProAppsQTCodecs.dmg. Herunterladen von: &lt;a href="%1"&gt;%1&lt;/a&gt;&lt;br /&gt;Möchten Sie trotzdem konvertieren?</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Konvertierung</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Failed to set profile for the following file(s):</source>
        <translation>Für folgende Datei(en) konnte das Profil nicht gesetzt werden:</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenführung</translation>
    </message>
    <message>
        <source>Merge(%1)</source>
        <translation>Zusammenführung(%1)</translation>
    </message>
    <message>
        <source>Clip-%1</source>
        <translation>Clip-%1</translation>
    </message>
</context>
<context>
    <name>MvVideo_ColumnName_String</name>
    <message>
        <source>Index</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Original Length</source>
        <translation>Originallänge</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Output Name</source>
        <translation>Ausgabename</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>Geschätzte Größe</translation>
    </message>
    <message>
        <source>File Path</source>
        <translation>Dateipfad</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>MvVideo_ColumnToolTip_String</name>
    <message>
        <source>Index</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Original Length</source>
        <translation>Originallänge</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Output Name</source>
        <translation>Ausgabename</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>Geschätzte Größe</translation>
    </message>
    <message>
        <source>File Path</source>
        <translation>Dateipfad</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
</context>
</TS>
