/*
 * The rig points the global Module at its own device module and opens it on the peer's terminal;
 * the test then chooses who answers and starts the timer. The script functions turn requests into
 * short text.
 */
#include "poll_rig.h"

#include <QStringList>

PollRig::PollRig()
{
    Module = &module;
    opened_ = module.Open(peer.SlavePath().toLocal8Bit().constData()) == 0;
}

PollRig::~PollRig()
{
    // The timer stops first, so that no tick polls a module being closed.
    owner.timer1.stop();
    module.SetLogMemo(nullptr);
    module.Close();
    Module = nullptr;
}

void PollRig::AnswerWith(PollDevice& device)
{
    // Captured by reference: the device must outlive its use by the peer.
    peer.SetResponder([&device](const QByteArray& request) { return device.Answer(request); });
}

void PollRig::StartPolling(int mode)
{
    owner.timer1.start();
    module.SetTxMode(mode);
}

QString Script(const QByteArray& request)
{
    const QChar command = QChar::fromLatin1(request[0]);
    const int parameter = static_cast<unsigned char>(request[1]);
    // 'G' and 'f' keep a zero, giving "G0" or "f0".
    if (parameter == 0 && (command == u'd' || command == u'g'))
        return QString(command);
    return QString(command) + QString::number(parameter);
}

QString Script(const QList<QByteArray>& requests)
{
    QStringList words;
    for (const QByteArray& request : requests)
        words.append(Script(request));
    return words.join(u' ');
}

QString BlockScript(int first, int last)
{
    QStringList words;
    for (int block = first; block <= last; ++block)
        words.append(QStringLiteral("f%1").arg(block));
    return words.join(u' ');
}
