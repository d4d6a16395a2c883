#pragma once
#include "sim/sim_process.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// nvx-sim as a child process with this EEPROM image, started with the extra
// arguments.
class SimWithImage {
public:
    SimWithImage(int model, const QByteArray& deviceImage, const QStringList& arguments);
    bool Started() const { return sim && sim->Started(); }

    QTemporaryDir dir;
    QByteArray image;
    std::unique_ptr<SimProcess> sim;
};
