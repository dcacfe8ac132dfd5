<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MvAddDVDProcessingDlg</name>
    <message>
        <source>Load DVD</source>
        <translation>DVD laden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>MvDVDParserModeDlg</name>
    <message>
        <source>Select DVD Loading Mode</source>
        <translation>DVD-Lademodus wählen</translation>
    </message>
    <message>
        <source>Select DVD loading mode:</source>
        <translation>DVD-Lademodus wählen:</translation>
    </message>
    <message>
        <source>DVD Navigator Mode (Recommended)</source>
        <translation>DVD-Navigator-Modus (empfohlen)</translation>
    </message>
    <message>
        <source>DVD Parser Mode</source>
        <translation>DVD-Parser-Modus</translation>
    </message>
    <message>
        <source>Deep Mode</source>
        <translation>Gründlicher Modus</translation>
    </message>
    <message>
        <source>Fast Mode</source>
        <translation>Schneller Modus</translation>
    </message>
    <message>
        <source>If it fails to load or decode the DVD, please try the other mode.</source>
        <translation>Wenn die DVD nicht geladen oder dekodiert werden kann, versuchen Sie bitte den anderen Modus.</translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation>Diese Meldung nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>MvLoadBDThread</name>
    <message>
        <source>This Blu-ray is copy-protected (encrypted), and this machine has no means to decrypt it. Its playlists cannot be read.</source>
        <translation>Diese Blu-ray ist kopiergeschützt (verschlüsselt), und dieser Rechner kann sie nicht entschlüsseln. Ihre Wiedergabelisten können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Succeed.</source>
        <translation>Erfolgreich.</translation>
    </message>
    <message>
        <source>Fail to load Blu-ray.</source>
        <translation>Die Blu-ray konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Failed to load Blu-ray.</source>
        <translation>Die Blu-ray konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>No valid playlist found.</source>
        <translation>Keine gültige Wiedergabeliste gefunden.</translation>
    </message>
    <message>
        <source>Loading playlist %1    ( Finished: %2 / Total: %3 )</source>
        <translation>Wiedergabeliste %1 wird geladen    ( Fertig: %2 / Gesamt: %3 )</translation>
    </message>
    <message>
        <source>User canceled.</source>
        <translation>Vom Benutzer abgebrochen.</translation>
    </message>
    <message>
        <source>Failed to load Blu-ray playlist. It may be a new Blu-ray version.</source>
        <translation>Die Blu-ray-Wiedergabeliste konnte nicht geladen werden. Vielleicht ist es eine neue Blu-ray-Version.</translation>
    </message>
    <message>
        <source>Invalid folder.</source>
        <translation>Ungültiger Ordner.</translation>
    </message>
    <message>
        <source>No valid file found.</source>
        <translation>Keine gültige Datei gefunden.</translation>
    </message>
    <message>
        <source>Loading file %1    ( Finished: %2 / Total: %3 )</source>
        <translation>Datei %1 wird geladen    ( Fertig: %2 / Gesamt: %3 )</translation>
    </message>
    <message>
        <source>Failed to load the Blu-ray file. It may be a new Blu-ray version.</source>
        <translation>Die Blu-ray-Datei konnte nicht geladen werden. Vielleicht ist es eine neue Blu-ray-Version.</translation>
    </message>
</context>
<context>
    <name>MvLoadDVDThread</name>
    <message>
        <source>Succeed.</source>
        <translation>Erfolgreich.</translation>
    </message>
    <message>
        <source>Fail to load DVD.</source>
        <translation>Die DVD konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Analyzing DVD ...

Analyzing DVD menu entry...   ( Current: %1 / Total: %2 )</source>
        <translation>DVD wird analysiert ...

DVD-Menüeintrag wird analysiert...   ( Aktuell: %1 / Gesamt: %2 )</translation>
    </message>
    <message>
        <source>Failed to load DVD.</source>
        <translation>Die DVD konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Authorizing DVD...</source>
        <translation>DVD wird autorisiert...</translation>
    </message>
    <message>
        <source>Loading DVD...</source>
        <translation>DVD wird geladen...</translation>
    </message>
    <message>
        <source>Loading %1    ( Finished: %2 / Total: %3 )

Loading title %4    ( Finished: %5 / Total: %6 )</source>
        <translation>%1 wird geladen    ( Fertig: %2 / Gesamt: %3 )

Titel %4 wird geladen    ( Fertig: %5 / Gesamt: %6 )</translation>
    </message>
    <message>
        <source>No valid title found.</source>
        <translation>Kein gültiger Titel gefunden.</translation>
    </message>
    <message>
        <source>The DVD is copy-protected (encrypted) and cannot be read on this machine.</source>
        <translation>Die DVD ist kopiergeschützt (verschlüsselt) und kann auf diesem Rechner nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>MvVideoModel</name>
    <message>
        <source>Load DVD</source>
        <translation>DVD laden</translation>
    </message>
    <message>
        <source>These entries of the disc cannot be read and were left out:</source>
        <translation>Diese Einträge der Disc können nicht gelesen werden und wurden ausgelassen:</translation>
    </message>
    <message>
        <source>Load DVD Failed</source>
        <translation>DVD laden fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to load DVD.</source>
        <translation>Die DVD konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>The image holds no readable DVD.</source>
        <translation>Das Abbild enthält keine lesbare DVD.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>To load another DVD, the loaded one will be removed. Are you sure to continue?</source>
        <translation>Um eine andere DVD zu laden, wird die geladene entfernt. Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>To load another Blu-ray item, the loaded one will be removed. Are you sure to continue?</source>
        <translation>Um eine andere Blu-ray zu laden, wird die geladene entfernt. Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Load Blu-ray</source>
        <translation>Blu-ray laden</translation>
    </message>
    <message>
        <source>Unable to connet network, which could be failed to load Blu-ray.</source>
        <translation>Keine Verbindung zum Netzwerk; das Laden der Blu-ray kann fehlschlagen.</translation>
    </message>
    <message>
        <source>There is a new version, please update the software.
Download the latest version now?</source>
        <translation>Es gibt eine neue Version, bitte aktualisieren Sie die Software.
Die neueste Version jetzt herunterladen?</translation>
    </message>
    <message>
        <source>Failed to load Blu-ray. Please check the network and try it again.</source>
        <translation>Die Blu-ray konnte nicht geladen werden. Bitte prüfen Sie das Netzwerk und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Failed to load Blu-ray. It maybe the new Blu-ray version. Please contact our support team for help.</source>
        <translation>Die Blu-ray konnte nicht geladen werden. Vielleicht ist es eine neue Blu-ray-Version. Bitte wenden Sie sich an unser Support-Team.</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Kontakt</translation>
    </message>
</context>
</TS>
