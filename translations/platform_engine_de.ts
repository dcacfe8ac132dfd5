<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BitmapSubtitleBurner</name>
    <message>
        <source>Subtitles cannot be burned into pictures of the format %1.</source>
        <translation>Untertitel können nicht in Bilder des Formats %1 eingebrannt werden.</translation>
    </message>
</context>
<context>
    <name>ConvertWatchdog</name>
    <message>
        <source>the output runs far past the length of its sources (%1 s of %2 s): a source is damaged or its clock jumps</source>
        <translation>die Ausgabe läuft weit über die Länge ihrer Quellen hinaus (%1 s von %2 s): eine Quelle ist beschädigt oder ihre Uhr springt</translation>
    </message>
    <message>
        <source>the conversion made no progress for %1 s: a source is damaged</source>
        <translation>die Umwandlung kam %1 s lang nicht voran: eine Quelle ist beschädigt</translation>
    </message>
</context>
<context>
    <name>ChunkedConvert</name>
    <message>
        <source>Encoding in one piece: %1</source>
        <translation>Kodierung in einem Stück: %1</translation>
    </message>
    <message>
        <source>merged items are encoded as one stream</source>
        <translation>zusammengefügte Elemente werden als ein Datenstrom kodiert</translation>
    </message>
    <message>
        <source>the output has no picture from the source</source>
        <translation>die Ausgabe hat kein Bild aus der Quelle</translation>
    </message>
    <message>
        <source>a hardware encoder works on one device</source>
        <translation>ein Hardware-Encoder arbeitet auf einem Gerät</translation>
    </message>
    <message>
        <source>chunks of %1 are not joined</source>
        <translation>Abschnitte von %1 werden nicht zusammengefügt</translation>
    </message>
    <message>
        <source>a bit rate is kept over the whole item</source>
        <translation>eine Bitrate wird über das ganze Element eingehalten</translation>
    </message>
    <message>
        <source>there is not enough memory for chunks</source>
        <translation>für Abschnitte reicht der Arbeitsspeicher nicht</translation>
    </message>
    <message>
        <source>the source&apos;s further tracks are kept</source>
        <translation>die weiteren Spuren der Quelle werden behalten</translation>
    </message>
    <message>
        <source>the source has too few key frames to cut at</source>
        <translation>die Quelle hat zu wenige Schlüsselbilder zum Schneiden</translation>
    </message>
    <message numerus="yes">
        <source>Encoding the picture in %n chunk(s) side by side</source>
        <translation>
            <numerusform>Das Bild wird in %n Abschnitt nebeneinander kodiert</numerusform>
            <numerusform>Das Bild wird in %n Abschnitten nebeneinander kodiert</numerusform>
        </translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>the chunks&apos; stream headers differ</source>
        <translation>die Kopfdaten der Abschnitte unterscheiden sich</translation>
    </message>
    <message>
        <source>the chunks overlap at a join</source>
        <translation>die Abschnitte überlappen an einer Verbindungsstelle</translation>
    </message>
</context>
<context>
    <name>PacketSpool</name>
    <message>
        <source>cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot read &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged</source>
        <translation>„%1“ ist beschädigt</translation>
    </message>
