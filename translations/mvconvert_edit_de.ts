<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MvEditActions</name>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten…</translation>
    </message>
    <message>
        <source>Crop, colours, watermark, 3D and volume of the current row</source>
        <translation>Ausschnitt, Farben, Wasserzeichen, 3D und Lautstärke der aktuellen Zeile</translation>
    </message>
    <message>
        <source>Quick Edit…</source>
        <translation>Schnell bearbeiten…</translation>
    </message>
    <message>
        <source>Trim, colours, crop and watermark of the current row</source>
        <translation>Schnitt, Farben, Ausschnitt und Wasserzeichen der aktuellen Zeile</translation>
    </message>
</context>
<context>
    <name>MvQuickEditDialog</name>
    <message>
        <source>Quick Edit</source>
        <translation>Schnell bearbeiten</translation>
    </message>
</context>
</TS>
