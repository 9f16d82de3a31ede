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
    void init() { Probe::Alive = 0; }

    void destroysOnDeleteRemoveClearAndDestruction() {
        {
            TExList<Probe> list;
            auto owned = std::make_unique<Probe>();
            Probe *b = owned.get();
            list.Add(std::make_unique<Probe>());
            list.Add(nullptr); // null entries are allowed and skipped when destroying
            list.Add(std::move(owned));
            list.Add(std::make_unique<Probe>());
            QCOMPARE(Probe::Alive, 3);
            list.Delete(0);
            QCOMPARE(Probe::Alive, 2);
            QCOMPARE(list.Remove(b), 1);
            QCOMPARE(Probe::Alive, 1);
            QCOMPARE(list.Count(), 2);
        }
        QCOMPARE(Probe::Alive, 0);

        TExList<Probe> list;
        list.Add(std::make_unique<Probe>());
        list.Insert(0, std::make_unique<Probe>());
        list.Clear();
        QCOMPARE(Probe::Alive, 0);
        QVERIFY(list.IsEmpty());
    }

    void extractHandsOutWithoutDestroying() {
        TExList<Probe> list;
        auto owned = std::make_unique<Probe>();
        Probe *a = owned.get();
        list.Add(std::move(owned));
        std::unique_ptr<Probe> out = list.Extract(a);
        QCOMPARE(out.get(), a);
        QCOMPARE(list.Count(), 0);
        QCOMPARE(Probe::Alive, 1);
        QVERIFY(list.Extract(a) == nullptr);
        QCOMPARE(list.Remove(a), -1);
    }
};

QTEST_APPLESS_MAIN(TestExList)
#include "TestExList.moc"
