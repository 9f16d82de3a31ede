/*
 * Checks firstAdapterAddress against an independent reading of /sys/class/net. The result must be
 * six upper-case hex pairs joined by dashes, an empty string or the not-found text. Where /sys
 * exists, it must equal the address of the first non-loopback interface, by index, that has a
 * usable address.
 */
#include "core/NetworkAdapter.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {

// Gives the file's trimmed contents, or an empty string when the file can't be opened.
QString readLine(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed()
                                          : QString();
}

// The same answer found another way: the kernel's list of interfaces in /sys, in the order of
// their interface index.
QString expectedFromSys() {
    const QDir net(QStringLiteral("/sys/class/net"));
    std::map<int, QString> byIndex;
    for (const QString &name : net.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        byIndex[readLine(net.filePath(name + QStringLiteral("/ifindex"))).toInt()] = name;
    bool anyAdapter = false;
    for (const auto &[index, name] : byIndex) {
        // The flags file holds a hexadecimal number, hence base 16.
        const int flags =
            readLine(net.filePath(name + QStringLiteral("/flags"))).toInt(nullptr, 16);
        if (flags & 0x8) // loopback
            continue;
        anyAdapter = true;
        const QString address = readLine(net.filePath(name + QStringLiteral("/address")));
        // An address of 17 characters is six two-digit hex groups with five colons between them;
        // an all-zero address does not count.
        if (address.size() != 17 || address == QLatin1String("00:00:00:00:00:00"))
            continue;
        return address.toUpper().replace(u':', u'-');
    }
    // Non-loopback interfaces without a usable address give the not-found text, and no such
    // interfaces at all give an empty string.
    return anyAdapter ? QStringLiteral("MAC not found") : QString();
}

} // namespace

class TestNetworkAdapter : public QObject {
    Q_OBJECT
private slots:
    void firstAdapterAddress() {
        const QString address = ::firstAdapterAddress();
        static const QRegularExpression format(
            QStringLiteral("^([0-9A-F]{2}-){5}[0-9A-F]{2}$|^$|^MAC not found$|^mac not found$"));
        QVERIFY2(format.match(address).hasMatch(), qPrintable(address));
        if (!QDir(QStringLiteral("/sys/class/net")).exists())
            QSKIP("No /sys/class/net to compare with");
        QCOMPARE(address, expectedFromSys());
    }
};

QTEST_APPLESS_MAIN(TestNetworkAdapter)
#include "TestNetworkAdapter.moc"
