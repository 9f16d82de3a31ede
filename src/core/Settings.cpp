/*
 * Holds the program's settings: where the program and its configuration live, the connection
 * parameters kept in a key=value file, and temporary files for the client's key and certificate.
 * The constructor derives the paths, loads the configuration and extracts the identity files, and
 * only then publishes itself in g_settings. The destructor removes the identity files and
 * unpublishes the instance. Loading and saving both pass through m_cfgLines, which holds the
 * file's lines only for the length of one load or one save.
 */
#include "core/Settings.h"

#include "core/AppPassPhrase.h"
#include "core/ClientIdentity.h"
#include "core/Clock.h"
#include "core/Exceptions.h"
#include "core/NetworkAdapter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringConverter>

Settings *g_settings = nullptr;

namespace {

// A text codec name. isValid is checked on every use, because the system may lack this codec.
const char *const AnsiCodePage = "windows-1250";
// Read and write for the owner only; used for the configuration file and for the temporary files.
const QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A byte-order mark names the encoding; otherwise UTF-8 when the bytes are valid UTF-8 (a
// file written by hand on this system), else the Windows code page the program writes.
QString decodeConfiguration(const QByteArray &data) {
    if (const auto bom = QStringConverter::encodingForData(data)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(data);
    }
    // Stateless decoding of the whole buffer; hasError then tells whether any byte sequence was
    // invalid.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi(AnsiCodePage);
    if (ansi.isValid())
        return ansi.decode(data);
    // Reached only when the code page is unavailable. Latin-1 maps each byte to one character and
    // cannot fail.
    return QString::fromLatin1(data);
}

// The Windows code page without a byte-order mark. A text that the code page cannot hold
// goes out as UTF-8 with a byte-order mark instead, so that nothing is lost.
QByteArray encodeConfiguration(const QString &text) {
    QStringEncoder ansi(AnsiCodePage);
    if (ansi.isValid()) {
        QByteArray data = ansi.encode(text);
        // hasError is set when a character has no place in the code page.
        if (!ansi.hasError())
            return data;
    }
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
    return utf8.encode(text);
}

QString removeTrailingSeparators(QString path) {
    // A lone "/" is kept so that the root stays a path: "/tmp//" gives "/tmp", and "/" stays "/".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

Settings::Settings(const QString &programPath) {
    // The check relies on g_settings, which is set only as the last step below, so a second
    // instance made after the first one is complete fails here.
    ensure(g_settings == nullptr, QStringLiteral("Only one Settings may exist."));
    const QFileInfo program(programPath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                  : programPath);
    m_exeFileName = program.fileName();
    // Only the last extension is cut: "vmw.bin" gives "vmw", "a.b.c" gives "a.b", and a name
    // without a dot stays whole.
    const qsizetype dot = m_exeFileName.lastIndexOf(u'.');
    m_fileName = dot < 0 ? m_exeFileName : m_exeFileName.left(dot);
    m_dirProgram = program.absolutePath();
    if (m_dirProgram.endsWith(u'/'))
        m_dirProgram.chop(1);
    // The configuration file sits in the program's directory and is named after the program, with
    // the extension from textCfgFileExt.
    m_cfgFileName =
        QStringLiteral("%1/%2%3").arg(m_dirProgram, m_fileName, uiText(&textCfgFileExt));
    // Falls back to the per-user configuration location when the program's directory cannot be
    // written.
    m_dirConfiguration = QFileInfo(m_dirProgram).isWritable()
                             ? m_dirProgram
                             : removeTrailingSeparators(QStandardPaths::writableLocation(
                                   QStandardPaths::AppConfigLocation));

    // Loading comes before the identity files, and g_settings is set last, so g_settings never
    // points to a half-built instance.
    loadConfiguration();
    prepareClientIdentity();
    g_settings = this;
}

Settings::~Settings() {
    m_cfgLines.clear();
    // Removes the temporary key and certificate files that the constructor made.
    deleteClientIdentity();
    // Cleared only while it still points to this instance.
    if (g_settings == this)
        g_settings = nullptr;
}

QDate Settings::date() const {
    // date and time read Clock::now separately, so each call takes its own reading.
    return Clock::now().date();
}

QTime Settings::time() const {
    return Clock::now().time();
}

// Always returns true. Loading relies on it to start from defaults before any value is read.
bool Settings::initConfiguration() {
    m_activationKey.clear();
    m_tarvelAddress.clear();
    m_tarvelPort = defaultTarvelPort();
    return true;
}

bool Settings::loadConfiguration() {
    initConfiguration();
    // A missing file is not an error: the defaults stay and loading succeeds.
    if (!QFileInfo::exists(m_cfgFileName))
        return true;
    // When reading fails, false is returned and the defaults set above stay.
    const bool result = readConfigurationLines();
    if (result) {
        m_activationKey = configurationValue(uiText(&textCfgActivationKey));
        m_tarvelAddress = configurationValue(uiText(&textCfgAddress));
        bool isNumber = false;
        // A value that is not a number, including a missing Port line, becomes 0 rather than the
        // default, and isSetConnectionParams treats 0 as unset. " 8080 " is accepted after
        // trimming.
        const int port = configurationValue(uiText(&textCfgPort)).trimmed().toInt(&isNumber);
        m_tarvelPort = isNumber ? port : 0;
    }
    // The lines are kept only for the lookups above.
    m_cfgLines.clear();
    return result;
}

bool Settings::saveConfiguration() {
    m_cfgLines.clear();
    // Empty values are left out, so a port of 0 (empty text from tarvelPortStr) writes no line at
    // all.
    const auto put = [this](const UiText &name, const QString &value) {
        if (!value.isEmpty())
            m_cfgLines << uiText(&name) + u'=' + value;
    };
    put(textCfgActivationKey, m_activationKey);
    put(textCfgAddress, m_tarvelAddress);
    put(textCfgPort, tarvelPortStr());

    QString error;
    // A failed write is reported to the user with the file's error text.
    if (!writeConfigurationLines(error))
        showErrorResFmt(&textSaveConfigurationError, {error});
    m_cfgLines.clear();
    return true;
}

bool Settings::readConfigurationLines() {
    QFile file(m_cfgFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // Accepts Windows, old Mac and Unix line breaks alike; \r\n is listed first so that it counts
    // as one break.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // For "a=1\r\nb=2\r\n" the split gives "a=1", "b=2" and an empty last part.
    m_cfgLines = decodeConfiguration(data).split(lineBreak);
    // The break after the last line does not start another one.
    if (!m_cfgLines.isEmpty() && m_cfgLines.last().isEmpty())
        m_cfgLines.removeLast();
    return true;
}

// Replaces the file as a whole, so that a failed write leaves the old file intact. It holds
// the activation key, so only its owner may read it.
bool Settings::writeConfigurationLines(QString &error) const {
    QString text;
    for (const QString &line : m_cfgLines)
        text += line + QStringLiteral("\r\n");
    const QByteArray data = encodeConfiguration(text);

    QSaveFile file(m_cfgFileName);
    // When QSaveFile cannot create its temporary file in that directory, this lets it write the
    // target file in place instead.
    file.setDirectWriteFallback(true);
    // Permissions are set before any data is written. Any failed step discards the new content
    // through cancelWriting.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(OwnerOnly) ||
        file.write(data) != data.size() || !file.commit()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

QString Settings::configurationValue(const QString &name) const {
    for (const QString &line : m_cfgLines) {
        // Only the first = splits the line. The value keeps any further = and any spaces:
        // "Key=a=b" gives "a=b".
        const qsizetype equals = line.indexOf(u'=');
        // Names match case-insensitively, and the first matching line wins over later duplicates.
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    // A missing key and an empty value both come back empty.
    return QString();
}

bool Settings::isSetConnectionParams() const {
    // All three must be set, and a port of 0 counts as missing.
    return !m_activationKey.isEmpty() && !m_tarvelAddress.isEmpty() && m_tarvelPort != 0;
}

QString Settings::tarvelPortStr() const {
    return m_tarvelPort == 0 ? QString() : QString::number(m_tarvelPort);
}

QString Settings::macAddress() const {
    return firstAdapterAddress();
}

QString Settings::tempDirName() const {
    const QString temp = removeTrailingSeparators(QDir::tempPath());
    // Falls back to the program directory when the system gives no temporary path.
    return temp.isEmpty() ? m_dirProgram : temp;
}

QString Settings::uniqueFileName(const QString &dirName, const QString &givenPrefix) const {
    if (dirName.isEmpty())
        return QString();
    const QDir dir(dirName);
    // At most three characters of the prefix are used.
    const QString prefix = givenPrefix.left(3);
    constexpr quint32 Numbers = 0x10000;
    // Starts at a random number, then tries every four-digit hexadecimal number in turn. With
    // start 0xFFFE and i = 3, (0xFFFE + 3) % 0x10000 gives 0x0001, named like "vmw0001.tmp".
    const quint32 start = QRandomGenerator::global()->bounded(Numbers);
    for (quint32 i = 0; i < Numbers; ++i) {
        const quint32 number = (start + i) % Numbers;
        const QString path = dir.absoluteFilePath(
            prefix + QStringLiteral("%1").arg(number, 4, 16, QLatin1Char('0')).toUpper() +
            QStringLiteral(".tmp"));
        QFile file(path);
        // NewOnly fails when the name already exists, so the empty file created here reserves the
        // name. The file stays on disk, readable only by its owner.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
            return path;
        // Only a name already taken is worth another try.
        const QFileInfo taken(path);
        // A dangling symbolic link also counts as taken: exists follows the link, while isSymLink
        // looks at the link itself.
        if (!taken.exists() && !taken.isSymLink())
            return QString();
    }
    // When all 65536 names are taken, the result is empty.
    return QString();
}

QString Settings::tempFileName(const QString &prefix) const {
    return uniqueFileName(tempDirName(), prefix);
}

void Settings::clientKeyFileName(QString &str) const {
    str = m_keyFileName;
}

void Settings::clientCertFileName(QString &str) const {
    str = m_certFileName;
}

void Settings::clientPassword(QString &str) const {
    // The pass phrase is rebuilt on each call; nothing here keeps it.
    const AppPassPhrase blackBox;
    str = blackBox.passPhrase();
}

// Only the client itself carries an identity. A file whose extraction failed is removed at
// once instead of lying about in the temporary directory.
void Settings::prepareClientIdentity() {
    const QString prefix = m_fileName.toLower();
    // Both files are created before extraction, whether or not this program is the client.
    m_keyFileName = tempFileName(prefix);
    m_certFileName = tempFileName(prefix);

    // "vmw" matches in any case; any other program name gets empty resource names.
    const bool isClient = m_fileName.compare(QStringLiteral("vmw"), Qt::CaseInsensitive) == 0;
    const QString keyResource = isClient ? QString::fromLatin1(ClientKeyResourceName) : QString();
    const QString certResource = isClient ? QString::fromLatin1(ClientCertResourceName) : QString();

    const auto discard = [](QString &fileName) {
        if (!fileName.isEmpty())
            QFile::remove(fileName);
        fileName.clear();
    };
    // A failed key removes both files and clears both names; a failed certificate removes only its
    // own file.
    if (!extractResourceToFile(keyResource, m_keyFileName)) {
        discard(m_keyFileName);
        discard(m_certFileName);
        return;
    }
    if (!extractResourceToFile(certResource, m_certFileName))
        discard(m_certFileName);
}

void Settings::deleteClientIdentity() {
    // The names are left as they are; on a second call, the exists checks skip the remove calls.
    if (!m_certFileName.isEmpty() && QFile::exists(m_certFileName))
        QFile::remove(m_certFileName);
    if (!m_keyFileName.isEmpty() && QFile::exists(m_keyFileName))
        QFile::remove(m_keyFileName);
}
