// The spinner: steps between its limits without wrapping, starts from the
// number its edit shows and writes the new position there.
#include "platform/widgets/up_down.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// A spinner from 1 to `maximum` bound to its edit.
struct SpinnerWithEdit {
    // The limits are set while the spinner has no edit yet; the edit is bound last.
    explicit SpinnerWithEdit(int maximum)
    {
        upDown.SetMin(1);
        upDown.SetMax(maximum);
        upDown.SetAssociate(&edit);
    }
    // Declared before the spinner, so C++ builds the edit first and destroys it last: the spinner
    // bound to its address is gone before the edit is.
    QLineEdit edit;
    TUpDown upDown;
};

} // namespace

class TestUpDown : public QObject {
    Q_OBJECT

private slots:
    void stepsWithinLimits_data();
    void stepsWithinLimits();
    void stepStartsFromTheShownNumber();
    void positionChangeWritesTheEditOnce();
    void arrowButtonsStep();
};

void TestUpDown::stepsWithinLimits_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("position");
    QTest::newRow("up") << 4 << 2 << int(btNext) << 3;
    QTest::newRow("down") << 4 << 2 << int(btPrev) << 1;
    // This row and the next start on a limit and expect to remain there. Wrapping would turn 2
    // into 1 here, and 1 into 8 below.
    QTest::newRow("no wrap at the top") << 2 << 2 << int(btNext) << 2;
    QTest::newRow("no wrap at the bottom") << 8 << 1 << int(btPrev) << 1;
}

void TestUpDown::stepsWithinLimits()
{
    QFETCH(int, maximum);
    QFETCH(int, start);
    QFETCH(int, button);
    QFETCH(int, position);
    SpinnerWithEdit spinner(maximum);
    QLineEdit& edit = spinner.edit;
    TUpDown& upDown = spinner.upDown;
    upDown.SetPosition(start);
    // Attached after SetPosition, so the spy counts what Step does. One click is expected even
    // when the limit blocks the step.
    QSignalSpy clicks(&upDown, &TUpDown::OnClick);

    upDown.Step(static_cast<TUDBtnType>(button));
    QCOMPARE(upDown.Position(), position);
    QCOMPARE(edit.text(), QString::number(position));
    QCOMPARE(clicks.size(), 1);
}

void TestUpDown::stepStartsFromTheShownNumber()
{
    SpinnerWithEdit spinner(8);
    QLineEdit& edit = spinner.edit;
    TUpDown& upDown = spinner.upDown;
    upDown.SetPosition(1);
    // The edit now shows 5 while the position last set is 1. Stepping from the shown number gives
    // 6; stepping from the stored one would give 2.
    edit.setText("5");
    upDown.Step(btNext);
    QCOMPARE(upDown.Position(), 6);
    QCOMPARE(edit.text(), QString("6"));
}

void TestUpDown::positionChangeWritesTheEditOnce()
{
    SpinnerWithEdit spinner(4);
    QLineEdit& edit = spinner.edit;
    TUpDown& upDown = spinner.upDown;
    // Created after the edit is bound, so text written by the binding is not counted.
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    upDown.SetPosition(3);
    upDown.SetPosition(3);
    QCOMPARE(changes.size(), 1);
    // A lowered maximum pulls the position down with it.
    upDown.SetMax(2);
    QCOMPARE(upDown.Position(), 2);
    QCOMPARE(edit.text(), QString("2"));
}

void TestUpDown::arrowButtonsStep()
{
    SpinnerWithEdit spinner(4);
    QLineEdit& edit = spinner.edit;
    TUpDown& upDown = spinner.upDown;
    upDown.SetPosition(1);
    // The clicks go to the button widgets instead of calling Step: two up lead from 1 to 3, one
    // down to 2.
    QTest::mouseClick(upDown.NextButton(), Qt::LeftButton);
    QTest::mouseClick(upDown.NextButton(), Qt::LeftButton);
    QCOMPARE(edit.text(), QString("3"));
    QTest::mouseClick(upDown.PrevButton(), Qt::LeftButton);
    QCOMPARE(edit.text(), QString("2"));
}

QTEST_MAIN(TestUpDown)
#include "tst_up_down.moc"
