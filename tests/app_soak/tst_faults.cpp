// Faults of the line and the device while the program connects, polls, and
// shows the online overview and the diagnostic window: no freeze, the user
// told what the program says in that case, the device's setups untouched.
#include "fault_soak.h"
#include "program_rig.h"

using namespace SoakDialog;

class TestLinkFaults : public SoakTest {
    Q_OBJECT

private slots:
    void faultIsSurvived_data();
};

void TestLinkFaults::faultIsSurvived_data()
{
    using F = SimFault;
    using P = SoakPhase;
    const DeviceMemory old = DeviceMemory::Old;
    AddSoakRows({
        {"silence: connect", {F::Silence, P::Connect, {NoAnswer}, false, old}},
        {"silence: main cycle, retry", {F::Silence, P::MainCycle, {Retry}, true, old}},
        {"silence: overview", {F::Silence, P::Overview, {Question}, false, old}},
        {"silence: diagnostic", {F::Silence, P::Diagnostic, {DiagnosticStart, Question}, false, old}},
        {"bad sum: connect read", {F::BadSum, P::Connect, {}, true, old}},
        {"split replies: connect", {F::Split, P::Connect, {}, true, old}},
        {"stray bytes: connect", {F::StrayBytes, P::Connect, {NoAnswer}, false, old}},
        // A burst that has passed costs the device check one repeat.
        {"flood: connect", {F::Flood, P::Connect, {}, true, old}},
        {"flood: main cycle", {F::Flood, P::MainCycle, {}, true, old}},
        {"flood: overview", {F::Flood, P::Overview, {}, true, old}},
        {"flood: diagnostic", {F::Flood, P::Diagnostic, {DiagnosticStart, DiagnosticEnd}, true, old}},
        {"noise: main cycle", {F::Noise, P::MainCycle, {}, true, old}},
        {"noise: overview", {F::Noise, P::Overview, {}, true, old}},
        {"noise: diagnostic", {F::Noise, P::Diagnostic, {DiagnosticStart, DiagnosticEnd}, true, old}},
        {"exit: connect", {F::Exit, P::Connect, {NoAnswer}, false, old}},
        {"exit: main cycle", {F::Exit, P::MainCycle, {Question}, false, old}},
        {"exit: overview", {F::Exit, P::Overview, {Question}, false, old}},
        {"exit: diagnostic", {F::Exit, P::Diagnostic, {DiagnosticStart, Question}, false, old}},
    });
}

ZAZERA_PROGRAM_TEST_MAIN(TestLinkFaults)
#include "tst_faults.moc"
