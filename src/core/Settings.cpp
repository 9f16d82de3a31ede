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

TSettings *Settings = nullptr;

namespace {

const char *const AnsiCodePage = "windows-1250";
const QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A byte-order mark names the encoding; otherwise UTF-8 when the bytes are valid UTF-8 (a
// file written by hand on this system), else the Windows code page the program writes.
QString DecodeConfiguration(const QByteArray &AData) {
    if (const auto bom = QStringConverter::encodingForData(AData)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(AData);
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(AData);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi(AnsiCodePage);
    if (ansi.isValid())
        return ansi.decode(AData);
    return QString::fromLatin1(AData);
}

// The Windows code page without a byte-order mark. A text that the code page cannot hold
// goes out as UTF-8 with a byte-order mark instead, so that nothing is lost.
QByteArray EncodeConfiguration(const QString &AText) {
    QStringEncoder ansi(AnsiCodePage);
    if (ansi.isValid()) {
        QByteArray data = ansi.encode(AText);
        if (!ansi.hasError())
            return data;
    }
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
    return utf8.encode(AText);
}

QString RemoveTrailingSeparators(QString APath) {
    while (APath.size() > 1 && APath.endsWith(u'/'))
        APath.chop(1);
    return APath;
}

} // namespace

TSettings::TSettings(const QString &AProgramPath)
    : FActivityList(std::make_unique<TActivityList>()) {
    Assert(Settings == nullptr, QStringLiteral("Only one TSettings may exist."));
    const QFileInfo program(AProgramPath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                   : AProgramPath);
    FExeFileName = program.fileName();
    const qsizetype dot = FExeFileName.lastIndexOf(u'.');
    FFileName = dot < 0 ? FExeFileName : FExeFileName.left(dot);
    FDirProgram = program.absolutePath();
    if (FDirProgram.endsWith(u'/'))
        FDirProgram.chop(1);
    FCfgFileName =
        QStringLiteral("%1/%2%3").arg(FDirProgram, FFileName, GetResString(&rsCfgFileExt));
    FDirConfiguration = QFileInfo(FDirProgram).isWritable()
                            ? FDirProgram
                            : RemoveTrailingSeparators(QStandardPaths::writableLocation(
                                  QStandardPaths::AppConfigLocation));

    LoadConfiguration();
    PrepareClientIdentity();
    Settings = this;
}

TSettings::~TSettings() {
    FActivityList.reset();
    FCfgLines.clear();
    DeleteClientIdentity();
    if (Settings == this)
        Settings = nullptr;
}

QDate TSettings::Datum() const {
    return TClock::Now().date();
}

QTime TSettings::Cas() const {
    return TClock::Now().time();
}

bool TSettings::InitConfiguration() {
    FActivationKey.clear();
    FTarvelAddress.clear();
    FTarvelPort = GetDefaultTarvelPort();
    return true;
}

bool TSettings::LoadConfiguration() {
    InitConfiguration();
    if (!QFileInfo::exists(FCfgFileName))
        return true;
    const bool result = ReadConfigurationLines();
    if (result) {
        FActivationKey = ConfigurationValue(GetResString(&rsCfgActivationKey));
        FTarvelAddress = ConfigurationValue(GetResString(&rsCfgAddress));
        bool isNumber = false;
        const int port = ConfigurationValue(GetResString(&rsCfgPort)).trimmed().toInt(&isNumber);
        FTarvelPort = isNumber ? port : 0;
    }
    FCfgLines.clear();
    return result;
}

bool TSettings::SaveConfiguration() {
    FCfgLines.clear();
    const auto put = [this](const TResString &AName, const QString &AValue) {
        if (!AValue.isEmpty())
            FCfgLines << GetResString(&AName) + u'=' + AValue;
    };
    put(rsCfgActivationKey, FActivationKey);
    put(rsCfgAddress, FTarvelAddress);
    put(rsCfgPort, GetTarvelPortStr());

    QString error;
    if (!WriteConfigurationLines(error))
        ShowErrorResFmt(&rsSaveConfigurationError, {error});
    FCfgLines.clear();
    return true;
}

bool TSettings::ReadConfigurationLines() {
    QFile file(FCfgFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    FCfgLines = DecodeConfiguration(data).split(lineBreak);
    // The break after the last line does not start another one.
    if (!FCfgLines.isEmpty() && FCfgLines.last().isEmpty())
        FCfgLines.removeLast();
    return true;
}

// Replaces the file as a whole, so that a failed write leaves the old file intact. It holds
// the activation key, so only its owner may read it.
bool TSettings::WriteConfigurationLines(QString &AError) const {
    QString text;
    for (const QString &line : FCfgLines)
        text += line + QStringLiteral("\r\n");
    const QByteArray data = EncodeConfiguration(text);

    QSaveFile file(FCfgFileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(OwnerOnly) ||
        file.write(data) != data.size() || !file.commit()) {
        AError = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

QString TSettings::ConfigurationValue(const QString &AName) const {
    for (const QString &line : FCfgLines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && QStringView(line).left(equals).compare(AName, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return QString();
}

bool TSettings::IsSetConnectionParams() const {
    return !FActivationKey.isEmpty() && !FTarvelAddress.isEmpty() && FTarvelPort != 0;
}

QString TSettings::GetTarvelPortStr() const {
    return FTarvelPort == 0 ? QString() : QString::number(FTarvelPort);
}

QString TSettings::GetMACAddress() const {
    return GetFirstAdapterAddress();
}

QString TSettings::GetTempDirName() const {
    const QString temp = RemoveTrailingSeparators(QDir::tempPath());
    return temp.isEmpty() ? FDirProgram : temp;
}

QString TSettings::GetUniqueFileName(const QString &ADirName, const QString &APrefix) const {
    if (ADirName.isEmpty())
        return QString();
    const QDir dir(ADirName);
    const QString prefix = APrefix.left(3);
    constexpr quint32 Numbers = 0x10000;
    const quint32 start = QRandomGenerator::global()->bounded(Numbers);
    for (quint32 i = 0; i < Numbers; ++i) {
        const quint32 number = (start + i) % Numbers;
        const QString path = dir.absoluteFilePath(
            prefix + QStringLiteral("%1").arg(number, 4, 16, QLatin1Char('0')).toUpper() +
            QStringLiteral(".tmp"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
            return path;
        // Only a name already taken is worth another try.
        const QFileInfo taken(path);
        if (!taken.exists() && !taken.isSymLink())
            return QString();
    }
    return QString();
}

QString TSettings::GetTempFileName(const QString &APrefix) const {
    return GetUniqueFileName(GetTempDirName(), APrefix);
}

void TSettings::GetClientKeyFileName(QString &AStr) const {
    AStr = FKeyFileName;
}

void TSettings::GetClientCertFileName(QString &AStr) const {
    AStr = FCertFileName;
}

void TSettings::GetCleintPassword(QString &AStr) const {
    const TAppBlackBox blackBox;
    AStr = blackBox.GetPassPhrase();
}

bool TSettings::RegisterActivity(std::unique_ptr<TActivityRec> ARecA) {
    return FActivityList && FActivityList->RegisterActivity(std::move(ARecA));
}

TActivityRec *TSettings::GetCurrentActivity() const {
    return FActivityList ? FActivityList->GetCurrentActivity() : nullptr;
}

bool TSettings::RemoveCurrentAcitivity() {
    return FActivityList && FActivityList->RemoveCurrentActivity();
}

bool TSettings::ClearActivityList() {
    if (FActivityList)
        FActivityList->Clear();
    return true;
}

// Only the client itself carries an identity. A file whose extraction failed is removed at
// once instead of lying about in the temporary directory.
void TSettings::PrepareClientIdentity() {
    const QString prefix = FFileName.toLower();
    FKeyFileName = GetTempFileName(prefix);
    FCertFileName = GetTempFileName(prefix);

    const bool isClient = FFileName.compare(QStringLiteral("vmw"), Qt::CaseInsensitive) == 0;
    const QString keyResource = isClient ? QString::fromLatin1(ClientKeyResourceName) : QString();
    const QString certResource = isClient ? QString::fromLatin1(ClientCertResourceName) : QString();

    const auto discard = [](QString &AFileName) {
        if (!AFileName.isEmpty())
            QFile::remove(AFileName);
        AFileName.clear();
    };
    if (!ExtractResourceToFile(keyResource, FKeyFileName)) {
        discard(FKeyFileName);
        discard(FCertFileName);
        return;
    }
    if (!ExtractResourceToFile(certResource, FCertFileName))
        discard(FCertFileName);
}

void TSettings::DeleteClientIdentity() {
    if (!FCertFileName.isEmpty() && QFile::exists(FCertFileName))
        QFile::remove(FCertFileName);
    if (!FKeyFileName.isEmpty() && QFile::exists(FKeyFileName))
        QFile::remove(FKeyFileName);
}
