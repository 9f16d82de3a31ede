#pragma once

#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/TextRoutines.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>

// The one settings object of the process: the program's file names, the access point kept in
// the configuration file next to the executable, temporary files, the client identity files
// and the stack of navigation contexts. Reached through the global Settings.
class TSettings {
public:
    // AProgramPath is the path of the running executable; empty means the real one. Reads the
    // configuration and, for an executable named vmw, writes the client identity files.
    explicit TSettings(const QString &AProgramPath = QString());
    // Frees the context stack and deletes the client identity files.
    ~TSettings();
    TSettings(const TSettings &) = delete;
    TSettings &operator=(const TSettings &) = delete;

    const QString &ExeFileName() const { return FExeFileName; }
    const QString &DirProgram() const { return FDirProgram; }
    const QString &CfgFileName() const { return FCfgFileName; }
    // Where the program keeps files of its own beside the configuration (the editors'
    // drafts): the program's directory when it can be written, else the user's own
    // configuration location. Without a trailing separator.
    const QString &DirConfiguration() const { return FDirConfiguration; }

    const QString &ActivationKey() const { return FActivationKey; }
    void SetActivationKey(const QString &AValue) { FActivationKey = AValue; }
    const QString &TarvelAddress() const { return FTarvelAddress; }
    void SetTarvelAddress(const QString &AValue) { FTarvelAddress = AValue; }
    int TarvelPort() const { return FTarvelPort; }
    void SetTarvelPort(int AValue) { FTarvelPort = AValue; }

    // Today's date and the current time of day, from the program's clock.
    QDate Datum() const;
    QTime Cas() const;

    // Empty key and address, the default port; always true.
    bool InitConfiguration();
    // The defaults, then the values of the configuration file when it exists. False when the
    // file exists but cannot be read (the defaults stand); nothing is shown.
    bool LoadConfiguration();
    // Writes the three values (empty ones left out). A failure to write is shown to the user;
    // the values stay in memory and the answer is true.
    bool SaveConfiguration();
    bool IsSetConnectionParams() const;
    int GetDefaultTarvelPort() const { return FDefaultTarvelPort; }
    // The port in decimal; empty for port 0.
    QString GetTarvelPortStr() const;
    // The client kind sent to the server.
    int GetClient() const { return 2; }
    QString GetMACAddress() const;

    // The system's temporary directory without trailing separators; the program's directory
    // when the system gives none.
    QString GetTempDirName() const;
    // Creates a new, empty file, readable by the owner only, named from the first three
    // characters of APrefix, a number and ".tmp" in ADirName; its full path, or empty when
    // no file could be created.
    QString GetUniqueFileName(const QString &ADirName, const QString &APrefix) const;
    QString GetTempFileName(const QString &APrefix) const;

    // The client identity for the connection.
    void GetClientKeyFileName(QString &AStr) const;
    void GetClientCertFileName(QString &AStr) const;
    void GetCleintPassword(QString &AStr) const;

    // The stack of navigation contexts.
    bool RegisterActivity(std::unique_ptr<TActivityRec> ARecA);
    TActivityRec *GetCurrentActivity() const;
    bool RemoveCurrentAcitivity();
    bool ClearActivityList();

private:
    void PrepareClientIdentity();
    void DeleteClientIdentity();
    bool ReadConfigurationLines();
    bool WriteConfigurationLines(QString &AError) const;
    QString ConfigurationValue(const QString &AName) const;

    QString FExeFileName;
    QString FFileName;
    QString FDirProgram;
    QString FCfgFileName;
    QString FDirConfiguration;
    QString FKeyFileName;
    QString FCertFileName;
    QStringList FCfgLines;
    const int FDefaultTarvelPort = 7077;
    QString FActivationKey;
    QString FTarvelAddress;
    int FTarvelPort = 0;
    std::unique_ptr<TActivityList> FActivityList;
};

// The one TSettings; null before it is created and after it is destroyed.
extern TSettings *Settings;
