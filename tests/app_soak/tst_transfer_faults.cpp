// Faults of the line and the device while the editor reads and writes the
// setups, and whole sessions with a fault present throughout: no freeze, the
// failure told to the user, and the device left with its old setups, the new
// ones with a valid checksum, or the new bytes up to a failed write and no
// reset.
#include "fault_soak.h"
#include "program_rig.h"

using namespace SoakDialog;

class TestTransferFaults : public SoakTest {
    Q_OBJECT

private slots:
    void faultIsSurvived_data();
};

void TestTransferFaults::faultIsSurvived_data()
{
    using F = SimFault;
    using P = SoakPhase;
    using M = DeviceMemory;
    const QStringList session{DiagnosticStart, DiagnosticEnd, Transmit};
    AddSoakRows({
        {"silence: editor read", {F::Silence, P::EditorRead, {NoAnswer, Question}, false, M::Old}},
        {"silence: editor write",
         {F::Silence, P::EditorWrite, {Transmit, NoAnswer, Question}, false, M::WrittenUpToFailure}},
        // A reply spoilt once costs the editor's read one repeat.
        {"bad sum: editor read, then again", {F::BadSum, P::EditorRead, {Transmit, Transmit}, true, M::New}},
        {"flood: editor read", {F::Flood, P::EditorRead, {Transmit}, true, M::New}},
        // The writes are one sequence, and a spoilt acknowledgement costs its
        // write a repeat: a flood among them is got through.
        {"flood: editor write", {F::Flood, P::EditorWrite, {Transmit}, true, M::New}},
        {"exit: editor read", {F::Exit, P::EditorRead, {NoAnswer, Question}, false, M::Old}},
        {"exit: editor write", {F::Exit, P::EditorWrite, {Transmit, NoAnswer, Question}, false, M::WrittenUpToFailure}},
        {"split replies: every phase", {F::Split, P::EveryPhase, session, true, M::New}},
    });
}

ZAZERA_PROGRAM_TEST_MAIN(TestTransferFaults)
#include "tst_transfer_faults.moc"
