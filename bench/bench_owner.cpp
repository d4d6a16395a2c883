#include "bench_owner.h"

#include "device/rs232.h"
#include "device/trqmodule.h"

BenchOwner::BenchOwner()
{
    timer1.setInterval(50);
    QObject::connect(&timer1, &QTimer::timeout, [this] {
        if (Module->RxTimedOut) {
            ++timeOuts;
            Module->RxTimedOut = 0;
        }
        Module->TxIdle();
    });
    port.OnDataReceived = [this](TCommPort*, const unsigned char* buffer, unsigned length) {
        ++chunks;
        DataReceived(buffer, length);
    };
}
