#pragma once

// The bytes the program and the multiplexer exchange on the serial line: the
// request letters, the lengths of the replies and the check of a block reply.

// Request letters; every request is the letter and one or two parameters.
constexpr unsigned char CmdIdent = 'I';
constexpr unsigned char CmdStatus = 'Q';
constexpr unsigned char CmdControl = 'X';
constexpr unsigned char CmdDiagMode = 'M';
constexpr unsigned char CmdDiagChannel = 'T';
constexpr unsigned char CmdBlockRead = 'f';
constexpr unsigned char CmdWriteLow = 'S';
constexpr unsigned char CmdWriteHigh = 's';
constexpr unsigned char CmdStatusPoll = 'd';
constexpr unsigned char CmdChannelData = 'G';
constexpr unsigned char CmdPulseControl = 'g';

// Reply lengths; the status and channel replies grow with the slot count.
constexpr int StatusReplyLength(int slotCount) // 'd': 3, 6 or 11
{
    return slotCount == 2 ? 3 : slotCount == 4 ? 6 : 11;
}
constexpr int ChannelReplyLength(int slotCount) // 'G': slotCount + 8
{
    return slotCount + 8;
}
constexpr int PulseReplyLength = 5;  // 'g'
constexpr int BlockReplyLength = 10; // 'f': 8 data bytes, sum high, sum low
constexpr int BlockDataLength = 8;

// Whether a block reply's last two bytes (high first) are the sum of its
// eight data bytes.
constexpr bool BlockSumMatches(const unsigned char* reply)
{
    unsigned sum = 0;
    for (int i = 0; i < BlockDataLength; ++i)
        sum += reply[i];
    return sum == reply[BlockDataLength] * 256u + reply[BlockDataLength + 1];
}
