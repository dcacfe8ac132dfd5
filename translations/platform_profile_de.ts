<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MvProfileBox</name>
    <message>
        <source>Customize…</source>
        <translation>Anpassen …</translation>
    </message>
</context>
<context>
    <name>MvProfileChoices</name>
    <message>
        <source>The profile writes neither picture nor sound.</source>
        <translation>Das Profil schreibt weder Bild noch Ton.</translation>
    </message>
    <message>
        <source>Please enter a target size.</source>
        <translation>Bitte eine Zielgröße eingeben.</translation>
    </message>
    <message>
        <source>WebM holds VP9 or AV1 video with Opus or Vorbis sound only.</source>
        <translation>WebM nimmt nur VP9- oder AV1-Video mit Opus- oder Vorbis-Ton auf.</translation>
    </message>
    <message>
        <source>WAV audio</source>
        <translation>WAV-Audio</translation>
    </message>
    <message>
        <source>Ogg audio</source>
        <translation>Ogg-Audio</translation>
    </message>
    <message>
        <source>FLAC audio</source>
        <translation>FLAC-Audio</translation>
    </message>
    <message>
        <source>Opus audio</source>
        <translation>Opus-Audio</translation>
    </message>
    <message>
        <source>M4A audio</source>
        <translation>M4A-Audio</translation>
    </message>
    <message>
        <source>MP3 audio</source>
        <translation>MP3-Audio</translation>
    </message>
    <message>
        <source>MPEG transport stream (TS)</source>
        <translation>MPEG-Transportstrom (TS)</translation>
    </message>
    <message>
        <source>AVI</source>
        <translation>AVI</translation>
    </message>
    <message>
        <source>QuickTime (MOV)</source>
        <translation>QuickTime (MOV)</translation>
    </message>
    <message>
        <source>WebM</source>
        <translation>WebM</translation>
    </message>
    <message>
        <source>Matroska (MKV)</source>
        <translation>Matroska (MKV)</translation>
    </message>
    <message>
        <source>MP4</source>
        <translation>MP4</translation>
    </message>
    <message>
        <source>FFV1 (lossless)</source>
        <translation>FFV1 (verlustfrei)</translation>
    </message>
    <message>
        <source>MPEG-4 Part 2</source>
        <translation>MPEG-4 Teil 2</translation>
    </message>
    <message>
        <source>AV1</source>
        <translation>AV1</translation>
    </message>
    <message>
        <source>VP9</source>
        <translation>VP9</translation>
    </message>
    <message>
        <source>H.265 (HEVC)</source>
        <translation>H.265 (HEVC)</translation>
    </message>
    <message>
        <source>H.264</source>
        <translation>H.264</translation>
    </message>
</context>
<context>
    <name>MvProfileDialog</name>
    <message>
        <source>Delete the user profile &quot;%1&quot;? Items that use it get the default profile.</source>
        <translation>Das Benutzerprofil „%1“ löschen? Einträge, die es verwenden, erhalten das Standardprofil.</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already; please choose another name.</source>
        <translation>Ein Profil namens „%1“ gibt es schon; bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>A user profile named &quot;%1&quot; exists already; please choose another name.</source>
        <translation>Ein Benutzerprofil namens „%1“ gibt es schon; bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>Encoder default</source>
        <translation>Vorgabe des Encoders</translation>
    </message>
    <message>
        <source>File size:</source>
        <translation>Dateigröße:</translation>
    </message>
    <message>
        <source>Quality value:</source>
        <translation>Qualitätswert:</translation>
    </message>
    <message>
        <source>The bit rate follows from each item&apos;s length.</source>
        <translation>Die Bitrate ergibt sich aus der Länge jedes Eintrags.</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source> kbit/s</source>
        <translation> kbit/s</translation>
    </message>
    <message>
        <source>Lower numbers give better pictures and larger files.</source>
        <translation>Kleinere Zahlen ergeben bessere Bilder und größere Dateien.</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>%1 (custom)</source>
        <translation>%1 (angepasst)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save as User Profile</source>
        <translation>Als Benutzerprofil speichern</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>No subtitles</source>
        <translation>Keine Untertitel</translation>
    </message>
    <message>
        <source>First sound track only</source>
        <translation>Nur die erste Tonspur</translation>
    </message>
    <message>
        <source>Tracks of the source</source>
        <translation>Spuren der Quelle</translation>
    </message>
    <message>
        <source>48000 Hz</source>
        <translation>48000 Hz</translation>
    </message>
    <message>
        <source>44100 Hz</source>
        <translation>44100 Hz</translation>
    </message>
    <message>
        <source>Sample rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>5.1</source>
        <translation>5.1</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>Bit rate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Width, height from the proportions</source>
        <translation>Breite, Höhe aus dem Seitenverhältnis</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>As the source</source>
        <translation>Wie die Quelle</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Zieldateigröße</translation>
    </message>
    <message>
        <source>Average bit rate</source>
        <translation>Mittlere Bitrate</translation>
    </message>
    <message>
        <source>Constant quality</source>
        <translation>Gleichbleibende Qualität</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualität:</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encoder:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Container:</source>
        <translation>Container:</translation>
    </message>
    <message>
        <source>Name of the user profile</source>
        <translation>Name des Benutzerprofils</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Starting from &quot;%1&quot;.</source>
        <translation>Ausgehend von „%1“.</translation>
    </message>
    <message>
        <source>Customize Profile</source>
        <translation>Profil anpassen</translation>
    </message>
    <message>
        <source>PCM (uncompressed)</source>
        <translation>PCM (unkomprimiert)</translation>
    </message>
    <message>
        <source>ALAC (lossless)</source>
        <translation>ALAC (verlustfrei)</translation>
    </message>
    <message>
        <source>FLAC (lossless)</source>
        <translation>FLAC (verlustfrei)</translation>
    </message>
    <message>
        <source>Vorbis</source>
        <translation>Vorbis</translation>
    </message>
    <message>
        <source>AC-3 (Dolby Digital)</source>
        <translation>AC-3 (Dolby Digital)</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>Opus</source>
        <translation>Opus</translation>
    </message>
    <message>
        <source>AAC</source>
        <translation>AAC</translation>
    </message>
