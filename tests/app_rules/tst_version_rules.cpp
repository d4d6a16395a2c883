// Which model and software combinations the device check accepts.
#include "app/version_rules.h"
#include "shell/message_texts.h"

#include <QtTest>

// Each row is one call of JudgeVersion. A message and a refusal are separate results, so a version
// can be accepted and still bring a message.
class TestVersionRules : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
};

void TestVersionRules::verdicts_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("message");
    QTest::addColumn<bool>("pulseCtrl");

    using namespace MessageId;
    // Models 1 and 2 follow the same rules, so the rows are made once for each. The model number
    // leads the row name to keep the names distinct.
    for (int model : {1, 2}) {
        const QByteArray m = QByteArray::number(model);
        QTest::newRow(m + " 1.9") << model << 1 << 9 << false << SoftwareV001V002 << false;
        QTest::newRow(m + " 2.5") << model << 2 << 5 << false << SoftwareV001V002 << false;
        QTest::newRow(m + " 3.0") << model << 3 << 0 << false << SoftwareTooOld << false;
        QTest::newRow(m + " 3.1") << model << 3 << 1 << false << SoftwareTooOld << false;
        QTest::newRow(m + " 3.2") << model << 3 << 2 << true << 0 << false;
        // Minor versions compare as whole numbers: 11 is above the lowest accepted 2, although
        // 3.11 read as a decimal would be below 3.2.
        QTest::newRow(m + " 3.11") << model << 3 << 11 << true << 0 << false;
        // Newer than the last version known for the model: accepted, but with a message. Message 0
        // in the rows above means there is nothing to tell.
        QTest::newRow(m + " 3.12") << model << 3 << 12 << true << SoftwareNewer << false;
        QTest::newRow(m + " 4.0") << model << 4 << 0 << false << SoftwareNotSupported << false;
        QTest::newRow(m + " 0.3") << model << 0 << 3 << false << SoftwareNotSupported << false;
    }
    QTest::newRow("2000 1.5") << 3 << 1 << 5 << false << SoftwareV001V002 << false;
    // Major version 2 gets another message here than on models 1 and 2, where 2.5 counts as
    // SoftwareV001V002.
    QTest::newRow("2000 2.9") << 3 << 2 << 9 << false << SoftwareNotSupported << false;
    QTest::newRow("2000 3.1") << 3 << 3 << 1 << false << SoftwareTooOld << false;
    QTest::newRow("2000 3.2") << 3 << 3 << 2 << true << 0 << false;
    QTest::newRow("2000 3.13") << 3 << 3 << 13 << true << 0 << false;
    // Pulse control starts at 3.14 on this model, while 3.2 to 3.13 are accepted without it.
    QTest::newRow("2000 3.14") << 3 << 3 << 14 << true << 0 << true;
    QTest::newRow("2000 3.15") << 3 << 3 << 15 << true << SoftwareNewer << true;
    QTest::newRow("4000 1.0") << 4 << 1 << 0 << false << SoftwareNotSupported << false;
    QTest::newRow("4000 3.12") << 4 << 3 << 12 << false << SoftwareTooOld << false;
    // On this model every accepted row has pulse control, from the lowest version on.
    QTest::newRow("4000 3.13") << 4 << 3 << 13 << true << 0 << true;
    QTest::newRow("4000 3.14") << 4 << 3 << 14 << true << 0 << true;
    QTest::newRow("4000 3.15") << 4 << 3 << 15 << true << SoftwareNewer << true;
    QTest::newRow("3000 3.13") << 5 << 3 << 13 << false << SoftwareTooOld << false;
    QTest::newRow("3000 3.14") << 5 << 3 << 14 << true << 0 << true;
    QTest::newRow("3000 3.40") << 5 << 3 << 40 << true << SoftwareNewer << true;
    // The minor number 14 would be enough, but the major version is judged first.
    QTest::newRow("3000 2.14") << 5 << 2 << 14 << false << SoftwareNotSupported << false;
    // 3.14 is accepted for models 3, 4 and 5, so here the refusal can come from the model number
    // alone.
    QTest::newRow("model 0") << 0 << 3 << 14 << false << DeviceTypeNotSupported << false;
    QTest::newRow("model 6") << 6 << 3 << 14 << false << DeviceTypeNotSupported << false;
    QTest::newRow("model 255") << 255 << 3 << 14 << false << DeviceTypeNotSupported << false;
}

void TestVersionRules::verdicts()
{
    QFETCH(int, model);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(bool, accepted);
    QFETCH(int, message);
    QFETCH(bool, pulseCtrl);
    // The verdict depends on these three arguments; its fields are compared one by one, so that a
    // failure names the field that differs.
    const TVersionVerdict verdict = JudgeVersion(model, major, minor);
    QCOMPARE(verdict.accepted, accepted);
    QCOMPARE(verdict.messageId, message);
    QCOMPARE(verdict.pulseCtrlAvailable, pulseCtrl);
}

QTEST_APPLESS_MAIN(TestVersionRules)
#include "tst_version_rules.moc"
