/*
 * Traces written bytes first, then hands them to the simulated device, in virtual time.
 */
#include "virtual_port.h"

#include "simulated_device.h"

void TVirtualPort::Write(const unsigned char* bytes, int count)
{
    trace_.AddWrite(bytes, count, clock_.NowNs());
    line_.Received(bytes, static_cast<size_t>(count), clock_.NowSeconds());
}
