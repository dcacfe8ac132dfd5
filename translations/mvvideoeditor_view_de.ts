<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MvRowResults</name>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Not started</source>
        <translation>Nicht begonnen</translation>
    </message>
</context>
<context>
    <name>MvVideoItem3DFlagsDelegate</name>
    <message>
        <source>Sound-only output</source>
        <translation>Ausgabe nur mit Ton</translation>
    </message>
    <message>
        <source>3D video output</source>
        <translation>3D-Videoausgabe</translation>
    </message>
    <message>
        <source>Video output</source>
        <translation>Videoausgabe</translation>
    </message>
</context>
<context>
    <name>MvVideoItemInputDelegate</name>
    <message>
        <source>Convert this row (ticked) or leave it out</source>
        <translation>Diese Zeile konvertieren (angehakt) oder auslassen</translation>
    </message>
    <message>
        <source>Pause the preview</source>
        <translation>Vorschau anhalten</translation>
    </message>
    <message>
        <source>Play a preview of this row</source>
        <translation>Vorschau dieser Zeile abspielen</translation>
    </message>
</context>
<context>
    <name>MvVideoItemOperationDelegate</name>
    <message>
        <source>Choose the profile of this row</source>
        <translation>Profil dieser Zeile wählen</translation>
    </message>
    <message>
        <source>Remove this row from the list</source>
        <translation>Diese Zeile aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Move this row up</source>
        <translation>Diese Zeile nach oben schieben</translation>
    </message>
    <message>
        <source>Move this row down</source>
        <translation>Diese Zeile nach unten schieben</translation>
    </message>
</context>
</TS>
