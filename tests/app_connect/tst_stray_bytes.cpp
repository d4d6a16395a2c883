// One stray byte where it does the most harm, with the whole program against
// the simulator: in front of a reply that nothing follows at once (an
// identification reply of the device check, the editor's last block), and in
// front of a block whose shifted bytes still carry a matching sum. The
// program must end up with the device's own values, or say that it failed;
// never with other ones.
#include "main_window_state.h"
#include "program_rig.h"
#include "sim_poll_rig.h"
#include "sim_with_image.h"
#include "view_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "editor/trq_editor.h"
#include "sim/sim_process.h"

#include <QPushButton>

namespace {

constexpr int Model = ModelNvx4000;
constexpr int ChannelCount = 4;

// Eight bytes whose reply, with 0xE1 in front and its last byte cut off,
// still has a matching sum: E1 00 00 00 00 05 07 13 | 01 00 adds up to
// 0x0100 as its sum bytes say. As block 33 they hold the date 05.07.2019.
const QByteArray ShiftedSumMatches = QByteArray::fromHex("0000000005071301");
constexpr char StrayValue[] = "0xE1";

QByteArray ImageWithBlock(int block, const QByteArray& bytes)
{
    QByteArray image = DistinctImage();
    image.replace(block * EepromLayout::BlockSize, EepromLayout::BlockSize, bytes);
    return image;
}


} // namespace

class TestStrayBytes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void deviceCheckJudgesTheDevicesOwnAnswers_data();
    void deviceCheckJudgesTheDevicesOwnAnswers();
    void connectReadKeepsTheDevicesBytes();
    void editorGetsTheDevicesBytes();
};

void TestStrayBytes::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestStrayBytes::deviceCheckJudgesTheDevicesOwnAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    // In the reply's chunk the reply has two bytes; in a chunk of its own,
    // inside a device's lateness, the stray is a complete reply by itself.
    QTest::newRow("before the software-minor reply, in its chunk")
        << QStringList{"--stray-before", "I3:1", "--stray-value", "0x55"};
    QTest::newRow("before the software-minor reply, on its own")
        << QStringList{"--reply-delay-ms", "20", "--stray-before", "I3:1", "--stray-gap-ms", "10", "--stray-value",
                       "0x55"};
    QTest::newRow("before the family reply, on its own")
        << QStringList{"--reply-delay-ms", "20", "--stray-before", "I5:1", "--stray-gap-ms", "10", "--stray-value",
                       "0x01"};
}

// The device is accepted as what it is: no refusal, no "newer software"
// notice, the version it runs in the status bar.
void TestStrayBytes::deviceCheckJudgesTheDevicesOwnAnswers()
{
    QFETCH(QStringList, arguments);
    SimProcess sim(QStringList{"--model", QString::number(Model)} + arguments);
    QVERIFY2(sim.Started(), qPrintable(sim.Error()));
    ProgramRig rig;
    QVERIFY2(rig.Start(1, sim.SlavePath()), qPrintable(rig.Error()));

    QVERIFY(rig.ClickConnect());
    QCOMPARE(rig.Shown().size(), 0);
    QCOMPARE(ConnectedMismatches(Model, ChannelCount), QString());
    QCOMPARE(MainForm->StatusPanelText(2), QStringLiteral("SW 003.014"));
    QCOMPARE(Module->ProductFamily, 2);
    QVERIFY(sim.ErrorLines().join(u'\n').contains(QStringLiteral("nvx-sim: stray")));
}

// The stray comes in the same chunk as block 33's first bytes: eleven bytes
// for a block of ten, whose first ten would pass their sum.
void TestStrayBytes::connectReadKeepsTheDevicesBytes()
{
    SimWithImage device(Model, ImageWithBlock(33, ShiftedSumMatches),
                        {"--stray-before", "f33:1", "--stray-value", StrayValue});
    QVERIFY(device.Started());
    ProgramRig rig;
    QVERIFY2(rig.Start(1, device.sim->SlavePath()), qPrintable(rig.Error()));
    QVERIFY(rig.ConnectAndWaitForRead());

    QCOMPARE(rig.Shown().size(), 0);
    const QString wrong = ImageDifferences(Module->Eeprom, device.image, 0, ConnectReadBytes);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QString designation, version, date, serial;
    Module->DeviceDataTexts(designation, version, date, serial);
    QCOMPARE(date, QStringLiteral("05.07.2019"));
}

// A byte per chunk: the stray in front of the last block completes it one
// byte early with a matching sum, and only the byte behind it, after the
// read, shows the splice. The editor must get the device's bytes.
void TestStrayBytes::editorGetsTheDevicesBytes()
{
    SimWithImage device(Model, ImageWithBlock(62, ShiftedSumMatches),
                        {"--chunk-bytes", "1", "--stray-before", "f62:1", "--stray-value", StrayValue});
    QVERIFY(device.Started());
    ProgramRig rig;
    QVERIFY2(rig.Start(1, device.sim->SlavePath()), qPrintable(rig.Error()));
    QVERIFY(rig.ConnectAndWaitForRead());

    QString wrong = QStringLiteral("not looked at");
    const bool opened = ClickAndRunInside(MainForm->bt_Editor, EditForm, [&] {
        wrong = ImageDifferences(Module->Eeprom, device.image, 36 * EepromLayout::BlockSize,
                                 63 * EepromLayout::BlockSize);
        QTest::mouseClick(EditForm->bt_Cancel, Qt::LeftButton);
    });
    QVERIFY(opened);
    QCOMPARE(rig.Shown().size(), 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

ZAZERA_PROGRAM_TEST_MAIN(TestStrayBytes)
#include "tst_stray_bytes.moc"
