/*
 * Builds the rich text of the box from the running Qt version, FfmpegWrapper's version lines and a
 * fixed line of disc libraries, and shows it as an information message.
 */
#include "MvAboutBox.h"

#include "FfmpegWrapper.h"
#include "LxMessageBox.h"

#ifndef MV_APP_VERSION
#define MV_APP_VERSION "0"
#endif

QString MvAboutBox::text() {
    QString libraries = QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion()));
    const QStringList media = FfmpegWrapper::libraryVersions();
    for (const QString& library : media)
        libraries += QStringLiteral("<br>") + library.toHtmlEscaped();
    libraries += QStringLiteral("<br>libdvdread, libdvdnav, libbluray, libcue");
    // All four markers are filled in one call, so a "%1" inside a library line stays plain text.
    return QStringLiteral("<p><b>mvconvert %1</b></p><p>%2</p><p>%3<br>%4</p>")
        .arg(QStringLiteral(MV_APP_VERSION),
             tr("Converts video and audio files, DVDs and Blu-ray discs into the formats of "
                "your devices."),
             tr("Built on:"), libraries);
}

void MvAboutBox::show(QWidget* parent) {
    LxMessageBox::information(parent, tr("About mvconvert"), text());
}
