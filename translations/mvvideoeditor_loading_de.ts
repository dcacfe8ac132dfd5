<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MvAddFileProcessingDlg</name>
    <message>
        <source>Processing:%1</source>
        <translation>Bearbeite: %1</translation>
    </message>
    <message>
        <source>Result:%1</source>
        <translation>Ergebnis: %1</translation>
    </message>
</context>
<context>
    <name>MvAddFileResultDlg</name>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>The list could not be saved to "%1": %2</source>
        <translation>Die Liste konnte nicht in „%1“ gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>MvLoadBDThread</name>
    <message>
        <source>The media engine cannot read %1.</source>
        <translation>Die Medien-Engine kann %1 nicht lesen.</translation>
    </message>
    <message>
        <source>Succeed.</source>
        <translation>Erfolgreich.</translation>
    </message>
    <message>
        <source>Fail to load Blu-ray.</source>
        <translation>Die Blu-ray konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Failed to load Blu-ray.</source>
        <translation>Die Blu-ray konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>No valid playlist found.</source>
        <translation>Keine gültige Playlist gefunden.</translation>
    </message>
    <message>
        <source>Loading playlist %1    ( Finished: %2 / Total: %3 )</source>
        <translation>Lade Playlist %1    ( Fertig: %2 / Gesamt: %3 )</translation>
    </message>
    <message>
        <source>User canceled.</source>
        <translation>Vom Benutzer abgebrochen.</translation>
    </message>
    <message>
        <source>Failed to load Blu-ray playlist. It may be a new Blu-ray version.</source>
        <translation>Die Blu-ray-Playlist konnte nicht geladen werden. Vielleicht ist es eine neuere Blu-ray-Version.</translation>
    </message>
    <message>
        <source>Invalid folder.</source>
        <translation>Ungültiger Ordner.</translation>
    </message>
    <message>
        <source>No valid file found.</source>
        <translation>Keine gültige Datei gefunden.</translation>
    </message>
    <message>
        <source>Loading file %1    ( Finished: %2 / Total: %3 )</source>
        <translation>Lade Datei %1    ( Fertig: %2 / Gesamt: %3 )</translation>
    </message>
    <message>
        <source>Failed to load the Blu-ray file. It may be a new Blu-ray version.</source>
        <translation>Die Blu-ray-Datei konnte nicht geladen werden. Vielleicht ist es eine neuere Blu-ray-Version.</translation>
    </message>
</context>
<context>
    <name>MvLoadDVDThread</name>
    <message>
        <source>The media engine cannot read title %1.</source>
        <translation>Die Medien-Engine kann Titel %1 nicht lesen.</translation>
    </message>
    <message>
        <source>Succeed.</source>
        <translation>Erfolgreich.</translation>
    </message>
    <message>
        <source>Fail to load DVD.</source>
        <translation>Die DVD konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Analyzing DVD ...

Analyzing DVD menu entry...   ( Current: %1 / Total: %2 )</source>
        <translation>DVD wird analysiert ...

Menüeintrag wird analysiert ...   ( Aktuell: %1 / Gesamt: %2 )</translation>
    </message>
    <message>
        <source>Failed to load DVD.</source>
        <translation>Die DVD konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Authorizing DVD...</source>
        <translation>DVD wird freigeschaltet ...</translation>
    </message>
    <message>
        <source>Loading DVD...</source>
        <translation>DVD wird geladen ...</translation>
    </message>
    <message>
        <source>Loading %1    ( Finished: %2 / Total: %3 )

Loading title %4    ( Finished: %5 / Total: %6 )</source>
        <translation>Lade %1    ( Fertig: %2 / Gesamt: %3 )

Lade Titel %4    ( Fertig: %5 / Gesamt: %6 )</translation>
    </message>
    <message>
        <source>No valid title found.</source>
        <translation>Kein gültiger Titel gefunden.</translation>
    </message>
</context>
<context>
    <name>MvLoaderService</name>
    <message>
        <source>Loading Blu-ray...</source>
        <translation>Blu-ray wird geladen...</translation>
    </message>
    <message>
        <source>Analyzing Blu-ray...</source>
        <translation>Blu-ray wird analysiert...</translation>
    </message>
    <message>
        <source>Not supported file formats.</source>
        <translation>Dateiformat wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Wird bearbeitet</translation>
    </message>
    <message>
        <source>Succeeded</source>
        <translation>Erfolgreich</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>MvLoadFilesThread</name>
    <message>
        <source>The file name is not valid UTF-8; rename the file to convert it.</source>
        <translation>Der Dateiname ist kein gültiges UTF-8; benennen Sie die Datei um, um sie umzuwandeln.</translation>
    </message>
    <message>
        <source>Insufficient memory.</source>
        <translation>Nicht genügend Speicher.</translation>
    </message>
    <message>
        <source>No cue item added.</source>
        <translation>Aus dem CUE-Sheet wurde kein Titel hinzugefügt.</translation>
    </message>
    <message>
        <source>Unsupported file formats.</source>
        <translation>Dateiformat wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>The file path is too long.</source>
        <translation>Der Dateipfad ist zu lang.</translation>
    </message>
    <message>
        <source>File doesn't exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>Failed to load file.</source>
        <translation>Die Datei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>No video and audio found.</source>
        <translation>Weder Video noch Ton gefunden.</translation>
    </message>
    <message>
        <source>No audio found.</source>
        <translation>Kein Ton gefunden.</translation>
    </message>
    <message>
        <source>Video width or height is less than 16.</source>
        <translation>Breite oder Höhe des Videos ist kleiner als 16.</translation>
    </message>
</context>
</TS>
