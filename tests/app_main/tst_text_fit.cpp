// Every text on a push button, label, check box or radio button of every
// window fits the control, in German and in English: a text wider than its
// control is cut off (or runs over the button's frame) at the window's
// designed size.
#include "program_rig.h"
#include "program_windows.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>
#include <memory>

namespace {

// The text of a control whose text is checked; empty for any other control.
QString CheckedText(const QWidget* control)
{
    if (qobject_cast<const QPushButton*>(control) || qobject_cast<const QCheckBox*>(control) ||
        qobject_cast<const QRadioButton*>(control))
        return static_cast<const QAbstractButton*>(control)->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

// What the style puts beside a button's text: the frame and margin of a
// push button, the indicator and its spacing of a check box or radio button.
int ButtonMargins(const QAbstractButton* button)
{
    const QStyle* style = button->style();
    QStyleOptionButton option;
    option.initFrom(button);
    auto metric = [&](QStyle::PixelMetric which) { return style->pixelMetric(which, &option, button); };
    if (qobject_cast<const QPushButton*>(button))
        return metric(QStyle::PM_ButtonMargin) + 2 * metric(QStyle::PM_DefaultFrameWidth);
    if (qobject_cast<const QRadioButton*>(button))
        return metric(QStyle::PM_ExclusiveIndicatorWidth) + metric(QStyle::PM_RadioButtonLabelSpacing);
    return metric(QStyle::PM_IndicatorWidth) + metric(QStyle::PM_CheckBoxLabelSpacing);
}

// How many pixels the control lacks for its text; 0 or less when it fits.
int Shortfall(const QWidget* control, const QString& text)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // A wrapped text fits when its lines fit the label's height.
        if (label->wordWrap())
            return label->heightForWidth(label->width()) - label->height();
        const int room = label->contentsRect().width() - 2 * label->margin();
        return label->fontMetrics().size(0, text).width() - room;
    }
    const auto* button = static_cast<const QAbstractButton*>(control);
    return button->fontMetrics().size(Qt::TextShowMnemonic, text).width() + ButtonMargins(button) - button->width();
}

// A control without a name of its own is named by its parent and its class.
QString ControlName(const QWidget* control)
{
    if (!control->objectName().isEmpty())
        return control->objectName();
    return control->parentWidget()->objectName() + QLatin1Char('/') + QLatin1String(control->metaObject()->className());
}

// "name 'text': N px short" for every shown control whose text is cut off.
QStringList ClippedTexts(QWidget* window)
{
    QStringList clipped;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        const QString text = CheckedText(control);
        if (text.isEmpty() || !control->isVisibleTo(window))
            continue;
        const int shortfall = Shortfall(control, text);
        if (shortfall > 0)
            clipped << QStringLiteral("%1 '%2': %3 px short").arg(ControlName(control), text).arg(shortfall);
    }
    return clipped;
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TProgramSession::PrepareApplication(); }
    void cleanup() { session_.reset(); }

    void everyTextFits_data();
    void everyTextFits();
    void statusBarHoldsItsLongestTexts_data();
    void statusBarHoldsItsLongestTexts();

private:
    void StartWindows(int language);

    std::unique_ptr<TProgramSession> session_;
};

void TestTextFit::everyTextFits_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("language");
    for (const QString& window : ProgramWindowNames()) {
        QTest::addRow("%s, German", qPrintable(window)) << window << 0;
        QTest::addRow("%s, English", qPrintable(window)) << window << 1;
    }
}

void TestTextFit::StartWindows(int language)
{
    session_ = std::make_unique<TProgramSession>();
    session_->files.CreateHelpFile();
    session_->files.WriteIni(QStringLiteral("[General]\r\nLanguage=%1\r\n").arg(language).toLatin1());
    CreateProgramWindows();
    QCOMPARE(ProgrammInfo.Language, language);
}

void TestTextFit::everyTextFits()
{
    QFETCH(QString, window);
    QFETCH(int, language);
    StartWindows(language);
    QWidget* shown = OpenProgramWindow(window);
    QVERIFY2(shown, qPrintable(window));
    const QStringList clipped = ClippedTexts(shown);
    shown->hide();
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

void TestTextFit::statusBarHoldsItsLongestTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("German") << 0;
    QTest::newRow("English") << 1;
}

// Connected at the highest port number: the widest texts of the panels,
// whose widths are fixed.
void TestTextFit::statusBarHoldsItsLongestTexts()
{
    QFETCH(int, language);
    StartWindows(language);
    QVERIFY(OpenProgramWindow(QStringLiteral("main window")));
    ProgrammInfo.Comport = 255;
    Module->PortOpen = 1;
    Module->ModelCode = 2;
    QString connection, model, version;
    Module->StatusTexts(connection, model, version);
    Module->PortOpen = 0;
    MainForm->StatusPanels[0]->setText(connection);
    MainForm->StatusPanels[1]->setText(model);
    MainForm->StatusPanels[2]->setText(version);
    const QStringList clipped = ClippedTexts(MainForm);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

ZAZERA_PROGRAM_TEST_MAIN(TestTextFit)
#include "tst_text_fit.moc"
