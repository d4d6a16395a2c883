// The display after every poll reply: the main window's paint handler runs,
// but only a lamp whose colour changed and a status-bar panel whose text
// changed are drawn again; the device picture is not redrawn.
#include "peer_device.h"
#include "program_rig.h"
#include "test_waits.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "platform/widgets/shape.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>

namespace {

// NVX-8000 status reply: eight mode bytes, then red, green and output lamps.
QByteArray StatusReply(char red) { return QByteArray(8, '\0') + QByteArray(1, red) + QByteArray(2, '\0'); }

// Every paint of the main window and its children, by widget.
class PaintRecorder : public QObject {
public:
    PaintRecorder() { qApp->installEventFilter(this); }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }

    void Clear() { painted_.clear(); }
    // The widgets of the main window painted since the last Clear, with the
    // region painted, in the window's coordinates.
    QString PaintedBeyond(const QRegion& allowed) const
    {
        QStringList beyond;
        for (auto it = painted_.cbegin(); it != painted_.cend(); ++it)
            if (!allowed.contains(it.value().boundingRect()) || !(it.value() - allowed).isEmpty())
                beyond << QStringLiteral("%1 %2").arg(it.key()).arg(RectText(it.value().boundingRect()));
        beyond.sort();
        return beyond.join(", ");
    }
    int Paints(QWidget* widget) const { return counts_.value(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && (widget == MainForm || MainForm->isAncestorOf(widget))) {
            const QRegion region =
                static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(MainForm, QPoint()));
            const QString name =
                widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
            painted_[name] += region;
            ++counts_[widget];
        }
        return false;
    }

private:
    static QString RectText(const QRect& r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    QHash<QString, QRegion> painted_;
    QHash<QWidget*, int> counts_;
};

QRegion AreaOf(QWidget* widget) { return QRegion(QRect(widget->mapTo(MainForm, QPoint()), widget->size())); }

} // namespace

class TestPollRepaint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void onlyWhatChangedIsDrawnAgain();
};

void TestPollRepaint::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestPollRepaint::onlyWhatChangedIsDrawnAgain()
{
    PeerDevice peer(NvxConfig::ForModel(2));
    peer.statusReply = StatusReply(0x00);
    ProgramRig rig;
    QVERIFY2(rig.Start(1, peer.SlavePath()), qPrintable(rig.Error()));
    QVERIFY(rig.ConnectAndWaitForRead());
    // Let the connect's own changes (picture, captions) be drawn.
    QVERIFY(peer.WaitForRequests(static_cast<int>(peer.Requests().size()) + 10));
    QTest::qWait(TestWaits::TwoStepsMs);

    PaintRecorder paints;
    QVERIFY(peer.WaitForRequests(static_cast<int>(peer.Requests().size()) + 30));
    QTest::qWait(TestWaits::SequenceTickMs);
    QCOMPARE(paints.PaintedBeyond(QRegion()), QString());

    // Lamp 0 turns red: the next reply colours it, and only its place is
    // drawn again (its frame and the picture show around the circle).
    TShape* lamp0 = MainForm->LedShapes[0];
    paints.Clear();
    peer.statusReply = StatusReply(0x01);
    QTRY_COMPARE(lamp0->BrushColor(), TColor(0x0000FF));
    QVERIFY(peer.WaitForRequests(static_cast<int>(peer.Requests().size()) + 30));
    QTest::qWait(TestWaits::SequenceTickMs);
    QCOMPARE(paints.PaintedBeyond(AreaOf(lamp0)), QString());
    QVERIFY(paints.Paints(lamp0) >= 1);
    QCOMPARE(rig.Shown().size(), 0);
}

ZAZERA_PROGRAM_TEST_MAIN(TestPollRepaint)
#include "tst_poll_repaint.moc"
