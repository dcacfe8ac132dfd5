<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MvDiscInfo</name>
    <message>
        <source>The disc &quot;%1&quot; could not be loaded.</source>
        <translation>Die Disc „%1“ konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>The disc &quot;%1&quot; could not be loaded: %2</source>
        <translation>Die Disc „%1“ konnte nicht geladen werden: %2</translation>
    </message>
</context>
<context>
    <name>MvAboutBox</name>
    <message>
        <source>Converts video and audio files, DVDs and Blu-ray discs into the formats of your devices.</source>
        <translation>Konvertiert Video- und Audiodateien, DVDs und Blu-ray-Discs in die Formate Ihrer Geräte.</translation>
    </message>
    <message>
        <source>Built on:</source>
        <translation>Verwendet:</translation>
    </message>
    <message>
        <source>About mvconvert</source>
        <translation>Über mvconvert</translation>
    </message>
</context>
<context>
    <name>MvAppLaunch</name>
    <message>
        <source>Run "mvconvert --help" to see the options.</source>
        <translation>„mvconvert --help“ zeigt die Optionen.</translation>
    </message>
    <message>
        <source>No display is available to open the window. Use --convert to convert without a window; "mvconvert --help" shows how.</source>
        <translation>Es ist keine Anzeige vorhanden, um das Fenster zu öffnen. Mit --convert wird ohne Fenster umgewandelt; „mvconvert --help“ zeigt, wie.</translation>
    </message>
