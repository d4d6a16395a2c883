#pragma once
#include <QByteArray>

// A stand-in for the multiplexer that answers the poll requests ('d', 'G',
// 'g', 'f') with the reply lengths of a device with the given slot count.
// The reply contents are fixed patterns, so every field the module stores
// can be traced back to its byte in a reply.
class PollDevice {
public:
    explicit PollDevice(int slotCount);

    // The answer to one request; empty when the device stays silent.
    QByteArray Answer(const QByteArray& request);

    // Reply patterns; status and pulse may be replaced by a test.
    QByteArray status;
    QByteArray pulse;
    QByteArray ChannelReply(int channel) const;
    QByteArray BlockReply(int block) const;
    // The EEPROM content the block replies carry.
    static unsigned char ImageByte(int address);

    // Fault switches.
    void AnswerOnly(int count) { answerLimit_ = count; } // -1: no limit
    void BadSumOnFirstRead(int block) { badSumBlock_ = block; }
    bool silent = false;

private:
    QByteArray FirstReadOfBadBlock(int block) const;

    int slotCount_;
    int answerLimit_ = -1;
    int answered_ = 0;
    int badSumBlock_ = -1;
    bool badBlockRead_ = false;
};
