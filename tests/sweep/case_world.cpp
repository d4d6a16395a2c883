#include "case_world.h"

#include "device/programm_info.h"
#include "device/rs232.h"
#include "program_state.h"

#include <cstring>

// As the main window's constructor sets them; the serial layer's buffers are
// the program's own globals and start empty.
TProgramStart::TProgramStart()
{
    ResetProgramState();
    ProgrammInfo.ChannelCount = 6;
    ProgrammInfo.DebugLevel = 0;
    ProgrammInfo.ReplyTimeout = 1000;
    std::memset(RxBuffer, 0, sizeof RxBuffer);
    RxCount = 0;
    std::memset(ReplyBuffer, 0, sizeof ReplyBuffer);
}

TCaseWorld::TCaseWorld(const SimOptions& simOptions, const EepromImage& image)
    : device(simOptions, image), owner(device), module(&owner)
{
    Module = &module;
}

TCaseWorld::~TCaseWorld()
{
    Module = nullptr;
}
