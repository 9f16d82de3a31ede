#include "core/MExClasses.h"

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
            auto *a = new Probe;
            auto *b = new Probe;
            list.Add(a);
            list.Add(nullptr); // null entries are allowed and skipped when destroying
            list.Add(b);
            list.Add(new Probe);
            QCOMPARE(Probe::Alive, 3);
            list.Delete(0);
            QCOMPARE(Probe::Alive, 2);
            QCOMPARE(list.Remove(b), 1);
            QCOMPARE(Probe::Alive, 1);
            QCOMPARE(list.Count(), 2);
        }
        QCOMPARE(Probe::Alive, 0);

        TExList<Probe> list;
        list.Add(new Probe);
        list.Add(new Probe);
        list.Clear();
        QCOMPARE(Probe::Alive, 0);
        QVERIFY(list.IsEmpty());
    }

    void extractHandsOutWithoutDestroying() {
        TExList<Probe> list;
        auto *a = new Probe;
        list.Add(a);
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
