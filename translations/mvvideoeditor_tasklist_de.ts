<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MvTaskEdits</name>
    <message>
        <source>&quot;%1&quot; cannot take subtitle stream %2.</source>
        <translation>„%1“ kann den Untertitelstrom %2 nicht übernehmen.</translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; has %n subtitle stream(s); there is no stream %2.</source>
        <translation>
            <numerusform>„%1“ hat %n Untertitelstrom; es gibt keinen Strom %2.</numerusform>
            <numerusform>„%1“ hat %n Untertitelströme; es gibt keinen Strom %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no subtitles.</source>
        <translation>„%1“ hat keine Untertitel.</translation>
    </message>
    <message>
        <source>The item has no source of its own to edit.</source>
        <translation>Der Eintrag hat keine eigene Quelle zum Bearbeiten.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not take this change.</source>
        <translation>„%1“ nimmt diese Änderung nicht an.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no picture to crop.</source>
        <translation>„%1“ hat kein Bild zum Zuschneiden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no picture to zoom.</source>
        <translation>„%1“ hat kein Bild zum Einpassen.</translation>
    </message>
    <message>
        <source>%1 is not a zoom mode.</source>
        <translation>%1 ist keine Einpassart.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no picture to deinterlace.</source>
        <translation>„%1“ hat kein Bild zum Deinterlacen.</translation>
    </message>
    <message>
        <source>The volume %1 % lies outside 0 to 1000 %.</source>
        <translation>Die Lautstärke %1 % liegt außerhalb von 0 bis 1000 %.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no sound to change.</source>
        <translation>„%1“ hat keinen Ton zum Ändern.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no audio track.</source>
        <translation>„%1“ hat keine Tonspur.</translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; has %n audio track(s); there is no track %2.</source>
        <translation>
            <numerusform>„%1“ hat %n Tonspur; es gibt keine Spur %2.</numerusform>
            <numerusform>„%1“ hat %n Tonspuren; es gibt keine Spur %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot take audio track %2.</source>
        <translation>„%1“ kann Tonspur %2 nicht nehmen.</translation>
    </message>
    <message>
        <source>The list shows no output names.</source>
        <translation>Die Liste zeigt keine Ausgabenamen.</translation>
    </message>
    <message>
        <source>The item has no output to name.</source>
        <translation>Der Eintrag hat keine Ausgabe zum Benennen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used as an output name.</source>
        <translation>„%1“ kann nicht als Ausgabename verwendet werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be trimmed.</source>
        <translation>„%1“ kann nicht geschnitten werden.</translation>
    </message>
    <message>
        <source>There is no segment to trim.</source>
        <translation>Es gibt keinen Abschnitt zum Schneiden.</translation>
    </message>
    <message>
        <source>The segment %1-%2 does not end after it starts.</source>
        <translation>Der Abschnitt %1-%2 endet nicht nach seinem Anfang.</translation>
    </message>
    <message>
        <source>The segment %1-%2 starts after the end of &quot;%3&quot; (%4 s).</source>
        <translation>Der Abschnitt %1-%2 beginnt nach dem Ende von „%3“ (%4 s).</translation>
    </message>
    <message>
        <source>These items cannot be merged: a merge needs two or more sources that can be joined.</source>
        <translation>Diese Einträge können nicht zusammengefügt werden: dazu braucht es zwei oder mehr verbindbare Quellen.</translation>
    </message>
    <message>
        <source>The crop %1 is smaller than 16×16 pixels.</source>
        <translation>Der Zuschnitt %1 ist kleiner als 16×16 Pixel.</translation>
    </message>
    <message>
        <source>The crop %1 does not lie inside the %2×%3 picture of &quot;%4&quot;.</source>
        <translation>Der Zuschnitt %1 liegt nicht im %2×%3-Bild von „%4“.</translation>
    </message>
</context>
<context>
    <name>MvTaskListCodec</name>
    <message>
        <source>The file is gone.</source>
        <translation>Die Datei ist nicht mehr da.</translation>
    </message>
    <message>
        <source>The file has changed since the list was saved.</source>
        <translation>Die Datei hat sich geändert, seit die Liste gespeichert wurde.</translation>
    </message>
    <message>
        <source>The task list is damaged: %1 (at byte %2).</source>
        <translation>Die Aufgabenliste ist beschädigt: %1 (bei Byte %2).</translation>
    </message>
    <message>
        <source>The file is not a task list.</source>
        <translation>Die Datei ist keine Aufgabenliste.</translation>
    </message>
    <message>
        <source>The task list has version %1; this program reads version %2.</source>
        <translation>Die Aufgabenliste hat Version %1; dieses Programm liest Version %2.</translation>
    </message>
    <message>
        <source>The watermark picture &quot;%1&quot; is gone.</source>
        <translation>Das Wasserzeichenbild „%1“ ist nicht mehr da.</translation>
    </message>
    <message>
        <source>The value %1 of &quot;%2&quot; lies outside %3 to %4.</source>
        <translation>Der Wert %1 von „%2“ liegt außerhalb von %3 bis %4.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not hold %2 numbers.</source>
        <translation>„%1“ enthält keine %2 Zahlen.</translation>
    </message>
    <message>
        <source>The trim length %1 is not a positive time.</source>
        <translation>Die Schnittlänge %1 ist keine positive Zeit.</translation>
    </message>
    <message>
        <source>The watermark&apos;s place %1 is not four fractions of the picture.</source>
        <translation>Die Lage %1 des Wasserzeichens sind keine vier Anteile am Bild.</translation>
    </message>
    <message>
        <source>%1,%2,%3 is no 3D setting.</source>
        <translation>%1,%2,%3 ist keine 3D-Einstellung.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no sound track %2.</source>
        <translation>„%1“ hat keine Tonspur %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no subtitle track %2.</source>
        <translation>„%1“ hat keine Untertitelspur %2.</translation>
    </message>
    <message>
        <source>%1 is not a check state.</source>
        <translation>%1 ist kein Auswahlzustand.</translation>
    </message>
</context>
<context>
    <name>MvTaskListRestore</name>
    <message>
        <source>This kind of item is not kept in a saved list.</source>
        <translation>Diese Art Eintrag wird in einer gespeicherten Liste nicht aufbewahrt.</translation>
    </message>
    <message>
        <source>It could not be loaded.</source>
        <translation>Sie konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>The item could not be rebuilt.</source>
        <translation>Der Eintrag konnte nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>The sheet gives other tracks than when the list was saved.</source>
        <translation>Das Cue-Sheet nennt andere Titel als beim Speichern der Liste.</translation>
    </message>
</context>
</TS>
