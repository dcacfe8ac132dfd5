<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MvEditFormat</name>
    <message>
        <source>Letterbox</source>
        <translation>Schwarze Balken</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Pan &amp; Scan</source>
        <translation>Pan &amp; Scan</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Crop area</source>
        <translation>Ausschnitt</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, monochrome</source>
        <translation>Anaglyphe Rot/Cyan, einfarbig</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, half color</source>
        <translation>Anaglyphe Rot/Cyan, Halbfarbe</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, full color</source>
        <translation>Anaglyphe Rot/Cyan, Vollfarbe</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, high quality Dubois</source>
        <translation>Anaglyphe Rot/Cyan, Dubois hohe Qualität</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, monochrome</source>
        <translation>Anaglyphe Grün/Magenta, einfarbig</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, half color</source>
        <translation>Anaglyphe Grün/Magenta, Halbfarbe</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, full color</source>
        <translation>Anaglyphe Grün/Magenta, Vollfarbe</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, monochrome</source>
        <translation>Anaglyphe Bernstein/Blau, einfarbig</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, half color</source>
        <translation>Anaglyphe Bernstein/Blau, Halbfarbe</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, full color</source>
        <translation>Anaglyphe Bernstein/Blau, Vollfarbe</translation>
    </message>
</context>
<context>
    <name>MvVideoEditDialog</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Restore All</source>
        <translation>Alles zurücksetzen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>You have changed some settings, do you want to save?</source>
        <translation>Einige Einstellungen wurden geändert. Sollen sie gespeichert werden?</translation>
    </message>
</context>
<context>
    <name>MvVideoEditor</name>
    <message>
        <source>Show original picture</source>
        <translation>Originalbild zeigen</translation>
    </message>
    <message>
        <source>Show rendered picture</source>
        <translation>Ausgabebild zeigen</translation>
    </message>
    <message>
        <source>Original Preview</source>
        <translation>Vorschau Original</translation>
    </message>
    <message>
        <source>Output Preview</source>
        <translation>Vorschau Ausgabe</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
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
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Ton einschalten</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Lautstärke:</translation>
    </message>
    <message>
        <source>%</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Sättigung:</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>Farbton:</translation>
    </message>
    <message>
        <source>Deinterlacing</source>
        <translation>Deinterlacing</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Auf alle anwenden</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>Startzeit:</translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation>hh:mm:ss</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>Endzeit:</translation>
    </message>
    <message>
        <source>Select Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Zoom Mode:</source>
        <translation>Zoommodus:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio:</source>
        <translation>Seitenverhältnis beibehalten:</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>Enable watermark</source>
        <translation>Wasserzeichen aktivieren</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Select watermark text font</source>
        <translation>Schrift des Wasserzeichens wählen</translation>
    </message>
    <message>
        <source>C</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Select watermark text color</source>
        <translation>Textfarbe des Wasserzeichens wählen</translation>
    </message>
    <message>
        <source>Picture:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Select watermark picture</source>
        <translation>Bild für das Wasserzeichen wählen</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparenz:</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>MvVideoEditorEx</name>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Enable 3D Settings</source>
        <translation>3D-Einstellungen aktivieren</translation>
    </message>
    <message>
        <source>Anaglyph</source>
        <translation>Anaglyphe</translation>
    </message>
    <message>
        <source>Split Screen</source>
        <translation>Geteiltes Bild</translation>
    </message>
    <message>
        <source>Side by Side(Half-Width)</source>
        <translation>Nebeneinander, halb</translation>
    </message>
    <message>
        <source>Side by Side(Full)</source>
        <translation>Nebeneinander, voll</translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height)</source>
        <translation>Übereinander, halb</translation>
    </message>
    <message>
        <source>Top and Bottom(Full)</source>
        <translation>Übereinander, voll</translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation>Tiefe:</translation>
    </message>
    <message>
        <source>Switch Left Right</source>
        <translation>Links und rechts tauschen</translation>
    </message>
    <message>
        <source>Crop Area Size:</source>
        <translation>Größe des Ausschnitts:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio:</source>
        <translation>Seitenverhältnis beibehalten:</translation>
    </message>
    <message>
        <source>Position of Crop Area:</source>
        <translation>Position des Ausschnitts:</translation>
    </message>
    <message>
        <source>Left Margin:</source>
        <translation>Linker Rand:</translation>
    </message>
    <message>
        <source>Top Margin:</source>
        <translation>Oberer Rand:</translation>
    </message>
    <message>
        <source>Zoom Mode:</source>
        <translation>Zoommodus:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Sättigung:</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>Farbton:</translation>
    </message>
    <message>
        <source>Deinterlacing</source>
        <translation>Deinterlacing</translation>
    </message>
    <message>
        <source>Enable watermark</source>
        <translation>Wasserzeichen aktivieren</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Select watermark text font</source>
        <translation>Schrift des Wasserzeichens wählen</translation>
    </message>
    <message>
        <source>C</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Select watermark text color</source>
        <translation>Textfarbe des Wasserzeichens wählen</translation>
    </message>
    <message>
        <source>Picture:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Select watermark picture</source>
        <translation>Bild für das Wasserzeichen wählen</translation>
    </message>
    <message>
        <source>Watermark Area:</source>
        <translation>Bereich des Wasserzeichens:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparenz:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Lautstärke:</translation>
    </message>
    <message>
        <source>%</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Left/Right Eye Size: 1920*1080</source>
        <translation>Größe linkes/rechtes Auge: 1920*1080</translation>
    </message>
    <message>
        <source>Apply to All</source>
        <translation>Auf alle anwenden</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Original Preview</source>
        <translation>Vorschau Original</translation>
    </message>
    <message>
        <source>Output Preview</source>
        <translation>Vorschau Ausgabe</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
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
        <source>00:00:00/00:00:00</source>
        <translation>00:00:00/00:00:00</translation>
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
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Left/Right Eye Size:</source>
        <translation>Größe linkes/rechtes Auge:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Are you sure you want to apply the settings to all items?</source>
        <translation>Sollen die Einstellungen wirklich auf alle Einträge angewendet werden?</translation>
    </message>
</context>
<context>
    <name>MvWatermarkChoosers</name>
    <message>
        <source>All Supported Images</source>
        <translation>Alle unterstützten Bilder</translation>
    </message>
    <message>
        <source>JPEG Images</source>
        <translation>JPEG-Bilder</translation>
    </message>
    <message>
        <source>PNG Images</source>
        <translation>PNG-Bilder</translation>
    </message>
    <message>
        <source>BMP Images</source>
        <translation>BMP-Bilder</translation>
    </message>
    <message>
        <source>GIF Images</source>
        <translation>GIF-Bilder</translation>
    </message>
    <message>
        <source>TIF Images</source>
        <translation>TIF-Bilder</translation>
    </message>
    <message>
        <source>TGA Images</source>
        <translation>TGA-Bilder</translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation>Bild auswählen</translation>
    </message>
</context>
</TS>
