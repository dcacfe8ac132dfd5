// Every source text of the editor library, the application and the platform libraries whose
// texts a user meets has a German translation in one of the catalogues under translations/,
// and every catalogue there is complete and keeps the placeholders of its sources.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// One <message> element of a .ts file. A message that has no <translation> element keeps finished
// == false and an empty list, so both tests treat it as not translated.
struct Message {
    QString context;
    QString source;
    QString comment;
    QString file; // where lupdate found it
    int line = 0;
    QStringList translations; // one, or one per plural form
    bool finished = false;
};

QString sourceDir() {
    return QStringLiteral(MV_SOURCE_DIR);
}

// The messages of a .ts file; false with `error` set when it cannot be read.
bool readCatalogue(const QString& path, QList<Message>& messages, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // The reader goes through the file once as a flat stream of tokens. `context` carries over
    // from one message to the next, while `message` is built up piece by piece and stored when its
    // end tag arrives.
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("context")) {
                context.clear();
            } else if (name == QLatin1String("name") && !inMessage) {
                // readElementText() also consumes the end tag, so the text of <name>, <source> and
                // <comment> does not reach the branch for plain characters below, which would take
                // it for a translation.
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                message = Message();
                message.context = context;
                inMessage = true;
            } else if (name == QLatin1String("source")) {
                message.source = xml.readElementText();
            } else if (name == QLatin1String("comment")) {
                message.comment = xml.readElementText();
            } else if (name == QLatin1String("location")) {
                const QString fileName =
                    xml.attributes().value(QLatin1String("filename")).toString();
                // A text used in several places has several <location> elements. The first one
                // with a file name is kept, which is enough to lead the reader of a failure to the
                // text.
                if (!fileName.isEmpty() && message.file.isEmpty()) {
                    message.file = fileName;
                    message.line = xml.attributes().value(QLatin1String("line")).toInt();
                }
            } else if (name == QLatin1String("translation")) {
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                // A finished translation has no type attribute. Any value at all, such as
                // "unfinished" or "vanished", leaves the message unfinished.
                message.finished = type.isEmpty();
            } else if (name == QLatin1String("numerusform")) {
                message.translations.append(xml.readElementText());
            }
        } else if (xml.isCharacters() && inMessage && !xml.isWhitespace()) {
            // Text directly inside <translation> (a message without plural forms).
            message.translations.append(xml.text().toString());
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            messages.append(message);
            inMessage = false;
        }
    }
    // atEnd() also becomes true on a parse error, so the loop ends the same way for a broken file
    // and a complete one. Messages read before the error stay in the list; callers go by the
    // return value.
    if (xml.hasError()) {
        error = xml.errorString();
        return false;
    }
    return true;
}

// Joins the three parts with the unit separator U+001F, so that "ab" + "c" and "a" + "bc" give
// different keys. An empty context gives the key form used for m_translatedSources.
QString key(const QString& context, const QString& source, const QString& comment) {
    return context + QChar(u'\x1f') + source + QChar(u'\x1f') + comment;
}

// The class name without namespaces: a translation helper inside a namespace is reported by
// lupdate with the namespace, while the text is looked up under the class name.
QString lastComponent(const QString& context) {
    // For "a::b::Dialog" the last "::" is at 4, so the text from 6 on, "Dialog", is returned. A
    // name without "::" comes back unchanged.
    const qsizetype colons = context.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? context : context.mid(colons + 2);
}

// The result is a set, so order and repetition do not count: "%2 of %1, %2" gives {%1, %2}. Word
// order may therefore differ between languages. "%10" is one placeholder, not "%1" followed by a
// zero.
QSet<QString> placeholders(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("%(\\d+|n)"));
    QSet<QString> found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured(0));
    return found;
}

// Paths of the catalogues, sorted by name. A folder that is missing or has no .ts file gives an
// empty list, which initTestCase() turns into a failure.
QStringList catalogues() {
    const QDir dir(sourceDir() + QStringLiteral("/translations"));
    QStringList paths;
    for (const QString& name : dir.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

const char* const kHowToFix =
    "Give each text its German translation in the catalogue of its area under translations/: "
    "mvvideoeditor_<folder>_de.ts for a folder of src/mvvideoeditor, platform_<lib>_de.ts for "
    "a platform library, mvconvert_de.ts for src/app. Create or update it with\n"
    "  /usr/lib/qt6/bin/lupdate -no-obsolete -locations none <source folders> "
    "-ts translations/<file>\n"
    "then write each <translation> and remove its type=\"unfinished\".";

} // namespace

// initTestCase() indexes the translated texts of the catalogues once. everySourceTextTranslated()
// then scans one source folder per data row and looks its texts up in that index, while
// cataloguesComplete() reads each catalogue again and judges it alone.
class TstTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everySourceTextTranslated_data();
    void everySourceTextTranslated();
    void cataloguesComplete_data();
    void cataloguesComplete();

private:
    QHash<QString, Message> m_translated; // by key, from every catalogue
    QSet<QString> m_translatedSources;    // (source, comment) of texts translated anywhere
};

// Qt Test runs this first and skips the test functions when it fails, so an unreadable catalogue
// is reported once and not as a long list of missing texts.
void TstTranslations::initTestCase() {
    const QStringList paths = catalogues();
    QVERIFY2(!paths.isEmpty(), "no catalogue under translations/");
    for (const QString& path : paths) {
        QList<Message> messages;
        QString error;
        QVERIFY2(readCatalogue(path, messages, error), qPrintable(path + ": " + error));
        for (const Message& message : std::as_const(messages)) {
            // Unfinished and blank entries stay out of the index, so their source texts show up as
            // missing. Plural forms are joined first: the entry counts as blank when every form is
            // blank.
            if (!message.finished || message.translations.join(QString()).trimmed().isEmpty())
                continue;
            m_translated.insert(key(message.context, message.source, message.comment), message);
            m_translatedSources.insert(key(QString(), message.source, message.comment));
        }
    }
}

