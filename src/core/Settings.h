#pragma once

#include "core/Messages.h"
#include "core/TextRoutines.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>

// The one settings object of the process: the program's file names, the access point kept in
// the configuration file next to the executable, temporary files and the client identity
// files. Reached through the global g_settings.
class Settings {
public:
    // programPath is the path of the running executable; empty means the real one. Reads the
    // configuration and, for an executable named vmw, writes the client identity files.
    explicit Settings(const QString &programPath = QString());
    // Deletes the client identity files.
    ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    const QString &exeFileName() const { return m_exeFileName; }
    const QString &dirProgram() const { return m_dirProgram; }
    const QString &cfgFileName() const { return m_cfgFileName; }
    // Where the program keeps files of its own beside the configuration (the editors'
    // drafts): the program's directory when it can be written, else the user's own
    // configuration location. Without a trailing separator.
    const QString &dirConfiguration() const { return m_dirConfiguration; }

    const QString &activationKey() const { return m_activationKey; }
    void setActivationKey(const QString &value) { m_activationKey = value; }
    const QString &tarvelAddress() const { return m_tarvelAddress; }
    void setTarvelAddress(const QString &value) { m_tarvelAddress = value; }
    int tarvelPort() const { return m_tarvelPort; }
    void setTarvelPort(int value) { m_tarvelPort = value; }

    // Today's date and the current time of day, from the program's clock.
    QDate date() const;
    QTime time() const;

    // Empty key and address, the default port; always true.
    bool initConfiguration();
    // The defaults, then the values of the configuration file when it exists. False when the
    // file exists but cannot be read (the defaults stand); nothing is shown.
    bool loadConfiguration();
    // Writes the three values (empty ones left out). A failure to write is shown to the user;
    // the values stay in memory and the answer is true.
    bool saveConfiguration();
    bool isSetConnectionParams() const;
    int defaultTarvelPort() const { return m_defaultTarvelPort; }
    // The port in decimal; empty for port 0.
    QString tarvelPortStr() const;
    // The client kind sent to the server.
    int client() const { return 2; }
    QString macAddress() const;

    // The system's temporary directory without trailing separators; the program's directory
    // when the system gives none.
    QString tempDirName() const;
    // Creates a new, empty file, readable by the owner only, named from the first three
    // characters of prefix, a number and ".tmp" in dirName; its full path, or empty when
    // no file could be created.
    QString uniqueFileName(const QString &dirName, const QString &prefix) const;
    QString tempFileName(const QString &prefix) const;

    // The client identity for the connection.
    void clientKeyFileName(QString &str) const;
    void clientCertFileName(QString &str) const;
    void clientPassword(QString &str) const;

private:
    void prepareClientIdentity();
    void deleteClientIdentity();
    bool readConfigurationLines();
    bool writeConfigurationLines(QString &error) const;
    QString configurationValue(const QString &name) const;

    QString m_exeFileName;
    QString m_fileName;
    QString m_dirProgram;
    QString m_cfgFileName;
    QString m_dirConfiguration;
    QString m_keyFileName;
    QString m_certFileName;
    QStringList m_cfgLines;
    const int m_defaultTarvelPort = 7077;
    QString m_activationKey;
    QString m_tarvelAddress;
    int m_tarvelPort = 0;
};

// The one Settings; null before it is created and after it is destroyed.
extern Settings *g_settings;
