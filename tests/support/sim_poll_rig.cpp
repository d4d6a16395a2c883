/*
 * Polls a simulator process whose EEPROM starts from a repeatable pseudo-random image. The
 * constructor publishes the module through the global Module and opens the pseudo-terminal, and no
 * polling starts before StartPolling.
 */
#include "sim_poll_rig.h"

#include "device/programm_info.h"

#include <QRandomGenerator>

QByteArray DistinctImage()
{
    QRandomGenerator random(20191205);
    QByteArray image(EepromLayout::Size, 0);
    for (char& byte : image)
        byte = static_cast<char>(random.bounded(256));
    return image;
}

QString ImageDifferences(const unsigned char* program, const QByteArray& device, int from, int to)
{
    QStringList differences;
    for (int address = from; address < to; ++address)
        if (program[address] != static_cast<unsigned char>(device[address]))
            differences << QStringLiteral("%1: %2 not %3")
                               .arg(address)
                               .arg(program[address], 2, 16, QLatin1Char('0'))
                               .arg(static_cast<unsigned char>(device[address]), 2, 16, QLatin1Char('0'));
    return differences.mid(0, 8).join(QStringLiteral(", "));
}

SimPollRig::SimPollRig(int model, const QStringList& arguments, const QByteArray& deviceImage)
    : device(model, deviceImage, arguments)
{
    // Without a simulator there is no slave path to open, so the rig stays unopened and Module is
    // left as it was.
    if (!device.sim)
        return;
    ProgrammInfo.DeviceModel = model;
    Module = &module;
    opened = device.Started() && module.Open(sim->SlavePath().toLocal8Bit().constData()) == 0;
}

SimPollRig::~SimPollRig()
{
    // The timer's tick dereferences Module, so it has to stop before Module becomes null.
    owner.timer1.stop();
    module.Close();
    Module = nullptr;
}

void SimPollRig::StartPolling(int mode)
{
    owner.timer1.start();
    module.SetTxMode(mode);
}
