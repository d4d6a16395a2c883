#include "test_owner.h"

#include "device/rs232.h"
#include "device/trqmodule.h"

TestOwner::TestOwner()
{
    timer1.setInterval(50);
    // The tick as the main window runs it, minus the question: a flagged
    // time-out stops the timer and is counted.
    QObject::connect(&timer1, &QTimer::timeout, [this] {
        if (Module->RxTimedOut) {
            timer1.stop();
            ++timeoutTicks;
            return;
        }
        Module->TxIdle(TxIdleByTimer);
    });
    port.OnDataReceived = [](TCommPort*, const unsigned char* buffer, unsigned length) {
        DataReceived(buffer, length);
    };
}

void TestOwner::Refresh()
{
    ++refreshes;
    if (onRefresh)
        onRefresh();
}