</context>
<context>
    <name>ConvertJob</name>
    <message>
        <source>%1 MB in %2 s: the picture is encoded at %3 kbit/s</source>
        <translation>%1 MB in %2 s: das Bild wird mit %3 kbit/s kodiert</translation>
    </message>
    <message>
        <source>The length is unknown; the target size cannot be kept</source>
        <translation>Die Länge ist unbekannt; die Zielgröße kann nicht eingehalten werden</translation>
    </message>
    <message>
        <source>, %1 chapter(s)</source>
        <translation>, %1 Kapitel</translation>
    </message>
    <message>
        <source>, %1 subtitle track(s)</source>
        <translation>, %1 Untertitelspur(en)</translation>
    </message>
    <message>
        <source>, %1 sound tracks</source>
        <translation>, %1 Tonspuren</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was taken while the conversion ran; the output was saved as &quot;%2&quot;</source>
        <translation>„%1“ wurde während der Umwandlung belegt; die Ausgabe wurde als „%2“ gespeichert</translation>
    </message>
    <message>
        <source>Finished &quot;%1&quot;</source>
        <translation>„%1“ fertiggestellt</translation>
    </message>
    <message>
        <source>the task has no source</source>
        <translation>die Aufgabe hat keine Quelle</translation>
    </message>
    <message>
        <source>the output path &quot;%1&quot; is not a file path</source>
        <translation>der Ausgabepfad „%1“ ist kein Dateipfad</translation>
    </message>
    <message>
        <source>the audio buffer cannot be set up</source>
        <translation>der Tonpuffer kann nicht eingerichtet werden</translation>
    </message>
    <message>
        <source>video %1 %2x%3 %4 fps</source>
        <translation>Video %1 %2x%3 %4 B/s</translation>
    </message>
    <message>
        <source>%1audio %2 %3 Hz %4</source>
        <translation>%1Ton %2 %3 Hz %4</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Converting %1 source(s) into &quot;%2&quot; (%3)</source>
        <translation>%1 Quelle(n) werden in „%2“ umgewandelt (%3)</translation>
    </message>
    <message>
        <source>the picture of &quot;%1&quot; cannot be processed: %2</source>
        <translation>das Bild von „%1“ kann nicht verarbeitet werden: %2</translation>
    </message>
    <message>
        <source>the watermark cannot be applied</source>
        <translation>das Wasserzeichen kann nicht angewendet werden</translation>
    </message>
    <message>
        <source>the sound of &quot;%1&quot; cannot be processed: %2</source>
        <translation>der Ton von „%1“ kann nicht verarbeitet werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no picture; black is filled in</source>
        <translation>„%1“ hat kein Bild; es wird mit Schwarz aufgefüllt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no sound; silence is filled in</source>
        <translation>„%1“ hat keinen Ton; es wird mit Stille aufgefüllt</translation>
    </message>
    <message>
        <source>the pipeline of &quot;%1&quot; stopped delivering</source>
        <translation>die Verarbeitung von „%1“ liefert nichts mehr</translation>
    </message>
    <message>
        <source>The picture of &quot;%1&quot; changes to %2x%3; adapting</source>
        <translation>Das Bild von „%1“ wechselt auf %2x%3; wird angepasst</translation>
    </message>
    <message>
        <source>out of memory for the sound</source>
        <translation>nicht genug Arbeitsspeicher für den Ton</translation>
    </message>
    <message>
        <source>no picture could be decoded from &quot;%1&quot;</source>
        <translation>aus „%1“ konnte kein Bild dekodiert werden</translation>
    </message>
    <message>
        <source>no picture of &quot;%1&quot; lies in the part to convert</source>
        <translation>kein Bild von „%1“ liegt im umzuwandelnden Teil</translation>
    </message>
    <message>
        <source>no sound could be decoded from &quot;%1&quot;</source>
        <translation>aus „%1“ konnte kein Ton dekodiert werden</translation>
    </message>
    <message>
        <source>no sound of &quot;%1&quot; lies in the part to convert</source>
        <translation>kein Ton von „%1“ liegt im umzuwandelnden Teil</translation>
    </message>
</context>
<context>
    <name>ConvertSession</name>
    <message>
        <source>Conversion failed: %1</source>
        <translation>Umwandlung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Conversion stopped; the unfinished output was removed</source>
        <translation>Umwandlung abgebrochen; die unfertige Ausgabe wurde entfernt</translation>
    </message>
