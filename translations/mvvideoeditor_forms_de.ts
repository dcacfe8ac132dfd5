<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MvAddDVDProcessingDlg</name>
    <message>
        <source>Load DVD</source>
        <translation>DVD laden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>MvAddFileProcessingDlg</name>
    <message>
        <source>Add File(s)</source>
        <translation>Datei(en) hinzufügen</translation>
    </message>
    <message>
        <source>Scanning. Please wait a moment.</source>
        <translation>Suche läuft. Bitte einen Moment Geduld.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>MvAddFileResultDlg</name>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Failed to add the following file(s):</source>
        <translation>Folgende Datei(en) konnten nicht hinzugefügt werden:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MvConvertFileOverwriteDlg</name>
    <message>
        <source>Confirm File Replace</source>
        <translation>Ersetzen der Datei bestätigen</translation>
    </message>
    <message>
        <source>Apply to followings</source>
        <translation>Für alle folgenden übernehmen</translation>
    </message>
</context>
<context>
    <name>MvDVDParserModeDlg</name>
    <message>
        <source>Select DVD Loading Mode</source>
        <translation>DVD-Lademodus wählen</translation>
    </message>
    <message>
        <source>Select DVD loading mode:</source>
        <translation>DVD-Lademodus wählen:</translation>
    </message>
    <message>
        <source>DVD Navigator Mode (Recommended)</source>
        <translation>DVD-Navigator-Modus (empfohlen)</translation>
    </message>
    <message>
        <source>DVD Parser Mode</source>
        <translation>DVD-Parser-Modus</translation>
    </message>
    <message>
        <source>Deep Mode</source>
        <translation>Gründlicher Modus</translation>
    </message>
    <message>
        <source>Fast Mode</source>
        <translation>Schneller Modus</translation>
    </message>
    <message>
        <source>If it fails to load or decode the DVD, please try the other mode.</source>
        <translation>Lässt sich die DVD nicht laden oder dekodieren, versuchen Sie bitte den anderen Modus.</translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation>Diese Meldung nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>MvFileCannotConvertDlg</name>
    <message>
        <source>Conversion</source>
        <translation>Konvertierung</translation>
    </message>
    <message>
        <source>Could not perform conversion for the following file(s):</source>
        <translation>Folgende Datei(en) können nicht konvertiert werden:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MvTrimEditDialog</name>
    <message>
        <source>Clip</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation>Einzelbild vor</translation>
    </message>
    <message>
        <source>Play section</source>
        <translation>Abschnitt abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Set start point</source>
        <translation>Startpunkt setzen</translation>
    </message>
    <message>
        <source>Set end point</source>
        <translation>Endpunkt setzen</translation>
    </message>
    <message>
        <source>New clip</source>
        <translation>Neuer Clip</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Ton einschalten</translation>
    </message>
    <message>
        <source>0 Segment(s) / Total Duration 00:00:00</source>
        <translation>0 Abschnitt(e) / Gesamtdauer 00:00:00</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Merge into one file</source>
        <translation>Zu einer Datei zusammenfügen</translation>
    </message>
</context>
<context>
    <name>MvTrimPieceWidget</name>
    <message>
        <source>Thumbnail</source>
        <translation>Vorschaubild</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Textfeld</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
</context>
<context>
    <name>MvVideoItemPropertyDlg</name>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Video Information</source>
        <translation>Videoinformationen</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encoder:</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>Videobitrate:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Audio Information</source>
        <translation>Audioinformationen</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Audiobitrate:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
