<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MvVideoConverter</name>
    <message>
        <source>The item is no longer in the list.</source>
        <translation>Das Element ist nicht mehr in der Liste.</translation>
    </message>
    <message>
        <source>The item has nothing to convert.</source>
        <translation>Das Element enthält nichts, das umgewandelt werden kann.</translation>
    </message>
    <message>
        <source>The conversion could not be started.</source>
        <translation>Die Umwandlung konnte nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>MvVideoControlBar</name>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Restore to embedded preview window.</source>
        <translation>Zurück zum eingebetteten Vorschaufenster.</translation>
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
        <translation>Einzelbild weiter</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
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
        <source>Open snapshot folder</source>
        <translation>Schnappschussordner öffnen</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Save snapshot as thumbnail.</source>
        <translation>Schnappschuss als Miniaturbild speichern.</translation>
    </message>
</context>
<context>
    <name>MvVideoPlayer</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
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
        <translation>Einzelbild weiter</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Open snapshot folder</source>
        <translation>Schnappschussordner öffnen</translation>
    </message>
    <message>
        <source>Save snapshot as thumbnail</source>
        <translation>Schnappschuss als Miniaturbild speichern</translation>
    </message>
    <message>
        <source>Mute </source>
        <translation>Stumm </translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Ton einschalten</translation>
    </message>
    <message>
        <source>No file manager could show the snapshot folder &quot;%1&quot;.</source>
        <translation>Kein Dateimanager konnte den Schnappschussordner „%1“ anzeigen.</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be played: the file &quot;%2&quot; no longer exists.</source>
        <translation>„%1“ kann nicht wiedergegeben werden: Die Datei „%2“ existiert nicht mehr.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be played.</source>
        <translation>„%1“ kann nicht wiedergegeben werden.</translation>
    </message>
    <message>
        <source>Snapshot saved as &quot;%1&quot;.</source>
        <translation>Schnappschuss gespeichert als „%1“.</translation>
    </message>
    <message>
        <source>The snapshot could not be saved in &quot;%1&quot;.</source>
        <translation>Der Schnappschuss konnte nicht in „%1“ gespeichert werden.</translation>
    </message>
</context>
</TS>
