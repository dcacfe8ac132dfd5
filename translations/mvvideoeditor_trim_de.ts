<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>The preview cannot play this source.</source>
        <translation>Die Vorschau kann diese Quelle nicht abspielen.</translation>
    </message>
    <message>
        <source>The preview cannot play this source: %1</source>
        <translation>Die Vorschau kann diese Quelle nicht abspielen: %1</translation>
    </message>
    <message>
        <source>%1 Segment(s) / Total Duration %2</source>
        <translation>%1 Abschnitt(e) / Gesamtdauer %2</translation>
    </message>
    <message>
        <source>You have changed some settings, do you want to save?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie sie speichern?</translation>
    </message>
</context>
<context>
    <name>MvTrimPieceListView</name>
    <message>
        <source>Segment %1</source>
        <translation>Abschnitt %1</translation>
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
</TS>
