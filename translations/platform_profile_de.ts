<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MvProfileModel</name>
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