</context>
<context>
    <name>CueSheetParser</name>
    <message>
        <source>track %1 has an INDEX that is no time: &quot;%2&quot;</source>
        <translation>Titel %1 hat ein INDEX, das keine Zeit ist: „%2“</translation>
    </message>
    <message>
        <source>the sheet has %1 tracks; a CUE sheet holds at most %2</source>
        <translation>das Cue-Sheet hat %1 Titel; ein Cue-Sheet fasst höchstens %2</translation>
    </message>
    <message>
        <source>the text is no CUE sheet</source>
        <translation>der Text ist kein Cue-Sheet</translation>
    </message>
    <message>
        <source>track %1 has no file or no start (INDEX 01)</source>
        <translation>Titel %1 hat keine Datei oder keinen Anfang (INDEX 01)</translation>
    </message>
    <message>
        <source>Track %1 lasts no time (its INDEX is not before the next track&apos;s); it is left out.</source>
        <translation>Titel %1 dauert keine Zeit (sein INDEX liegt nicht vor dem des nächsten Titels); er wird ausgelassen.</translation>
    </message>
    <message>
        <source>the sheet names no track</source>
        <translation>das Cue-Sheet nennt keinen Titel</translation>
    </message>
    <message>
        <source>the sheet cannot be read: %1</source>
        <translation>das Cue-Sheet kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>the file is too large to be a CUE sheet</source>
        <translation>die Datei ist zu groß für ein Cue-Sheet</translation>
    </message>
</context>
<context>
    <name>ExtraParams</name>
    <message>
        <source>encoder</source>
        <translation>Encoder</translation>
    </message>
    <message>
        <source>Ignoring the parameter -%1 %2: %3 refuses it (%4)</source>
        <translation>Der Parameter -%1 %2 wird übergangen: %3 lehnt ihn ab (%4)</translation>
    </message>
    <message>
        <source>Ignoring &quot;%1&quot;: not a -name value pair</source>
        <translation>„%1“ wird übergangen: kein Paar aus -Name und Wert</translation>
    </message>
    <message>
        <source>Ignoring &quot;%1&quot;: it has no value</source>
        <translation>„%1“ wird übergangen: es fehlt der Wert</translation>
    </message>
    <message>
        <source>Ignoring the unknown pixel format &quot;%1&quot;</source>
        <translation>Das unbekannte Pixelformat „%1“ wird übergangen</translation>
    </message>
    <message>
        <source>Ignoring the unknown parameter -%1:%2</source>
        <translation>Der unbekannte Parameter -%1:%2 wird übergangen</translation>
    </message>
    <message>
        <source>the muxer</source>
        <translation>der Muxer</translation>
    </message>
    <message>
        <source>Ignoring the unknown parameter -%1</source>
        <translation>Der unbekannte Parameter -%1 wird übergangen</translation>
    </message>
    <message>
        <source>Ignoring the preset name &quot;%1&quot;</source>
        <translation>Der Voreinstellungsname „%1“ wird übergangen</translation>
    </message>
    <message>
        <source>The preset file &quot;%1&quot; cannot be read; the preset is ignored</source>
        <translation>Die Voreinstellungsdatei „%1“ kann nicht gelesen werden; die Voreinstellung wird übergangen</translation>
    </message>
    <message>
        <source>Ignoring the preset line &quot;%1&quot; in &quot;%2&quot;</source>
        <translation>Die Voreinstellungszeile „%1“ in „%2“ wird übergangen</translation>
    </message>
    <message>
        <source>Ignoring the unknown preset option %1 in &quot;%2&quot;</source>
        <translation>Die unbekannte Voreinstellungsoption %1 in „%2“ wird übergangen</translation>
    </message>
</context>
<context>
    <name>FilterGraph</name>
    <message>
        <source>out of memory for the filter graph</source>
        <translation>nicht genug Arbeitsspeicher für den Filtergraphen</translation>
    </message>
    <message>
        <source>the filter &quot;%1&quot; is not available</source>
        <translation>der Filter „%1“ ist nicht verfügbar</translation>
    </message>
    <message>
        <source>out of memory for the filter &quot;%1&quot;</source>
        <translation>nicht genug Arbeitsspeicher für den Filter „%1“</translation>
    </message>
    <message>
        <source>the filter &quot;%1&quot; refused %2=%3: %4</source>
        <translation>der Filter „%1“ lehnt %2=%3 ab: %4</translation>
    </message>
    <message>
        <source>the filter &quot;%1&quot; could not start: %2</source>
        <translation>der Filter „%1“ konnte nicht starten: %2</translation>
    </message>
    <message>
        <source>broken filter graph description</source>
        <translation>fehlerhafte Beschreibung des Filtergraphen</translation>
    </message>
    <message>
        <source>filters could not be linked: %1</source>
        <translation>Filter konnten nicht verbunden werden: %1</translation>
    </message>
    <message>
        <source>the filter graph has no output</source>
        <translation>der Filtergraph hat keinen Ausgang</translation>
    </message>
    <message>
        <source>the filter graph could not be configured: %1</source>
        <translation>der Filtergraph konnte nicht eingerichtet werden: %1</translation>
    </message>
