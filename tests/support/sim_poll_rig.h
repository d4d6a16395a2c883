#pragma once
#include "device/trqmodule.h"
#include "sim/sim_report.h"
#include "sim_with_image.h"
#include "test_owner.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Blocks 0 to 36: what the connect read brings into the image.
constexpr int ConnectReadBytes = 37 * EepromLayout::BlockSize;
// After a fault on the line the link must be back in step within this.
constexpr int BackInStepMs = 1000;

// A device image that no default could pass for: every byte from a seeded
// generator, with sums of every size in the block replies.
QByteArray DistinctImage();

// The bytes of the image where the program's differs from the device's, the
// first eight of them; empty when none does.
QString ImageDifferences(const unsigned char* program, const QByteArray& device, int from, int to);

// The device module polling nvx-sim over its pseudo-terminal, driven by the
// owner's 50 ms timer as the main window drives it; the simulator's EEPROM is
// `image`. The rig is the one Module while it lives.
class SimPollRig {
public:
    SimPollRig(int model, const QStringList& arguments, const QByteArray& deviceImage = DistinctImage());
    ~SimPollRig();

    SimLineReport Report() { return SimLineReport::From(sim->ErrorLines()); }
    // Starts the sequence timer and switches to the mode, as connecting does.
    void StartPolling(int mode);

    SimWithImage device;
    QByteArray& image = device.image;
    std::unique_ptr<SimProcess>& sim = device.sim;
    TestOwner owner;
    CTRQBaseModule module{&owner};
    bool opened = false;
};
