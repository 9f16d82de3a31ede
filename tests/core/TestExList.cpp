/*
 * Tests OwningList's ownership: items are destroyed by removeAt, remove, clear and the list's own
 * destruction, while extract hands an item out alive. Probe counts live objects to show each
 * destruction exactly.
 */
#include "core/OwningList.h"

#include <QtTest>

namespace {
// Counts live instances so that the tests see exactly when the list destroys an item.
struct Probe {
    static inline int Alive = 0;
    Probe() { ++Alive; }
    ~Probe() { --Alive; }
};
} // namespace

class TestExList : public QObject {
    Q_OBJECT
private slots:
    // Resets the counter, so each test counts only its own probes.
    void init() { Probe::Alive = 0; }

    void destroysOnDeleteRemoveClearAndDestruction() {
        {
            OwningList<Probe> list;
            auto owned = std::make_unique<Probe>();
            Probe *b = owned.get();
            list.add(std::make_unique<Probe>());
            list.add(nullptr); // null entries are allowed and skipped when destroying
            list.add(std::move(owned));
            list.add(std::make_unique<Probe>());
            // The null entry makes no Probe, so four entries give three live objects.
            QCOMPARE(Probe::Alive, 3);
            list.removeAt(0);
            QCOMPARE(Probe::Alive, 2);
            // After removeAt(0) the list is [null, b, probe], so b is found at index 1.
            QCOMPARE(list.remove(b), 1);
            QCOMPARE(Probe::Alive, 1);
            QCOMPARE(list.count(), 2);
        }
        // The list's destruction destroys the last probe.
        QCOMPARE(Probe::Alive, 0);

        OwningList<Probe> list;
        list.add(std::make_unique<Probe>());
        list.insert(0, std::make_unique<Probe>());
        list.clear();
        QCOMPARE(Probe::Alive, 0);
        QVERIFY(list.isEmpty());
    }

    void extractHandsOutWithoutDestroying() {
        OwningList<Probe> list;
        auto owned = std::make_unique<Probe>();
        Probe *a = owned.get();
        list.add(std::move(owned));
        std::unique_ptr<Probe> out = list.extract(a);
        QCOMPARE(out.get(), a);
        QCOMPARE(list.count(), 0);
        // The extracted probe is still alive, now owned by out.
        QCOMPARE(Probe::Alive, 1);
        QVERIFY(list.extract(a) == nullptr);
        // A pointer that is no longer in the list gives a null from extract and -1 from remove.
        QCOMPARE(list.remove(a), -1);
    }
};

QTEST_APPLESS_MAIN(TestExList)
#include "TestExList.moc"