</context>
<context>
    <name>KeptStreams</name>
    <message>
        <source>Subtitle stream %1 of &quot;%2&quot; is left out: %3</source>
        <translation>Untertitelstrom %1 von „%2“ wird weggelassen: %3</translation>
    </message>
</context>
<context>
    <name>OutputPlan</name>
    <message>
        <source>%1 cannot encode the pixel format %2; choosing one it can</source>
        <translation>%1 kann das Pixelformat %2 nicht kodieren; es wird ein mögliches gewählt</translation>
    </message>
    <message>
        <source>The sources have no picture; the output gets sound only</source>
        <translation>Die Quellen haben kein Bild; die Ausgabe erhält nur Ton</translation>
    </message>
    <message>
        <source>The sources have no sound; the output gets picture only</source>
        <translation>Die Quellen haben keinen Ton; die Ausgabe erhält nur Bild</translation>
    </message>
    <message>
        <source>the video encoder &quot;%1&quot; is not available</source>
        <translation>der Video-Encoder „%1“ ist nicht verfügbar</translation>
    </message>
    <message>
        <source>Encoding the picture with the %1 hardware encoder %2</source>
        <translation>Das Bild wird mit dem %1-Hardware-Encoder %2 kodiert</translation>
    </message>
    <message>
        <source>%1 hardware encoding was asked for but is not available for %2 on this machine; encoding with %2</source>
        <translation>%1-Hardwarekodierung wurde verlangt, ist für %2 auf diesem Rechner aber nicht verfügbar; kodiert wird mit %2</translation>
    </message>
    <message>
        <source>The %1x%2 picture is encoded as %3x%4</source>
        <translation>Das Bild mit %1x%2 wird als %3x%4 kodiert</translation>
    </message>
    <message>
        <source>%1 cannot encode %2 frames per second; using %3</source>
        <translation>%1 kann keine %2 Bilder pro Sekunde kodieren; verwendet wird %3</translation>
    </message>
    <message>
        <source>the audio encoder &quot;%1&quot; is not available</source>
        <translation>der Audio-Encoder „%1“ ist nicht verfügbar</translation>
    </message>
    <message>
        <source>the output names neither a video nor an audio encoder</source>
        <translation>die Ausgabe nennt weder einen Video- noch einen Audio-Encoder</translation>
    </message>
    <message>
        <source>the sources have nothing the output can hold</source>
        <translation>die Quellen haben nichts, was die Ausgabe aufnehmen kann</translation>
    </message>
