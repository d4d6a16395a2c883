// nvx-sim: a simulated NVX multiplexer on a pseudo-terminal.
#include <csignal>
#include <sys/prctl.h>
#include <cstdio>
#include <string>

#include "sim/eeprom_file.h"
#include "sim/factory_image.h"
#include "sim/nvx_device.h"
#include "sim/port_link.h"
#include "sim/pty_port.h"
#include "sim/sim_options.h"
#include "sim/sim_server.h"
#include "sim/sim_signals.h"

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "nvx-sim: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // A simulator left behind by a test or a demo that died would hold its
    // pseudo-terminal forever: it ends with the process that started it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Tests read the reports as they come: each line goes out whole at once.
    std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);
    const ParsedOptions parsed = ParseSimOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "nvx-sim: %s\n%s", parsed.error.c_str(), SimUsage(argv[0]).c_str());
        return 2;
    }
    const SimOptions& options = parsed.options;
    if (options.help) {
        std::fputs(SimUsage(argv[0]).c_str(), stdout);
        return 0;
    }

    EepromImage image = FactoryImage(options.config.model);
    if (!options.eepromFile.empty()) {
        const EepromLoad load = LoadEepromFile(options.eepromFile);
        if (!load.error.empty())
            return Fail(load.error);
        if (load.found)
            image = load.image;
    }
    NvxDevice device(options.config, image);

    SimSignals signals;
    if (!signals.Install())
        return Fail("cannot install signal handlers");
    PtyPort port;
    if (const std::string error = port.Open(); !error.empty())
        return Fail(error);
    PortLink link;
    if (!options.linkPath.empty()) {
        if (const std::string error = link.Create(options.linkPath, port.SlavePath()); !error.empty())
            return Fail(error);
    }

    // The server watches the port from its construction on, so it must
    // exist before a client can learn the path.
    SimServer server(options, device, port, signals);
    std::printf("%s\n", port.SlavePath().c_str());
    std::fflush(stdout);
    server.Run();
    return 0;
}
