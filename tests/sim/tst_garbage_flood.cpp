// The line noise of the simulator's flood fault: long, varied, repeatable,
// and different from one flood to the next.
#include <QtTest>

#include <set>

#include "sim/garbage_flood.h"

class TestGarbageFlood : public QObject {
    Q_OBJECT
private slots:
    void hasTheAskedLength_data();
    void hasTheAskedLength();
    void sameSeedSameBytes();
    void consecutiveFloodsDiffer();
    void coversTheByteRange();
};

void TestGarbageFlood::hasTheAskedLength_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("a flood") << int(FloodBytes);
}

void TestGarbageFlood::hasTheAskedLength()
{
    QFETCH(int, count);
    uint32_t seed = 1;
    QCOMPARE(int(GarbageFlood(size_t(count), seed).size()), count);
}

void TestGarbageFlood::sameSeedSameBytes()
{
    uint32_t first = 7;
    uint32_t second = 7;
    QVERIFY(GarbageFlood(64, first) == GarbageFlood(64, second));
    QCOMPARE(first, second);
}

void TestGarbageFlood::consecutiveFloodsDiffer()
{
    uint32_t seed = 0; // a zero seed must not give a flood of zeros
    const std::vector<uint8_t> one = GarbageFlood(64, seed);
    const std::vector<uint8_t> two = GarbageFlood(64, seed);
    QVERIFY(one != two);
    QVERIFY(std::set<uint8_t>(one.begin(), one.end()).size() > 16);
}

// Noise that never holds some byte values would miss the paths those values
// take in the receiver.
void TestGarbageFlood::coversTheByteRange()
{
    uint32_t seed = 1;
    const std::vector<uint8_t> flood = GarbageFlood(FloodBytes, seed);
    const std::set<uint8_t> values(flood.begin(), flood.end());
    QCOMPARE(int(values.size()), 256);
    QVERIFY(FloodBytes > 512);
}

QTEST_GUILESS_MAIN(TestGarbageFlood)
#include "tst_garbage_flood.moc"
