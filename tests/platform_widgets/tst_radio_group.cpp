/*
 * Changes the selection of a radio group by program and by mouse, and counts the Click signals
 * with a spy. The spy is created after the starting state has been set, so it sees only the change
 * under test. The remaining tests cover clearing and renaming items and their order on screen.
 */
#include "platform/widgets/radio_group.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

// The radio group's click event runs when the selection changes to an item,
// by the program as by the user, and at no other time.
class TestRadioGroup : public QObject {
    Q_OBJECT
private slots:
    void programChanges_data();
    void programChanges();
    void userClicks();
    void clearingItemsLeavesNoSelection();
    void itemTextsKeepTheirCount();
    void itemsFillColumnByColumn();
};

// An index past the last item is ignored and keeps the selection: with three items, 3 leaves item
// 1 selected. Clearing with -1 works but does not click, and a disabled group still clicks when
// the program changes it.
void TestRadioGroup::programChanges_data()
{
    QTest::addColumn<int>("start");   // -1: none selected
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("selected");
    QTest::newRow("from none to an item") << -1 << 1 << true << 1 << 1;
    QTest::newRow("to another item") << 0 << 2 << true << 1 << 2;
    QTest::newRow("the item already selected") << 2 << 2 << true << 0 << 2;
    QTest::newRow("clearing the selection") << 1 << -1 << true << 0 << -1;
    QTest::newRow("clearing when none is selected") << -1 << -1 << true << 0 << -1;
    QTest::newRow("beyond the items") << 1 << 3 << true << 0 << 1;
    QTest::newRow("while disabled") << 0 << 1 << false << 1 << 1;
}

void TestRadioGroup::programChanges()
{
    QFETCH(int, start);
    QFETCH(int, index);
    QFETCH(bool, enabled);
    TRadioGroup group;
    group.SetItems({"a", "b", "c"});
    group.SetItemIndex(start);
    group.setEnabled(enabled);
    QSignalSpy clicks(&group, &TRadioGroup::Click);
    group.SetItemIndex(index);
    // QTEST compares with the named column of the current row and needs the same type, hence the
    // cast to int.
    QTEST(int(clicks.count()), "clicks");
    QTEST(group.ItemIndex(), "selected");
    // With no selection ItemIndex() is -1, which matches no button, so all of them must be
    // unchecked.
    for (int i = 0; i < group.ItemCount(); ++i)
        QCOMPARE(group.Button(i)->isChecked(), i == group.ItemIndex());
}

void TestRadioGroup::userClicks()
{
    TRadioGroup group;
    group.SetItems({"a", "b"});
    group.show();
    QSignalSpy clicks(&group, &TRadioGroup::Click);
    QTest::mouseClick(group.Button(1), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(group.ItemIndex(), 1);
    // A second click on the selected button changes nothing and must not be counted.
    QTest::mouseClick(group.Button(1), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QTest::mouseClick(group.Button(0), Qt::LeftButton);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(group.ItemIndex(), 0);
}

void TestRadioGroup::clearingItemsLeavesNoSelection()
{
    TRadioGroup group;
    group.SetItems({"a", "b"});
    group.SetItemIndex(0);
    // Removing the items also drops the selection; if index 0 were kept, selecting item 0 later
    // would not count as a change.
    group.ClearItems();
    QCOMPARE(group.ItemIndex(), -1);
    QCOMPARE(group.ItemCount(), 0);
    // With the same items again, selecting item 0 is a change and clicks.
    group.SetItems({"a", "b"});
    QSignalSpy clicks(&group, &TRadioGroup::Click);
    group.SetItemIndex(0);
    QCOMPARE(clicks.count(), 1);
}

void TestRadioGroup::itemTextsKeepTheirCount()
{
    TRadioGroup group;
    group.SetItems({"a", "b"});
    group.SetItemText(1, "Dunkel");
    // Index 2 is one past the end. The text is dropped, not appended, so the list keeps its two
    // items.
    group.SetItemText(2, "none");
    QCOMPARE(group.Items(), QStringList({"a", "Dunkel"}));
}

void TestRadioGroup::itemsFillColumnByColumn()
{
    TRadioGroup group;
    group.SetColumns(2);
    group.SetItems({"a", "b", "c", "d"});
    group.show();
    // The buttons get their final positions only once the group is shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    // Two rows: b under a, c beside a.
    QCOMPARE(group.Button(1)->x(), group.Button(0)->x());
    // Filling row by row would put b beside a instead and fail here.
    QVERIFY(group.Button(1)->y() > group.Button(0)->y());
    QVERIFY(group.Button(2)->x() > group.Button(0)->x());
    QCOMPARE(group.Button(2)->y(), group.Button(0)->y());
}

QTEST_MAIN(TestRadioGroup)
#include "tst_radio_group.moc"