</context>
<context>
    <name>OutputWriter</name>
    <message>
        <source>video</source>
        <comment>stream kind</comment>
        <translation>Video</translation>
    </message>
    <message>
        <source>audio</source>
        <comment>stream kind</comment>
        <translation>Audio</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>no output format is known for &quot;%1&quot;</source>
        <translation>für „%1“ ist kein Ausgabeformat bekannt</translation>
    </message>
    <message>
        <source>the output format &quot;%1&quot; is not available</source>
        <translation>das Ausgabeformat „%1“ ist nicht verfügbar</translation>
    </message>
    <message>
        <source>the output format &quot;%1&quot; does not write a single file</source>
        <translation>das Ausgabeformat „%1“ schreibt keine einzelne Datei</translation>
    </message>
    <message>
        <source>The hardware encoder %1 cannot start (%2); encoding with %3</source>
        <translation>Der Hardware-Encoder %1 kann nicht starten (%2); kodiert wird mit %3</translation>
    </message>
    <message>
        <source>the video encoder %1 refuses the settings (%2x%3, %4 fps): %5</source>
        <translation>der Video-Encoder %1 lehnt die Einstellungen ab (%2x%3, %4 B/s): %5</translation>
    </message>
    <message>
        <source>the audio encoder %1 refuses the settings (%2 Hz, %3): %4</source>
        <translation>der Audio-Encoder %1 lehnt die Einstellungen ab (%2 Hz, %3): %4</translation>
    </message>
    <message>
        <source>the %1 stream cannot be set up: %2</source>
        <translation>der %1-Datenstrom kann nicht eingerichtet werden: %2</translation>
    </message>
    <message>
        <source>cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the %1 format cannot hold these streams: %2</source>
        <translation>das Format %1 kann diese Datenströme nicht aufnehmen: %2</translation>
    </message>
    <message>
        <source>writing &quot;%1&quot; failed: %2</source>
        <translation>das Schreiben von „%1“ ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>the %1 encoder %2 failed: %3</source>
        <translation>der %1-Encoder %2 ist fehlgeschlagen: %3</translation>
    </message>
    <message>
        <source>the output was not started</source>
        <translation>die Ausgabe wurde nicht begonnen</translation>
    </message>
    <message>
        <source>finishing &quot;%1&quot; failed: %2</source>
        <translation>das Fertigstellen von „%1“ ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>closing &quot;%1&quot; failed: %2</source>
        <translation>das Schließen von „%1“ ist fehlgeschlagen: %2</translation>
    </message>
</context>
<context>
    <name>QFFConverterWrapper</name>
    <message>
        <source>A task without output or sources was ignored</source>
        <translation>Eine Aufgabe ohne Ausgabe oder Quellen wurde übergangen</translation>
    </message>
</context>
<context>
    <name>SafeOutputFile</name>
    <message>
        <source>no output file name is given</source>
        <translation>es ist kein Name für die Ausgabedatei angegeben</translation>
    </message>
    <message>
        <source>the output folder &quot;%1&quot; does not exist</source>
        <translation>der Ausgabeordner „%1“ existiert nicht</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is a folder</source>
        <translation>die Ausgabe „%1“ ist ein Ordner</translation>
    </message>
    <message>
        <source>cannot write in the output folder &quot;%1&quot;: %2</source>
        <translation>im Ausgabeordner „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot find a free temporary name in &quot;%1&quot;</source>
        <translation>in „%1“ findet sich kein freier temporärer Name</translation>
    </message>
    <message>
        <source>cannot put &quot;%1&quot; back in place: %2</source>
        <translation>„%1“ kann nicht an seinen Platz zurückgelegt werden: %2</translation>
    </message>
    <message>
        <source>cannot replace &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; exists and no numbered name fits beside it</source>
        <translation>„%1“ existiert, und daneben passt kein nummerierter Name</translation>
    </message>
    <message>
        <source>cannot rename the finished output to &quot;%1&quot;: %2</source>
        <translation>die fertige Ausgabe kann nicht in „%1“ umbenannt werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; exists and no free numbered name is left beside it</source>
        <translation>„%1“ existiert, und daneben ist kein nummerierter Name mehr frei</translation>
    </message>
    <message>
        <source>no output to finish</source>
        <translation>keine Ausgabe fertigzustellen</translation>
    </message>
    <message>
        <source>the output file name &quot;%1&quot; is longer than %2 bytes</source>
        <translation>der Name der Ausgabedatei „%1“ ist länger als %2 Bytes</translation>
    </message>
