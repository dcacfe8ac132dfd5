<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BdTableCheck</name>
    <message>
        <source>The Blu-ray playlist %1 is damaged: a part of it ends before it starts.</source>
        <translation>Die Blu-ray-Wiedergabeliste %1 ist beschädigt: Ein Teil davon endet, bevor er beginnt.</translation>
    </message>
    <message>
        <source>The Blu-ray playlist %1 is damaged: a part of it ends before it starts.</source>
        <translation>Die Blu-ray-Wiedergabeliste %1 ist beschädigt: Ein Teil davon endet, bevor er beginnt.</translation>
    </message>
    <message>
        <source>The Blu-ray file %1 is cut short or is none of its kind.</source>
        <translation>Die Blu-ray-Datei %1 ist abgeschnitten oder keine Datei ihrer Art.</translation>
    </message>
    <message>
        <source>The Blu-ray file %1 is damaged: its part %2 does not fit in the file.</source>
        <translation>Die Blu-ray-Datei %1 ist beschädigt: Ihr Teil %2 passt nicht in die Datei.</translation>
    </message>
    <message>
        <source>The Blu-ray file %1 is damaged: its part %2 counts more entries than it holds.</source>
        <translation>Die Blu-ray-Datei %1 ist beschädigt: Ihr Teil %2 zählt mehr Einträge, als er enthält.</translation>
    </message>
    <message>
        <source>The Blu-ray playlist %1 plays nothing.</source>
        <translation>Die Blu-ray-Wiedergabeliste %1 gibt nichts wieder.</translation>
    </message>
    <message>
        <source>The Blu-ray file %1 has no entry-point map to seek in.</source>
        <translation>Die Blu-ray-Datei %1 hat keine Einstiegspunkttabelle zum Springen.</translation>
    </message>
    <message>
        <source>The Blu-ray file %1 is missing or cannot be read.</source>
        <translation>Die Blu-ray-Datei %1 fehlt oder kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>BluRayDisc</name>
    <message>
        <source>The Blu-ray &quot;%1&quot; does not exist.</source>
        <translation>Die Blu-ray „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>The Blu-ray image &quot;%1&quot; is empty or cut short.</source>
        <translation>Das Blu-ray-Abbild „%1“ ist leer oder abgeschnitten.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; holds no BDMV folder.</source>
        <translation>Der Ordner „%1“ enthält keinen BDMV-Ordner.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened as a Blu-ray.</source>
        <translation>„%1“ kann nicht als Blu-ray geöffnet werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no readable Blu-ray structure (index.bdmv).</source>
        <translation>„%1“ enthält keine lesbare Blu-ray-Struktur (index.bdmv).</translation>
    </message>
    <message>
        <source>The Blu-ray playlist %1 cannot be read.</source>
        <translation>Die Blu-ray-Wiedergabeliste %1 kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>BluRayFileSource</name>
    <message>
        <source>The Blu-ray is copy-protected (encrypted); this machine has no means to decrypt it.</source>
        <translation>Die Blu-ray ist kopiergeschützt (verschlüsselt); auf diesem Rechner gibt es nichts, um sie zu entschlüsseln.</translation>
    </message>
    <message>
        <source>The Blu-ray has no stream file %1.</source>
        <translation>Die Blu-ray hat keine Stream-Datei %1.</translation>
    </message>
</context>
<context>
    <name>BluRayPlaylistSource</name>
    <message>
        <source>The Blu-ray is copy-protected (encrypted); this machine has no means to decrypt it.</source>
        <translation>Die Blu-ray ist kopiergeschützt (verschlüsselt); auf diesem Rechner gibt es nichts, um sie zu entschlüsseln.</translation>
    </message>
    <message>
        <source>The Blu-ray has no readable playlist %1.</source>
        <translation>Die Blu-ray hat keine lesbare Wiedergabeliste %1.</translation>
    </message>
    <message>
        <source>Playlist %1 of the Blu-ray is empty.</source>
        <translation>Die Wiedergabeliste %1 der Blu-ray ist leer.</translation>
    </message>
</context>
<context>
    <name>DvdDisc</name>
    <message>
        <source>The video files of title %1 are cut short: the title needs %2 sectors, they hold %3.</source>
        <translation>Die Videodateien von Titel %1 sind abgeschnitten: Der Titel braucht %2 Sektoren, sie enthalten %3.</translation>
    </message>
    <message>
        <source>The DVD &quot;%1&quot; does not exist.</source>
        <translation>Die DVD „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>The DVD image &quot;%1&quot; is empty or cut short.</source>
        <translation>Das DVD-Abbild „%1“ ist leer oder abgeschnitten.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; holds no VIDEO_TS folder.</source>
        <translation>Der Ordner „%1“ enthält keinen VIDEO_TS-Ordner.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened as a DVD.</source>
        <translation>„%1“ kann nicht als DVD geöffnet werden.</translation>
    </message>
    <message>
        <source>The DVD&apos;s table of titles (VIDEO_TS.IFO) cannot be read.</source>
        <translation>Das Titelverzeichnis der DVD (VIDEO_TS.IFO) kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The DVD has no title %1.</source>
        <translation>Die DVD hat keinen Titel %1.</translation>
    </message>
    <message>
        <source>The information file of title set %1 cannot be read.</source>
        <translation>Die Informationsdatei des Titelsatzes %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Title %1 is missing from its title set.</source>
        <translation>Titel %1 fehlt in seinem Titelsatz.</translation>
    </message>
    <message>
        <source>Title %1 has no chapter %2.</source>
        <translation>Titel %1 hat kein Kapitel %2.</translation>
    </message>
    <message>
        <source>Chapter %1 of title %2 is damaged.</source>
        <translation>Kapitel %1 von Titel %2 ist beschädigt.</translation>
    </message>
    <message>
        <source>Title %1 has nothing to play.</source>
        <translation>Titel %1 enthält nichts zum Abspielen.</translation>
    </message>
