#include "poll_device.h"

namespace {

// The status reply lengths again, on purpose: a wrong value in the program's
// protocol header must not pass unseen.
int StatusLength(int slotCount) { return slotCount == 2 ? 3 : slotCount == 4 ? 6 : 11; }

QByteArray Pattern(int first, int length)
{
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes.append(static_cast<char>(first + i));
    return bytes;
}

QByteArray WithSum(QByteArray data, unsigned sum)
{
    data.append(static_cast<char>(sum >> 8));
    data.append(static_cast<char>(sum & 0xFF));
    return data;
}

unsigned SumOf(const QByteArray& data)
{
    unsigned sum = 0;
    for (char c : data)
        sum += static_cast<unsigned char>(c);
    return sum;
}

} // namespace

PollDevice::PollDevice(int slotCount)
    : status(Pattern(0x10, StatusLength(slotCount))), pulse(QByteArray::fromHex("0102030405")), slotCount_(slotCount)
{
}

unsigned char PollDevice::ImageByte(int address)
{
    // Large byte values make a sum above 255, so the high sum byte matters.
    return static_cast<unsigned char>(0x80 + (address * 7 + 3) % 0x7F);
}

QByteArray PollDevice::ChannelReply(int channel) const { return Pattern(0x40 + 0x10 * channel, slotCount_ + 8); }

QByteArray PollDevice::BlockReply(int block) const
{
    QByteArray data;
    for (int i = 0; i < 8; ++i)
        data.append(static_cast<char>(ImageByte(8 * block + i)));
    return WithSum(data, SumOf(data));
}

QByteArray PollDevice::FirstReadOfBadBlock(int block) const
{
    // Other bytes than the good read, so a test sees them overwritten.
    QByteArray data = BlockReply(block).left(8);
    for (char& c : data)
        c = static_cast<char>(~c);
    return WithSum(data, SumOf(data) + 1);
}

QByteArray PollDevice::Answer(const QByteArray& request)
{
    if (silent || (answerLimit_ >= 0 && answered_ >= answerLimit_))
        return {};
    const int parameter = static_cast<unsigned char>(request[1]);
    QByteArray reply;
    switch (request[0]) {
    case 'd': reply = status; break;
    case 'G': reply = ChannelReply(parameter); break;
    case 'g': reply = pulse; break;
    case 'f':
        if (parameter == badSumBlock_ && !badBlockRead_) {
            badBlockRead_ = true;
            reply = FirstReadOfBadBlock(parameter);
        } else {
            reply = BlockReply(parameter);
        }
        break;
    default: return {};
    }
    ++answered_;
    return reply;
}