</context>
<context>
    <name>MvProfileJson</name>
    <message>
        <source>the sample rate is out of range</source>
        <translation>die Abtastrate liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>the channel count is out of range</source>
        <translation>die Kanalzahl liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>a bit rate is out of range</source>
        <translation>eine Bitrate liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>the frame rate is out of range</source>
        <translation>die Bildrate liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>the picture size is out of range</source>
        <translation>die Bildgröße liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>an encoder name is not usable</source>
        <translation>ein Encodername ist nicht verwendbar</translation>
    </message>
    <message>
        <source>the container name is not usable</source>
        <translation>der Containername ist nicht verwendbar</translation>
    </message>
</context>
<context>
    <name>MvProfileModel</name>
    <message>
        <source>The user profile &quot;%1&quot; is left out: %2.</source>
        <translation>Das Benutzerprofil „%1“ wird weggelassen: %2.</translation>
    </message>
    <message>
        <source>Only user profiles can be renamed.</source>
        <translation>Nur Benutzerprofile können umbenannt werden.</translation>
    </message>
    <message>
        <source>User Profiles</source>
        <translation>Eigene Profile</translation>
    </message>
    <message>
        <source>Cannot read the profile catalogue %1: %2</source>
        <translation>Der Profilkatalog %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The profile catalogue %1 is damaged: %2</source>
        <translation>Der Profilkatalog %1 ist beschädigt: %2</translation>
    </message>
    <message>
        <source>Cannot read the user profiles %1: %2</source>
        <translation>Die eigenen Profile %1 können nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The user profiles %1 are damaged: %2</source>
        <translation>Die eigenen Profile %1 sind beschädigt: %2</translation>
    </message>
    <message>
        <source>Cannot save the user profiles: the folder %1 cannot be created.</source>
        <translation>Die eigenen Profile können nicht gespeichert werden: Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot keep the damaged user profiles as %1.</source>
        <translation>Die beschädigten eigenen Profile können nicht als %1 aufbewahrt werden.</translation>
    </message>
    <message>
        <source>Cannot save the user profiles to %1: %2</source>
        <translation>Die eigenen Profile können nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Please enter a name for the profile.</source>
        <translation>Bitte geben Sie einen Namen für das Profil ein.</translation>
    </message>
    <message>
        <source>There is no room for another user profile.</source>
        <translation>Es ist kein Platz für ein weiteres eigenes Profil.</translation>
    </message>
    <message>
        <source>Only user profiles can be deleted.</source>
        <translation>Nur eigene Profile können gelöscht werden.</translation>
    </message>
    <message>
        <source>The user profile &quot;%1&quot; is left out: its extension &quot;%2&quot; is not a plain file extension such as &quot;.mp4&quot;.</source>
        <translation>Das Benutzerprofil „%1“ wird ausgelassen: seine Endung „%2“ ist keine einfache Dateiendung wie „.mp4“.</translation>
    </message>
</context>
<context>
    <name>MvFileInputFilter</name>
    <message>
        <source>All Supported Files (%1)</source>
        <translation>Alle unterstützten Dateien (%1)</translation>
    </message>
    <message>
        <source>Video Files (%1)</source>
        <translation>Videodateien (%1)</translation>
    </message>
    <message>
        <source>Audio Files (%1)</source>
        <translation>Audiodateien (%1)</translation>
    </message>
    <message>
        <source>CUE Sheets (%1)</source>
        <translation>CUE-Dateien (%1)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
</TS>