</context>
<context>
    <name>IfoCheck</name>
    <message>
        <source>The DVD&apos;s information file %1 is cut short or is none.</source>
        <translation>Die Informationsdatei %1 der DVD ist abgeschnitten oder keine.</translation>
    </message>
    <message>
        <source>The DVD&apos;s information file %1 lacks its table %2.</source>
        <translation>Der Informationsdatei %1 der DVD fehlt ihre Tabelle %2.</translation>
    </message>
    <message>
        <source>The DVD&apos;s information file %1 is damaged: its table %2 does not fit in the file.</source>
        <translation>Die Informationsdatei %1 der DVD ist beschädigt: Ihre Tabelle %2 passt nicht in die Datei.</translation>
    </message>
    <message>
        <source>The DVD&apos;s information file %1 is damaged: its table %2 counts more entries than it holds.</source>
        <translation>Die Informationsdatei %1 der DVD ist beschädigt: Ihre Tabelle %2 zählt mehr Einträge, als sie enthält.</translation>
    </message>
    <message>
        <source>The DVD&apos;s information file %1 cannot be read.</source>
        <translation>Die Informationsdatei %1 der DVD kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>DvdSectorReader</name>
    <message>
        <source>Title %1 of the DVD cannot be read any more from sector %2 on (at about %3).</source>
        <translation>Titel %1 der DVD kann ab Sektor %2 (bei etwa %3) nicht mehr gelesen werden.</translation>
    </message>
    <message>
        <source>Sectors %1 to %2 of title %3 of the DVD cannot be read (at about %4); they are skipped (%5 sectors so far).</source>
        <translation>Die Sektoren %1 bis %2 von Titel %3 der DVD können nicht gelesen werden (bei etwa %4); sie werden übersprungen (bisher %5 Sektoren).</translation>
    </message>
    <message>
        <source>%1 unreadable sectors (%2 KB) of title %3 of the DVD were skipped; the rest was read.</source>
        <translation>%1 unlesbare Sektoren (%2 KB) von Titel %3 der DVD wurden übersprungen; der Rest wurde gelesen.</translation>
    </message>
</context>
<context>
    <name>DvdTitleSource</name>
    <message>
        <source>Title %1 of the DVD is copy-protected (encrypted); this machine has no means to decrypt it.</source>
        <translation>Titel %1 der DVD ist kopiergeschützt (verschlüsselt); auf diesem Rechner gibt es nichts, um ihn zu entschlüsseln.</translation>
    </message>
    <message>
        <source>The video files of title %1 cannot be opened.</source>
        <translation>Die Videodateien von Titel %1 können nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>InputOpener</name>
    <message>
        <source>Insufficient memory.</source>
        <translation>Nicht genügend Speicher.</translation>
    </message>
    <message>
        <source>Timed out while opening the file.</source>
        <translation>Zeitüberschreitung beim Öffnen der Datei.</translation>
    </message>
    <message>
        <source>Cannot open the file: %1</source>
        <translation>Die Datei kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Timed out while reading the streams.</source>
        <translation>Zeitüberschreitung beim Lesen der Datenströme.</translation>
    </message>
    <message>
        <source>Cannot read the streams: %1</source>
        <translation>Die Datenströme können nicht gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>QFFBDInfoWrapper</name>
    <message>
        <source>The stream file %1 cannot be read.</source>
        <translation>Die Stream-Datei %1 kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>QFFDVDInfoWrapper</name>
    <message>
        <source>The video files of title %1 cannot be read.</source>
        <translation>Die Videodateien von Titel %1 können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>The DVD has no titles.</source>
        <translation>Die DVD hat keine Titel.</translation>
    </message>
</context>
<context>
    <name>InputOpener</name>
    <message>
        <source>Invalid Blu-ray playlist path.</source>
        <translation>Ungültiger Pfad einer Blu-ray-Wiedergabeliste.</translation>
    </message>
    <message>
        <source>Invalid DVD title path.</source>
        <translation>Ungültiger Pfad eines DVD-Titels.</translation>
    </message>
    <message>
        <source>Invalid Blu-ray stream file path.</source>
        <translation>Ungültiger Pfad einer Blu-ray-Stream-Datei.</translation>
    </message>
    <message>
        <source>This source is not a file.</source>
        <translation>Diese Quelle ist keine Datei.</translation>
    </message>
    <message>
        <source>Empty file path.</source>
        <translation>Leerer Dateipfad.</translation>
    </message>
    <message>
        <source>File doesn&apos;t exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
</context>
<context>
    <name>DiscChild</name>
    <message>
        <source>The disc&apos;s tables are damaged and cannot be read.</source>
        <translation>Die Tabellen der Disc sind beschädigt und können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
</context>
</TS>