</context>
<context>
    <name>SourceReader</name>
    <message>
        <source>Sound track %1 of &quot;%2&quot; is left out: %3</source>
        <translation>Tonspur %1 von „%2“ wird weggelassen: %3</translation>
    </message>
    <message>
        <source>the file &quot;%1&quot; does not exist</source>
        <translation>die Datei „%1“ existiert nicht</translation>
    </message>
    <message>
        <source>the file &quot;%1&quot; cannot be read</source>
        <translation>die Datei „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>no decoder for the %1 stream of &quot;%2&quot; (%3)</source>
        <translation>kein Decoder für den %1-Datenstrom von „%2“ (%3)</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>the decoder %1 for &quot;%2&quot; cannot start: %3</source>
        <translation>der Decoder %1 für „%2“ kann nicht starten: %3</translation>
    </message>
    <message>
        <source>Video stream %1 of &quot;%2&quot; is not a video stream; %3</source>
        <translation>Videodatenstrom %1 von „%2“ ist kein Videodatenstrom; %3</translation>
    </message>
    <message>
        <source>using stream %1</source>
        <translation>Datenstrom %1 wird verwendet</translation>
    </message>
    <message>
        <source>converting without picture</source>
        <translation>es wird ohne Bild umgewandelt</translation>
    </message>
    <message>
        <source>the extra audio file &quot;%1&quot; has no sound</source>
        <translation>die zusätzliche Audiodatei „%1“ hat keinen Ton</translation>
    </message>
    <message>
        <source>The source &quot;%1&quot; names no extra audio file; converting without sound</source>
        <translation>Die Quelle „%1“ nennt keine zusätzliche Audiodatei; es wird ohne Ton umgewandelt</translation>
    </message>
    <message>
        <source>Audio stream %1 of &quot;%2&quot; is not an audio stream; %3</source>
        <translation>Audiodatenstrom %1 von „%2“ ist kein Audiodatenstrom; %3</translation>
    </message>
    <message>
        <source>converting without sound</source>
        <translation>es wird ohne Ton umgewandelt</translation>
    </message>
    <message>
        <source>Subtitle stream %1 of &quot;%2&quot; holds pictures, which cannot be burned in; it is left out</source>
        <translation>Untertitelstrom %1 von „%2“ enthält Bilder, die nicht eingebrannt werden können; er wird ausgelassen</translation>
    </message>
    <message>
        <source>Subtitle stream %1 of &quot;%2&quot; does not exist; no subtitles are burned in</source>
        <translation>Untertitelstrom %1 von „%2“ existiert nicht; es werden keine Untertitel eingebrannt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no picture or sound to convert</source>
        <translation>„%1“ hat weder Bild noch Ton zum Umwandeln</translation>
    </message>
    <message>
        <source>Seeking in &quot;%1&quot; failed (%2); reading from the start</source>
        <translation>Springen in „%1“ ist fehlgeschlagen (%2); es wird von vorn gelesen</translation>
    </message>
    <message>
        <source>Decoding &quot;%1&quot; failed for one frame: %2</source>
        <translation>Das Dekodieren von „%1“ ist für ein Bild fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>the file &quot;%1&quot; was removed or cut short while it was being converted</source>
        <translation>die Datei „%1“ wurde während der Umwandlung entfernt oder gekürzt</translation>
    </message>
    <message>
        <source>reading &quot;%1&quot; failed: %2</source>
        <translation>das Lesen von „%1“ ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>no data arrived</source>
        <translation>es kamen keine Daten an</translation>
    </message>
    <message>
        <source>Decoding &quot;%1&quot; failed for one packet: %2</source>
        <translation>Das Dekodieren von „%1“ ist für ein Paket fehlgeschlagen: %2</translation>
    </message>
</context>
<context>
    <name>SubtitleTrack</name>
    <message>
        <source>the %1 subtitle encoder cannot start: %2</source>
        <translation>der Untertitel-Encoder %1 kann nicht starten: %2</translation>
    </message>
    <message>
        <source>the %1 subtitles cannot be read</source>
        <translation>die Untertitel im Format %1 können nicht gelesen werden</translation>
    </message>
    <message>
        <source>the %1 format holds no text subtitles</source>
        <translation>das Format %1 nimmt keine Textuntertitel auf</translation>
    </message>
    <message>
        <source>the %1 format cannot hold subtitles made of pictures (%2)</source>
        <translation>das Format %1 kann keine Untertitel aus Bildern aufnehmen (%2)</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
</context>
<context>
    <name>WatermarkPicture</name>
    <message>
        <source>the watermark picture &quot;%1&quot; cannot be read: %2</source>
        <translation>das Wasserzeichenbild „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>out of memory for the watermark picture</source>
        <translation>nicht genug Arbeitsspeicher für das Wasserzeichenbild</translation>
    </message>
</context>
</TS>