void TstTranslations::everySourceTextTranslated_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("editor library") << "src/mvvideoeditor";
    QTest::newRow("application") << "src/app";
    QTest::newRow("profile catalogue") << "src/platform/profile";
    QTest::newRow("framework") << "src/platform/framework";
    QTest::newRow("common controls") << "src/platform/commonctrls";
    QTest::newRow("media engine") << "src/platform/engine";
}

void TstTranslations::everySourceTextTranslated() {
    QFETCH(QString, folder);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // The scan writes a new file in a temporary folder, so the real catalogues are not touched.
    // Its messages have no translations; their context, source, comment and location are what is
    // compared.
    const QString scanned = work.filePath(QStringLiteral("scan_de.ts"));
    QProcess lupdate;
    // Merged channels make readAll() below return the error output too, so the failure text shows
    // what lupdate complained about.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(MV_LUPDATE),
                  {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                   QStringLiteral("absolute"), sourceDir() + QLatin1Char('/') + folder,
                   QStringLiteral("-ts"), scanned});
    // Also false when the program could not be started at all. The limit is 120 seconds for one
    // folder.
    QVERIFY2(lupdate.waitForFinished(120000), "lupdate did not finish");
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

    QList<Message> found;
    QString error;
    QVERIFY2(readCatalogue(scanned, found, error), qPrintable(error));
    QStringList missing;
    for (const Message& message : std::as_const(found)) {
        // Looks the text up under the full context first, then under the bare class name, so
        // "ns::Dialog" is also found when the catalogue has it under "Dialog".
        if (m_translated.contains(key(message.context, message.source, message.comment)) ||
            m_translated.contains(
                key(lastComponent(message.context), message.source, message.comment)))
            continue;
        // A translation helper outside any class: its context is the namespace alone.
        if (!message.context.isEmpty() && !message.context.at(0).isUpper() &&
            m_translatedSources.contains(key(QString(), message.source, message.comment)))
            continue;
        // File names in a .ts file are relative to the folder of that file, here the temporary
        // one. They are resolved from there and then shown relative to the source tree.
        const QString where =
            QDir(sourceDir()).relativeFilePath(QDir(work.path()).absoluteFilePath(message.file));
        // Context and source go in through one arg() call, which replaces both in a single pass.
        // With chained calls a "%1" inside the source text would be taken for a placeholder.
        missing << QStringLiteral("  %1:%2: [%3] \"%4\"")
                       .arg(where)
                       .arg(message.line)
                       .arg(message.context, message.source);
    }
    if (!missing.isEmpty()) {
        // The count fills %1 first; the other three texts then go in together, so a "%1" in a
        // listed source text is left as it is.
        QFAIL(qPrintable(
            QStringLiteral("%1 text(s) of %2 have no German translation:\n%3\n%4")
                .arg(missing.size())
                .arg(folder, missing.join(QLatin1Char('\n')), QLatin1String(kHowToFix))));
    }
}

void TstTranslations::cataloguesComplete_data() {
    QTest::addColumn<QString>("path");
    for (const QString& path : catalogues())
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

// Finished, not empty, and every placeholder of the source (%1, %2 ..., %n) kept: a lost one
// would show the wrong file name or number to the user.
void TstTranslations::cataloguesComplete() {
    QFETCH(QString, path);
    QVERIFY2(path.endsWith(QLatin1String("_de.ts")), "catalogues are named <area>_de.ts");
    QList<Message> messages;
    QString error;
    QVERIFY2(readCatalogue(path, messages, error), qPrintable(error));
    QStringList faults;
    for (const Message& message : std::as_const(messages)) {
        const QString label = QStringLiteral("  [%1] \"%2\"").arg(message.context, message.source);
        // Each check that fails ends the work on this message, so one message adds at most one
        // fault to the list.
        if (!message.finished) {
            faults << label + QStringLiteral(": unfinished");
            continue;
        }
        if (message.translations.isEmpty() ||
            message.translations.join(QString()).trimmed().isEmpty()) {
            faults << label + QStringLiteral(": empty translation");
            continue;
        }
        const QSet<QString> wanted = placeholders(message.source);
        for (const QString& translation : message.translations) {
            QSet<QString> got = placeholders(translation);
            // A plural form may spell the number out instead of %n.
            got.insert(QStringLiteral("%n"));
            // "%n" is added to both sets, so the numbered placeholders decide. For "%n files in
            // %1" the form "one file in %1" passes: both sets become {%n, %1}. The comparison is
            // for equality, so an extra "%2" in the translation fails as well as a lost "%1".
            QSet<QString> need = wanted;
            need.insert(QStringLiteral("%n"));
            if (got != need) {
                faults << label +
                              QStringLiteral(": placeholders differ in \"%1\"").arg(translation);
                break;
            }
        }
    }
    if (!faults.isEmpty()) {
        // Put together with + because the faults and the closing hint contain literal "%1" and
        // "%2", which arg() would replace.
        QFAIL(qPrintable(QFileInfo(path).fileName() + QStringLiteral(" has ") +
                         QString::number(faults.size()) + QStringLiteral(" fault(s):\n") +
                         faults.join(QLatin1Char('\n')) +
                         QStringLiteral("\nWrite the German text into each <translation>, keep "
                                        "every %1, %2 ... of the source, and remove "
                                        "type=\"unfinished\".")));
    }
}

QTEST_GUILESS_MAIN(TstTranslations)
#include "tst_translations.moc"