</context>
<context>
    <name>MvChunksMenu</name>
    <message>
        <source>&amp;Chunks of Long Items</source>
        <translation>&amp;Abschnitte langer Elemente</translation>
    </message>
    <message>
        <source>Whether the picture of a long item is encoded in pieces side by side</source>
        <translation>Ob das Bild eines langen Elements in Stücken nebeneinander kodiert wird</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>&amp;Automatisch</translation>
    </message>
    <message>
        <source>&amp;Off</source>
        <translation>A&amp;us</translation>
    </message>
    <message numerus="yes">
        <source>%n chunks</source>
        <translation>
            <numerusform>%n Abschnitt</numerusform>
            <numerusform>%n Abschnitte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MvCommandLine</name>
    <message>
        <source>auto|off|n</source>
        <translation>auto|off|n</translation>
    </message>
    <message>
        <source>Encode the picture of a long item in chunks side by side: auto (items of a minute and more, when the cores and memory allow), off, or n chunks for every item.</source>
        <translation>Das Bild eines langen Elements in Abschnitten nebeneinander kodieren: auto (Elemente ab einer Minute, wenn Kerne und Arbeitsspeicher es erlauben), off oder n Abschnitte für jedes Element.</translation>
    </message>
    <message>
        <source>--chunks needs auto, off or a whole number from 1 to %1, not &quot;%2&quot;.</source>
        <translation>--chunks braucht auto, off oder eine ganze Zahl von 1 bis %1, nicht „%2“.</translation>
    </message>
    <message>
        <source>--chunks only applies with --convert; the window has its own setting.</source>
        <translation>--chunks gilt nur mit --convert; das Fenster hat eine eigene Einstellung.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a stream number for --burn-subtitle: the first stream is 1.</source>
        <translation>„%1“ ist keine Stromnummer für --burn-subtitle: der erste Strom ist 1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a stream number for --subtitle: the first stream is 1, or give none.</source>
        <translation>„%1“ ist keine Stromnummer für --subtitle: der erste Strom ist 1, oder none angeben.</translation>
    </message>
    <message>
        <source>Give either --subtitle or --burn-subtitle, not both.</source>
        <translation>Entweder --subtitle oder --burn-subtitle angeben, nicht beides.</translation>
    </message>
    <message>
        <source>Burn the n-th subtitle stream of the source (counted from 1) into the picture.</source>
        <translation>Den n-ten Untertitelstrom der Quelle (ab 1 gezählt) ins Bild einbrennen.</translation>
    </message>
    <message>
        <source>Keep only the n-th subtitle stream of the source (counted from 1) as subtitles the player can switch, or none. Default: every subtitle stream the output format can hold.</source>
        <translation>Nur den n-ten Untertitelstrom der Quelle (ab 1 gezählt) als zuschaltbare Untertitel behalten, oder keinen (none). Vorgabe: jeden Untertitelstrom, den das Ausgabeformat aufnehmen kann.</translation>
    </message>
    <message>
        <source>Convert only the n-th audio track of the source (counted from 1). Default: every audio track the output format can hold.</source>
        <translation>Nur die n-te Tonspur der Quelle umwandeln (ab 1 gezählt). Vorgabe: jede Tonspur, die das Ausgabeformat aufnehmen kann.</translation>
    </message>
    <message>
        <source>Converts video and audio files with output profiles. Without --convert the window opens with the given files and folders added.</source>
        <translation>Wandelt Video- und Audiodateien mit Ausgabeprofilen um. Ohne --convert öffnet sich das Fenster mit den angegebenen Dateien und Ordnern.</translation>
    </message>
    <message>
        <source>Convert the given files and folders without a window, print the progress and a summary, and exit.</source>
        <translation>Die angegebenen Dateien und Ordner ohne Fenster umwandeln, den Fortschritt und eine Zusammenfassung ausgeben und beenden.</translation>
    </message>
    <message>
        <source>name|id</source>
        <translation>Name|ID</translation>
    </message>
    <message>
        <source>Output profile for the added files, by name or identifier (see --list-profiles). Give it more than once for one output per profile. Default: the catalogue's default profile.</source>
        <translation>Ausgabeprofil für die hinzugefügten Dateien, nach Name oder Kennung (siehe --list-profiles). Mehrfach angegeben entsteht je Profil eine Ausgabe. Vorgabe: das Standardprofil des Katalogs.</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Folder the converted files are written to (created when missing). Default: the output folder of the window.</source>
        <translation>Ordner, in den die umgewandelten Dateien geschrieben werden (wird angelegt, wenn er fehlt). Vorgabe: der Ausgabeordner des Fensters.</translation>
    </message>
    <message>
        <source>What to do when an output file exists already: write a renamed file beside it (rename, the default), replace it (overwrite) or ask on the terminal (ask). A source file is never replaced.</source>
        <translation>Was geschehen soll, wenn eine Ausgabedatei schon existiert: daneben eine umbenannte Datei schreiben (rename, die Vorgabe), sie ersetzen (overwrite) oder im Terminal fragen (ask). Eine Quelldatei wird nie ersetzt.</translation>
    </message>
    <message>
        <source>Refuse sources that have no audio stream.</source>
        <translation>Quellen ohne Tonspur ablehnen.</translation>
    </message>
    <message>
        <source>Print the profile catalogue (id, group, name, extension) and exit.</source>
        <translation>Den Profilkatalog ausgeben (ID, Gruppe, Name, Endung) und beenden.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Print what the media engine reads from a file, as JSON, and exit.</source>
        <translation>Ausgeben, was die Medien-Engine aus einer Datei liest, als JSON, und beenden.</translation>
    </message>
    <message>
        <source>Files and folders to add.</source>
        <translation>Hinzuzufügende Dateien und Ordner.</translation>
    </message>
    <message>
        <source>[path...]</source>
        <translation>[Pfad...]</translation>
    </message>
    <message>
        <source>Choose only one of --convert, --list-profiles and --info.</source>
        <translation>Bitte nur eine der Optionen --convert, --list-profiles und --info wählen.</translation>
    </message>
    <message>
        <source>--profile needs a profile name or identifier.</source>
        <translation>--profile braucht einen Profilnamen oder eine Kennung.</translation>
    </message>
    <message>
        <source>--output-dir needs a folder.</source>
        <translation>--output-dir braucht einen Ordner.</translation>
    </message>
    <message>
        <source>Unknown value "%1" for --on-conflict: use rename, overwrite or ask.</source>
        <translation>Unbekannter Wert „%1“ für --on-conflict: rename, overwrite oder ask verwenden.</translation>
    </message>
    <message>
        <source>--on-conflict only applies with --convert; the window asks.</source>
        <translation>--on-conflict gilt nur mit --convert; das Fenster fragt selbst.</translation>
    </message>
    <message>
        <source>--on-conflict ask needs a terminal to ask on; use rename or overwrite.</source>
        <translation>--on-conflict ask braucht ein Terminal zum Fragen; rename oder overwrite verwenden.</translation>
    </message>
    <message>
        <source>--list-profiles takes no files.</source>
        <translation>--list-profiles nimmt keine Dateien.</translation>
    </message>
    <message>
        <source>--info takes exactly one file.</source>
        <translation>--info nimmt genau eine Datei.</translation>
    </message>
    <message>
        <source>--info needs a file.</source>
        <translation>--info braucht eine Datei.</translation>
    </message>
    <message>
        <source>Exit status: 0 when every item was converted, 1 when an item was refused, failed or cancelled, 2 when the command line cannot be used.</source>
        <translation>Rückgabewert: 0, wenn alle Einträge umgewandelt wurden, 1, wenn ein Eintrag abgelehnt wurde, fehlschlug oder abgebrochen wurde, 2, wenn die Befehlszeile nicht verwendbar ist.</translation>
    </message>
    <message>
        <source>Example: mvconvert --convert --profile "MP3 Audio" --output-dir ~/Music talk.mp4</source>
        <translation>Beispiel: mvconvert --convert --profile "MP3 Audio" --output-dir ~/Musik vortrag.mp4</translation>
    </message>
    <message>
        <source>Convert the items of a saved task list (File &gt; Save List As in the window), with their outputs and settings, besides the files given.</source>
        <translation>Die Einträge einer gespeicherten Aufgabenliste (im Fenster Datei &gt; Liste speichern unter) mit ihren Ausgaben und Einstellungen umwandeln, zusätzlich zu den angegebenen Dateien.</translation>
    </message>
    <message>
        <source>start-end</source>
        <translation>Anfang-Ende</translation>
    </message>
    <message>
        <source>Convert only this part of every file; times in seconds or hh:mm:ss[.ms]. Give it more than once for several parts, joined into one file.</source>
        <translation>Nur diesen Teil jeder Datei umwandeln; Zeiten in Sekunden oder hh:mm:ss[.ms]. Mehrfach angegeben werden mehrere Teile zu einer Datei verbunden.</translation>
    </message>
    <message>
        <source>With --trim: one file per part instead of one joined file.</source>
        <translation>Mit --trim: eine Datei je Teil statt einer verbundenen Datei.</translation>
    </message>
    <message>
        <source>Join all files of the run into one output file, in the order given.</source>
        <translation>Alle Dateien des Laufs in der angegebenen Reihenfolge zu einer Ausgabedatei verbinden.</translation>
    </message>
    <message>
        <source>left,top,width,height</source>
        <translation>links,oben,Breite,Höhe</translation>
    </message>
    <message>
        <source>Keep only this rectangle of the picture (in the source's pixels).</source>
        <translation>Nur dieses Rechteck des Bildes behalten (in Pixeln der Quelle).</translation>
    </message>
    <message>
        <source>How the picture fills the output frame: stretched (full), with bars (letterbox), cut to fill (pan-scan) or half way (medium).</source>
        <translation>Wie das Bild den Ausgaberahmen füllt: gestreckt (full), mit Balken (letterbox), zum Füllen beschnitten (pan-scan) oder dazwischen (medium).</translation>
    </message>
    <message>
        <source>Deinterlace the picture; auto does it for sources found interlaced.</source>
        <translation>Das Bild deinterlacen; auto tut es bei Quellen, die als interlaced erkannt wurden.</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Loudness of the sound, 100 keeps it (0 to 1000).</source>
        <translation>Lautstärke des Tons, 100 behält sie bei (0 bis 1000).</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Name of the output file, without extension (numbered when several outputs share it).</source>
        <translation>Name der Ausgabedatei ohne Endung (nummeriert, wenn mehrere Ausgaben ihn teilen).</translation>
    </message>
    <message>
        <source>"%1" is not a time range for --trim: use START-END, for example 10-20.5 or 00:01:00-00:02:30.</source>
        <translation>„%1“ ist kein Zeitbereich für --trim: ANFANG-ENDE verwenden, zum Beispiel 10-20.5 oder 00:01:00-00:02:30.</translation>
    </message>
    <message>
        <source>The --trim range "%1" ends before it starts.</source>
        <translation>Der --trim-Bereich „%1“ endet, bevor er beginnt.</translation>
    </message>
    <message>
        <source>--trim-separate needs --trim.</source>
        <translation>--trim-separate braucht --trim.</translation>
    </message>
    <message>
        <source>"%1" is not a crop rectangle: use LEFT,TOP,WIDTH,HEIGHT in pixels, for example 0,60,1920,960.</source>
        <translation>„%1“ ist kein Zuschnittrechteck: LINKS,OBEN,BREITE,HÖHE in Pixeln verwenden, zum Beispiel 0,60,1920,960.</translation>
    </message>
    <message>
        <source>Unknown value "%1" for --zoom: use full, letterbox, pan-scan or medium.</source>
        <translation>Unbekannter Wert „%1“ für --zoom: full, letterbox, pan-scan oder medium verwenden.</translation>
    </message>
    <message>
        <source>Unknown value "%1" for --deinterlace: use on, off or auto.</source>
        <translation>Unbekannter Wert „%1“ für --deinterlace: on, off oder auto verwenden.</translation>
    </message>
    <message>
        <source>"%1" is not a volume for --volume: use a percentage from 0 to 1000.</source>
        <translation>„%1“ ist keine Lautstärke für --volume: einen Prozentwert von 0 bis 1000 verwenden.</translation>
    </message>
    <message>
        <source>"%1" is not a track number for --audio-track: the first track is 1.</source>
        <translation>„%1“ ist keine Spurnummer für --audio-track: die erste Spur ist 1.</translation>
    </message>
    <message>
        <source>--output-name needs a name.</source>
        <translation>--output-name braucht einen Namen.</translation>
    </message>
    <message>
        <source>--list needs a task list file.</source>
        <translation>--list braucht eine Aufgabenlisten-Datei.</translation>
    </message>
    <message>
        <source>--list only applies with --convert; the window opens lists with File &gt; Open List.</source>
        <translation>--list gilt nur mit --convert; das Fenster öffnet Listen mit Datei &gt; Liste öffnen.</translation>
    </message>
    <message>
        <source>The edit options apply with --convert only.</source>
        <translation>Die Bearbeitungsoptionen gelten nur mit --convert.</translation>
    </message>
    <message>
        <source>--convert needs at least one file or folder, or --list.</source>
        <translation>--convert braucht mindestens eine Datei oder einen Ordner oder --list.</translation>
    </message>
    <message>
        <source>The edit options apply to the files given, and none is given.</source>
        <translation>Die Bearbeitungsoptionen gelten für die angegebenen Dateien, und es ist keine angegeben.</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>Convert up to n items side by side (1 = one after another; default: as many as keep this machine's cores busy).</source>
        <translation>Bis zu n Elemente gleichzeitig umwandeln (1 = nacheinander; Vorgabe: so viele, wie die Prozessorkerne dieses Rechners auslasten).</translation>
    </message>
    <message>
        <source>--jobs needs a whole number from 1 to %1, not "%2".</source>
        <translation>--jobs braucht eine ganze Zahl von 1 bis %1, nicht "%2".</translation>
    </message>
    <message>
        <source>--jobs only applies with --convert; the window has its own setting.</source>
        <translation>--jobs gilt nur mit --convert; das Fenster hat eine eigene Einstellung.</translation>
    </message>
    <message>
        <source>number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Of a DVD or Blu-ray (a disc folder or image among the paths), convert only this title or playlist. Default: every title, every playlist of at least 10 seconds.</source>
        <translation>Von einer DVD oder Blu-ray (ein Disc-Ordner oder Abbild unter den Pfaden) nur diesen Titel oder diese Wiedergabeliste umwandeln. Vorgabe: jeden Titel, jede Wiedergabeliste von mindestens 10 Sekunden.</translation>
    </message>
    <message>
        <source>--title needs a title or playlist number.</source>
        <translation>--title braucht die Nummer eines Titels oder einer Wiedergabeliste.</translation>
    </message>
    <message>
        <source>--title only applies with --convert.</source>
        <translation>--title gilt nur zusammen mit --convert.</translation>
    </message>
</context>
<context>
    <name>MvCommandLineEdits</name>
    <message>
        <source>The trimmed sources could not be taken out of the list.</source>
        <translation>Die zugeschnittenen Quellen konnten nicht aus der Liste genommen werden.</translation>
    </message>
    <message>
        <source>The merged sources could not be taken out of the list.</source>
        <translation>Die zusammengefügten Quellen konnten nicht aus der Liste genommen werden.</translation>
    </message>
</context>
<context>
    <name>MvConvertPanel</name>
    <message>
        <source>Conversion</source>
        <translation>Umwandlung</translation>
    </message>
    <message>
        <source>Converting %1 (%2 of %3)</source>
        <translation>Wandle %1 um (%2 von %3)</translation>
    </message>
    <message>
        <source>Cancelled: %1 of %2 converted.</source>
        <translation>Abgebrochen: %1 von %2 umgewandelt.</translation>
    </message>
    <message>
        <source>Finished: %1 of %2 converted, %3 failed.</source>
        <translation>Fertig: %1 von %2 umgewandelt, %3 fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Finished: %1 of %2 converted.</source>
        <translation>Fertig: %1 von %2 umgewandelt.</translation>
    </message>
    <message>
        <source>Elapsed: %1</source>
        <translation>Vergangen: %1</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Verbleibend: %1</translation>
    </message>
    <message>
        <source>C&amp;ontinue</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>Show preview</source>
        <translation>Vorschau zeigen</translation>
    </message>
    <message>
        <source>Item:</source>
        <translation>Eintrag:</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Gesamt:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Running: %1, finished: %2 of %3</source>
        <translation>Laufend: %1, beendet: %2 von %3</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Paused: %1 (%2 of %3)</source>
        <translation>Angehalten: %1 (%2 von %3)</translation>
    </message>
    <message>
        <source>S&amp;kip This Item</source>
        <translation>Dieses Element ü&amp;berspringen</translation>
    </message>
    <message>
        <source>Stop the whole run</source>
        <translation>Den ganzen Lauf abbrechen</translation>
    </message>
    <message>
        <source>S&amp;kip Item</source>
        <translation>Element ü&amp;berspringen</translation>
    </message>
    <message>
        <source>Stop converting the item shown and go on with the others</source>
        <translation>Das angezeigte Element nicht weiter umwandeln und mit den anderen fortfahren</translation>
    </message>
    <message>
        <source>Open Output &amp;Folder</source>
        <translation>Ausgabeordner ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Show the converted files in the file manager</source>
        <translation>Die umgewandelten Dateien im Dateimanager zeigen</translation>
    </message>
</context>
<context>
    <name>MvConvertRun</name>
    <message>
        <source>A conversion is running already.</source>
        <translation>Es läuft bereits eine Umwandlung.</translation>
    </message>
    <message>
        <source>There is nothing to convert: add files and check at least one of them.</source>
        <translation>Es gibt nichts umzuwandeln: Dateien hinzufügen und mindestens eine davon ankreuzen.</translation>
    </message>
    <message>
        <source>Some items cannot be converted; nothing was converted.</source>
        <translation>Einige Einträge können nicht umgewandelt werden; es wurde nichts umgewandelt.</translation>
    </message>
    <message>
        <source>A codec that a chosen profile needs is missing; nothing was converted.</source>
        <translation>Ein Codec, den ein gewähltes Profil braucht, fehlt; es wurde nichts umgewandelt.</translation>
    </message>
    <message>
        <source>The conversion was cancelled before it started.</source>
        <translation>Die Umwandlung wurde vor dem Start abgebrochen.</translation>
    </message>
    <message>
        <source>The output folder "%1" cannot be created or written to.</source>
        <translation>Der Ausgabeordner „%1“ kann nicht angelegt oder beschrieben werden.</translation>
    </message>
    <message>
        <source>The item was removed from the list before its turn.</source>
        <translation>Der Eintrag wurde aus der Liste entfernt, bevor er an der Reihe war.</translation>
    </message>
    <message>
        <source>The output file was not written.</source>
        <translation>Die Ausgabedatei wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>The conversion failed.</source>
        <translation>Die Umwandlung ist fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>MvConvertStatusModel</name>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Converting %1%</source>
        <translation>Wird umgewandelt: %1%</translation>
    </message>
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
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Not started</source>
        <translation>Nicht begonnen</translation>
    </message>
    <message>
        <source>Paused %1%</source>
        <translation>Angehalten %1%</translation>
    </message>
</context>
<context>
    <name>MvDiscActions</name>
    <message>
        <source>Blu-ray (index.bdmv *.iso)</source>
        <translation>Blu-ray (index.bdmv *.iso)</translation>
    </message>
    <message>
        <source>DVD (VIDEO_TS.IFO *.iso)</source>
        <translation>DVD (VIDEO_TS.IFO *.iso)</translation>
    </message>
    <message>
        <source>Load Blu-ray</source>
        <translation>Blu-ray laden</translation>
    </message>
    <message>
        <source>Load DVD</source>
        <translation>DVD laden</translation>
    </message>
    <message>
        <source>Show stream files</source>
        <translation>Stream-Dateien zeigen</translation>
    </message>
    <message>
        <source>Show playlists</source>
        <translation>Wiedergabelisten zeigen</translation>
    </message>
    <message>
        <source>Load DVD...</source>
        <translation>DVD laden...</translation>
    </message>
    <message>
        <source>Load Blu-ray...</source>
        <translation>Blu-ray laden...</translation>
    </message>
</context>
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
    <name>MvEmptyListHint</name>
    <message>
        <source>The list is empty.

Add videos with Add Files or Add Folder, or drop files and folders here. Then choose a profile and press Convert.</source>
        <translation>Die Liste ist leer.

Fügen Sie Videos mit „Dateien hinzufügen“ oder „Ordner hinzufügen“ hinzu, oder ziehen Sie Dateien und Ordner hierher. Wählen Sie dann ein Profil und klicken Sie auf „Umwandeln“.</translation>
    </message>
</context>
<context>
    <name>MvHeadlessAnswers</name>
    <message>
        <source>DVD parse mode: %1 [answered: as proposed]</source>
        <translation>DVD-Lesemodus: %1 [beantwortet: wie vorgeschlagen]</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Yes to all</source>
        <translation>Ja, alle</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>No to all</source>
        <translation>Nein, alle</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>no button</source>
        <translation>keine Schaltfläche</translation>
    </message>
    <message>
        <source>%1: %2 [answered: %3]</source>
        <translation>%1: %2 [beantwortet: %3]</translation>
    </message>
    <message>
        <source>%1: closed without an answer.</source>
        <translation>%1: ohne Antwort geschlossen.</translation>
    </message>
    <message>
        <source>%1 [answered: No, a renamed file is written (--on-conflict rename)]</source>
        <translation>%1 [beantwortet: Nein, eine umbenannte Datei wird geschrieben (--on-conflict rename)]</translation>
    </message>
    <message>
        <source>%1 [answered: Yes, the file is replaced (--on-conflict overwrite)]</source>
        <translation>%1 [beantwortet: Ja, die Datei wird ersetzt (--on-conflict overwrite)]</translation>
    </message>
    <message>
        <source>[y] replace, [n] write a renamed file, [a] replace all, [s] rename all, [c] cancel: </source>
        <translation>[y] ersetzen, [n] umbenannte Datei schreiben, [a] alle ersetzen, [s] alle umbenennen, [c] abbrechen: </translation>
    </message>
</context>
<context>
    <name>MvHeadlessConvert</name>
    <message>
        <source>No such file or folder.</source>
        <translation>Datei oder Ordner nicht gefunden.</translation>
    </message>
    <message numerus="yes">
        <source>Adding %n file(s) and folder(s)...</source>
        <translation>
            <numerusform>Füge %n Datei oder Ordner hinzu...</numerusform>
            <numerusform>Füge %n Dateien und Ordner hinzu...</numerusform>
        </translation>
    </message>
    <message>
        <source>Interrupted: stopping the conversion.</source>
        <translation>Unterbrochen: die Umwandlung wird beendet.</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n item(s) into %1</source>
        <translation>
            <numerusform>Wandle %n Eintrag nach %1 um</numerusform>
            <numerusform>Wandle %n Einträge nach %1 um</numerusform>
        </translation>
    </message>
    <message>
        <source>No file could be added; nothing was converted.</source>
        <translation>Keine Datei konnte hinzugefügt werden; es wurde nichts umgewandelt.</translation>
    </message>
    <message>
        <source>[%1/%2] %3 -&gt; %4</source>
        <translation>[%1/%2] %3 -&gt; %4</translation>
    </message>
    <message>
        <source>  %1: %2%</source>
        <translation>  %1: %2%</translation>
    </message>
    <message>
        <source>  %1: done</source>
        <translation>  %1: fertig</translation>
    </message>
    <message>
        <source>  %1: failed: %2</source>
        <translation>  %1: fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>  %1: cancelled</source>
        <translation>  %1: abgebrochen</translation>
    </message>
    <message>
        <source>  %1 -&gt; %2</source>
        <translation>  %1 -&gt; %2</translation>
    </message>
    <message>
        <source>  %1: %2</source>
        <translation>  %1: %2</translation>
    </message>
    <message>
        <source>Summary: %1 converted, %2 failed, %3 refused, %4 cancelled.</source>
        <translation>Zusammenfassung: %1 umgewandelt, %2 fehlgeschlagen, %3 abgelehnt, %4 abgebrochen.</translation>
    </message>
    <message>
        <source>Converted:</source>
        <translation>Umgewandelt:</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>Fehlgeschlagen:</translation>
    </message>
    <message>
        <source>Refused:</source>
        <translation>Abgelehnt:</translation>
    </message>
    <message>
        <source>Cancelled:</source>
        <translation>Abgebrochen:</translation>
    </message>
    <message>
        <source>Not a regular file or folder.</source>
        <translation>Weder eine gewöhnliche Datei noch ein Ordner.</translation>
    </message>
    <message>
        <source>The task list "%1" does not exist.</source>
        <translation>Die Aufgabenliste „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>Loading the task list %1...</source>
        <translation>Lade die Aufgabenliste %1...</translation>
    </message>
    <message>
        <source>Loading the disc %1...</source>
        <translation>Disc %1 wird geladen...</translation>
    </message>
    <message>
        <source>The disc could not be loaded.</source>
        <translation>Die Disc konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>The disc has no title or playlist %1.</source>
        <translation>Die Disc hat keinen Titel und keine Wiedergabeliste %1.</translation>
    </message>
    <message>
        <source>%1: the disc has no title or playlist %2.</source>
        <translation>%1: Die Disc hat keinen Titel und keine Wiedergabeliste %2.</translation>
    </message>
    <message>
        <source>  %1: not started</source>
        <translation>  %1: nicht begonnen</translation>
    </message>
</context>
<context>
    <name>MvMainWindow</name>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenfügen</translation>
    </message>
    <message>
        <source>The selected items cannot be merged.</source>
        <translation>Die gewählten Einträge können nicht zusammengefügt werden.</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>The output folder "%1" cannot be created.</source>
        <translation>Der Ausgabeordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>No file manager could show "%1".</source>
        <translation>Kein Dateimanager konnte „%1“ anzeigen.</translation>
    </message>
    <message>
        <source>Conversion cancelled: %1 of %2 converted.</source>
        <translation>Umwandlung abgebrochen: %1 von %2 umgewandelt.</translation>
    </message>
    <message>
        <source>Conversion finished: %1 of %2 converted, %3 failed (see the tool tips).</source>
        <translation>Umwandlung beendet: %1 von %2 umgewandelt, %3 fehlgeschlagen (siehe Tooltips).</translation>
    </message>
    <message>
        <source>Conversion finished: %1 of %2 converted into %3.</source>
        <translation>Umwandlung beendet: %1 von %2 nach %3 umgewandelt.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>A conversion is running. Do you want to stop it and close the window? The file being written is removed.</source>
        <translation>Eine Umwandlung läuft. Soll sie beendet und das Fenster geschlossen werden? Die gerade geschriebene Datei wird entfernt.</translation>
    </message>
    <message>
        <source>mvconvert</source>
        <translation>mvconvert</translation>
    </message>
    <message>
        <source>&amp;Profile:</source>
        <translation>&amp;Profil:</translation>
    </message>
    <message>
        <source>&amp;Output folder:</source>
        <translation>&amp;Ausgabeordner:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Umwandeln</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>Open Containing Folder</source>
        <translation>Enthaltenden Ordner öffnen</translation>
    </message>
    <message>
        <source>The folder "%1" does not exist any more.</source>
        <translation>Der Ordner „%1“ existiert nicht mehr.</translation>
    </message>
    <message>
        <source>Task lists (*.json)</source>
        <translation>Aufgabenlisten (*.json)</translation>
    </message>
    <message>
        <source>Save List As</source>
        <translation>Liste speichern unter</translation>
    </message>
    <message>
        <source>Open List</source>
        <translation>Liste öffnen</translation>
    </message>
    <message>
        <source>Task List</source>
        <translation>Aufgabenliste</translation>
    </message>
    <message>
        <source>Converted to %1</source>
        <translation>Konvertiert nach %1</translation>
    </message>
    <message>
        <source>No file manager is set up to show folders on this computer. The converted files are in:
%1

Open that folder yourself, or install a file manager and open it again from here.</source>
        <translation>Auf diesem Computer ist kein Dateimanager eingerichtet, der Ordner anzeigt. Die konvertierten Dateien liegen in:
%1

Öffnen Sie diesen Ordner selbst, oder installieren Sie einen Dateimanager und öffnen Sie ihn dann von hier aus.</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About mvconvert</source>
        <translation>&amp;Über mvconvert</translation>
    </message>
    <message>
        <source>The program's version and the libraries it uses</source>
        <translation>Version des Programms und die verwendeten Bibliotheken</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Remove all %1 items from the list? Edit &gt; Undo Remove (Ctrl+Z) puts them back.</source>
        <translation>Alle %1 Elemente aus der Liste entfernen? Bearbeiten &gt; Entfernen rückgängig (Strg+Z) holt sie zurück.</translation>
    </message>
    <message>
        <source>Undo Remove</source>
        <translation>Entfernen rückgängig</translation>
    </message>
    <message>
        <source>&quot;%1&quot; exists already. Do you want to replace it?</source>
        <translation>„%1“ gibt es schon. Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Conversion cancelled</source>
        <translation>Umwandlung abgebrochen</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Umwandlung beendet</translation>
    </message>
</context>
<context>
    <name>MvMediaInfoJson</name>
    <message>
        <source>"%1" does not exist.</source>
        <translation>„%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>"%1" is not a file.</source>
        <translation>„%1“ ist keine Datei.</translation>
    </message>
    <message>
        <source>"%1" cannot be read as a video or audio file.</source>
        <translation>„%1“ kann nicht als Video- oder Audiodatei gelesen werden.</translation>
    </message>
</context>
<context>
    <name>MvParallelJobsMenu</name>
    <message>
        <source>Items at &amp;Once</source>
        <translation>Gleichzeitig &amp;umwandeln</translation>
    </message>
    <message>
        <source>How many items are converted side by side</source>
        <translation>Wie viele Elemente gleichzeitig umgewandelt werden</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1 on this computer)</source>
        <translation>&amp;Automatisch (%1 auf diesem Rechner)</translation>
    </message>
    <message numerus="yes">
        <source>%n at once</source>
        <translation>
            <numerusform>%n gleichzeitig</numerusform>
            <numerusform>%n gleichzeitig</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MvPlayerPane</name>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Wiedergabe</translation>
    </message>
    <message>
        <source>Play or pause the current item in the preview</source>
        <translation>Das aktuelle Element in der Vorschau abspielen oder anhalten</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>&amp;Vollbild</translation>
    </message>
    <message>
        <source>Show the playing preview over the whole screen</source>
        <translation>Die laufende Vorschau über den ganzen Bildschirm zeigen</translation>
    </message>
</context>
<context>
    <name>MvProfileLookup</name>
    <message>
        <source>There is no profile "%1"; --list-profiles shows the catalogue.</source>
        <translation>Es gibt kein Profil „%1“; --list-profiles zeigt den Katalog.</translation>
    </message>
    <message>
        <source>The profile catalogue is not available.</source>
        <translation>Der Profilkatalog ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>The profile catalogue has no default profile.</source>
        <translation>Der Profilkatalog hat kein Standardprofil.</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Endung</translation>
    </message>
</context>
<context>
    <name>MvQuickEditDialog</name>
    <message>
        <source>Quick Edit</source>
        <translation>Schnell bearbeiten</translation>
    </message>
</context>
<context>
    <name>MvTaskActions</name>
    <message>
        <source>Add &amp;Files...</source>
        <translation>&amp;Dateien hinzufügen...</translation>
    </message>
    <message>
        <source>Add video and audio files to the list</source>
        <translation>Video- und Audiodateien zur Liste hinzufügen</translation>
    </message>
    <message>
        <source>Add F&amp;older...</source>
        <translation>&amp;Ordner hinzufügen...</translation>
    </message>
    <message>
        <source>Add every file of a folder and its subfolders</source>
        <translation>Alle Dateien eines Ordners und seiner Unterordner hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Remove the selected items from the list</source>
        <translation>Die gewählten Einträge aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Remove &amp;All</source>
        <translation>&amp;Alle entfernen</translation>
    </message>
    <message>
        <source>Remove every item from the list</source>
        <translation>Alle Einträge aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move the current item up</source>
        <translation>Den aktuellen Eintrag nach oben verschieben</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Move the current item down</source>
        <translation>Den aktuellen Eintrag nach unten verschieben</translation>
    </message>
    <message>
        <source>Move to &amp;Top</source>
        <translation>An den An&amp;fang</translation>
    </message>
    <message>
        <source>Move the current item to the top</source>
        <translation>Den aktuellen Eintrag an den Anfang verschieben</translation>
    </message>
    <message>
        <source>Move to &amp;Bottom</source>
        <translation>Ans En&amp;de</translation>
    </message>
    <message>
        <source>Move the current item to the bottom</source>
        <translation>Den aktuellen Eintrag an das Ende verschieben</translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation>&amp;Zusammenfügen</translation>
    </message>
    <message>
        <source>Join the selected items into one output file</source>
        <translation>Die gewählten Einträge zu einer Ausgabedatei zusammenfügen</translation>
    </message>
    <message>
        <source>Add Out&amp;put</source>
        <translation>Ausgabe &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Give the current item one more output</source>
        <translation>Dem aktuellen Eintrag eine weitere Ausgabe geben</translation>
    </message>
    <message>
        <source>Apply Profile to A&amp;ll</source>
        <translation>Profil auf a&amp;lle anwenden</translation>
    </message>
    <message>
        <source>Give every item the profile chosen in the profile box</source>
        <translation>Allen Einträgen das im Profilfeld gewählte Profil geben</translation>
    </message>
    <message>
        <source>&amp;Check All</source>
        <translation>Alle an&amp;kreuzen</translation>
    </message>
    <message>
        <source>Check every item for conversion</source>
        <translation>Alle Einträge zur Umwandlung ankreuzen</translation>
    </message>
    <message>
        <source>Check &amp;None</source>
        <translation>&amp;Keine ankreuzen</translation>
    </message>
    <message>
        <source>Uncheck every item</source>
        <translation>Bei allen Einträgen das Kreuz entfernen</translation>
    </message>
    <message>
        <source>Open Output F&amp;older</source>
        <translation>Ausgabeordner ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Show the output folder in the file manager</source>
        <translation>Den Ausgabeordner im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Umwandeln</translation>
    </message>
    <message>
        <source>Convert the checked items into the output folder</source>
        <translation>Die ausgewählten Einträge in den Ausgabeordner umwandeln</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>Show the list with large thumbnails</source>
        <translation>Die Liste mit großen Vorschaubildern zeigen</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Tabelle</translation>
    </message>
    <message>
        <source>Show the list as a table</source>
        <translation>Die Liste als Tabelle zeigen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Close the window</source>
        <translation>Das Fenster schließen</translation>
    </message>
    <message>
        <source>Pr&amp;operties...</source>
        <translation>E&amp;igenschaften...</translation>
    </message>
    <message>
        <source>Show the video and audio properties of the current item</source>
        <translation>Die Video- und Audioeigenschaften des aktuellen Eintrags anzeigen</translation>
    </message>
    <message>
        <source>Open Containing &amp;Folder</source>
        <translation>Enthaltenden &amp;Ordner öffnen</translation>
    </message>
    <message>
        <source>Show the folder of the current item's source in the file manager</source>
        <translation>Den Ordner der Quelle des aktuellen Eintrags im Dateimanager anzeigen</translation>
    </message>
    <message>
        <source>&amp;Save List As...</source>
        <translation>Liste &amp;speichern unter...</translation>
    </message>
    <message>
        <source>Write the task list with its settings to a file of your choice</source>
        <translation>Die Aufgabenliste mit ihren Einstellungen in eine Datei Ihrer Wahl schreiben</translation>
    </message>
    <message>
        <source>Open &amp;List...</source>
        <translation>&amp;Liste öffnen...</translation>
    </message>
    <message>
        <source>Add the items of a saved task list after those in the list</source>
        <translation>Die Einträge einer gespeicherten Aufgabenliste nach denen der Liste hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Undo Remove</source>
        <translation>Entfernen &amp;rückgängig</translation>
    </message>
    <message>
        <source>Put the items removed last back into the list, with their settings</source>
        <translation>Die zuletzt entfernten Elemente mit ihren Einstellungen zurück in die Liste holen</translation>
    </message>
</context>
<context>
    <name>MvTaskListStore</name>
    <message>
        <source>The folder "%1" cannot be created.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>"%1" cannot be written: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>"%1" cannot be read: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The saved task list could not be read (%1); the list starts empty.</source>
        <translation>Die gespeicherte Aufgabenliste konnte nicht gelesen werden (%1); die Liste beginnt leer.</translation>
    </message>
    <message>
        <source>The saved task list could not be read (%1). It was kept as "%2"; the list starts empty.</source>
        <translation>Die gespeicherte Aufgabenliste konnte nicht gelesen werden (%1). Sie wurde als „%2“ aufbewahrt; die Liste beginnt leer.</translation>
    </message>
    <message>
        <source>A task list is being loaded already.</source>
        <translation>Es wird bereits eine Aufgabenliste geladen.</translation>
    </message>
    <message>
        <source>"%1" does not exist.</source>
        <translation>„%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>These items of the task list were not restored:
%1</source>
        <translation>Diese Einträge der Aufgabenliste wurden nicht wiederhergestellt:
%1</translation>
    </message>
    <message numerus="yes">
        <source>Loading was stopped before %n item(s) of the task list were loaded; they stay in the saved list and are restored at the next start.</source>
        <translation>
            <numerusform>Das Laden wurde angehalten, bevor %n Eintrag der Aufgabenliste geladen war; er bleibt in der gespeicherten Liste und wird beim nächsten Start wiederhergestellt.</numerusform>
            <numerusform>Das Laden wurde angehalten, bevor %n Einträge der Aufgabenliste geladen waren; sie bleiben in der gespeicherten Liste und werden beim nächsten Start wiederhergestellt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Loading was stopped before %n item(s) of the list were loaded; they were not added.</source>
        <translation>
            <numerusform>Das Laden wurde angehalten, bevor %n Eintrag der Liste geladen war; er wurde nicht hinzugefügt.</numerusform>
            <numerusform>Das Laden wurde angehalten, bevor %n Einträge der Liste geladen waren; sie wurden nicht hinzugefügt.</numerusform>
        </translation>
    </message>
    <message>
        <source>The saved task list is still being restored.</source>
        <translation>Die gespeicherte Aufgabenliste wird noch wiederhergestellt.</translation>
    </message>
</context>
<context>
    <name>MvTrackMenus</name>
    <message>
        <source>Burn In Subtitle %1</source>
        <translation>Untertitel %1 einbrennen</translation>
    </message>
    <message>
        <source>Subtitle %1 Only</source>
        <translation>Nur Untertitel %1</translation>
    </message>
    <message>
        <source>No Subtitles</source>
        <translation>Keine Untertitel</translation>
    </message>
    <message>
        <source>All Subtitles</source>
        <translation>Alle Untertitel</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Track %1 Only (%2, %3)</source>
        <translation>Nur Spur %1 (%2, %3)</translation>
    </message>
    <message>
        <source>All Sound Tracks</source>
        <translation>Alle Tonspuren</translation>
    </message>
    <message>
        <source>Sound Tracks</source>
        <translation>Tonspuren</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Spuren</translation>
    </message>
</context>
<context>
    <name>MvTrimAction</name>
    <message>
        <source>Trim…</source>
        <translation>Schneiden…</translation>
    </message>
    <message>
        <source>Cut the current row into segments</source>
        <translation>Den aktuellen Eintrag in Abschnitte schneiden</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>The segments of "%1" could not be made.</source>
        <translation>Die Abschnitte von „%1“ konnten nicht erstellt werden.</translation>
    </message>
    <message>
        <source>The trimmed row could not be put into the list.</source>
        <translation>Der geschnittene Eintrag konnte nicht in die Liste übernommen werden.</translation>
    </message>
</context>
<context>
    <name>MvRemovalUndo</name>
    <message>
        <source>These removed items could not be put back:
%1</source>
        <translation>Diese entfernten Elemente konnten nicht zurückgeholt werden:
%1</translation>
    </message>
</context>
<context>
    <name>MvRunNotifier</name>
    <message>
        <source>Open Output Folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>mvconvert</source>
        <translation>mvconvert</translation>
    </message>
</context>
</TS>
