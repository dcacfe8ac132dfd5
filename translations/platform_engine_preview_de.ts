<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>PreviewAudioOutput</name>
    <message>
        <source>The sound device &quot;%1&quot; offers no usable format; the preview plays without sound</source>
        <translation>Das Tongerät „%1“ bietet kein verwendbares Format; die Vorschau läuft ohne Ton</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; cannot be opened; the preview plays without sound</source>
        <translation>Das Tongerät „%1“ kann nicht geöffnet werden; die Vorschau läuft ohne Ton</translation>
    </message>
    <message>
        <source>There is no sound output device; the preview plays without sound</source>
        <translation>Es gibt kein Tonausgabegerät; die Vorschau läuft ohne Ton</translation>
    </message>
</context>
<context>
    <name>PreviewSession</name>
    <message>
        <source>the sound cannot be processed: %1</source>
        <translation>der Ton kann nicht verarbeitet werden: %1</translation>
    </message>
    <message>
        <source>Preview of &quot;%1&quot; stopped: %2</source>
        <translation>Die Vorschau von „%1“ wurde beendet: %2</translation>
    </message>
    <message>
        <source>The preview cannot play &quot;%1&quot;: %2</source>
        <translation>Die Vorschau kann „%1“ nicht abspielen: %2</translation>
    </message>
    <message>
        <source>no picture could be decoded</source>
        <translation>es konnte kein Bild dekodiert werden</translation>
    </message>
</context>
<context>
    <name>PreviewVideo</name>
    <message>
        <source>the picture cannot be processed: %1</source>
        <translation>das Bild kann nicht verarbeitet werden: %1</translation>
    </message>
    <message>
        <source>the watermark cannot be applied</source>
        <translation>das Wasserzeichen kann nicht angewendet werden</translation>
    </message>
</context>
</TS>
