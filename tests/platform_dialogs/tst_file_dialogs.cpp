// The file dialog as the program runs it (Qt's own dialog): with or without
// the side list of places.
#include "modal_dialog_driver.h"
#include "platform/widgets/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

namespace {

// The side list as one running dialog showed it.
struct TPlacesBar {
    bool found = false;
    bool visible = false;
    int width = 0;
    QList<QUrl> places;
};

// Runs a save dialog with or without the places bar and looks at it while it
// is open; the dialog is then cancelled, after the user has made the given
// places its own when there are any.
TPlacesBar PlacesBarOfDialog(bool placesBar, const QList<QUrl>& usersPlaces = {})
{
    TPlacesBar seen;
    WhenModalDialogRuns([&seen, usersPlaces](QWidget* dialog) {
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        QWidget* sidebar = fileDialog ? fileDialog->findChild<QWidget*>(QStringLiteral("sidebar")) : nullptr;
        if (sidebar) {
            seen.found = true;
            seen.visible = sidebar->isVisible();
            seen.width = sidebar->width();
            seen.places = fileDialog->sidebarUrls();
            if (!usersPlaces.isEmpty())
                fileDialog->setSidebarUrls(usersPlaces);
        }
        if (fileDialog)
            fileDialog->reject();
    });
    TFileDialogRequest request;
    request.caption = QStringLiteral("Speichern unter");
    request.filter = QStringLiteral("Alle Dateien (*)");
    request.placesBar = placesBar;
    ExecuteSaveDialog(nullptr, request);
    return seen;
}

}  // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void placesBarShownOrHidden_data();
    void placesBarShownOrHidden();
    void hiddenBarLeavesTheNextDialogsAlone();
};

void TestFileDialogs::initTestCase()
{
    // Qt's file dialog keeps its state in the user's settings: the tests'
    // go to a place of their own, emptied first.
    QStandardPaths::setTestModeEnabled(true);
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).remove("QtProject.conf");
}

void TestFileDialogs::placesBarShownOrHidden_data()
{
    QTest::addColumn<bool>("placesBar");
    QTest::newRow("with places bar") << true;
    QTest::newRow("without places bar") << false;
}

void TestFileDialogs::placesBarShownOrHidden()
{
    QFETCH(bool, placesBar);
    const TPlacesBar seen = PlacesBarOfDialog(placesBar);
    QVERIFY(seen.found);
    QCOMPARE(seen.visible, placesBar);
}

void TestFileDialogs::hiddenBarLeavesTheNextDialogsAlone()
{
    // The places a user has made his own, kept by the dialog that closes.
    const QList<QUrl> usersPlaces = {QUrl::fromLocalFile(QDir::tempPath()), QUrl::fromLocalFile(QDir::homePath())};
    PlacesBarOfDialog(true, usersPlaces);
    const TPlacesBar before = PlacesBarOfDialog(true);
    QVERIFY(before.found && before.visible && before.width > 0);
    QCOMPARE(before.places, usersPlaces);

    QVERIFY(PlacesBarOfDialog(false).found);
    const TPlacesBar after = PlacesBarOfDialog(true);
    QVERIFY(after.found);
    QVERIFY(after.visible);
    QCOMPARE(after.width, before.width);
    QCOMPARE(after.places, usersPlaces);
}

QTEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"
