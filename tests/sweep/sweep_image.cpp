#include "sweep_image.h"

#include "sim_poll_rig.h"

#include <algorithm>
#include <array>

namespace {

// 80 80 80 80 00 00 00 02, sum 02 02: behind a stray 02 the program reads
// 02 80 80 80 80 00 00 00 and the sum 02 02, which holds.
constexpr std::array<std::uint8_t, 8> PassesBehind02{0x80, 0x80, 0x80, 0x80, 0x00, 0x00, 0x00, 0x02};
// 80 80 80 80 01 01 01 03, sum 02 06: behind a stray FF (a common noise
// value) the program reads FF 80 80 80 80 01 01 01 and the sum 03 02.
constexpr std::array<std::uint8_t, 8> PassesBehindFF{0x80, 0x80, 0x80, 0x80, 0x01, 0x01, 0x01, 0x03};

void PutBlock(EepromImage& image, int block, const std::array<std::uint8_t, 8>& data)
{
    std::copy(data.begin(), data.end(), image.begin() + NvxEeprom::BlockSize * block);
}

} // namespace

const std::vector<int>& BlocksThatPassShifted()
{
    static const std::vector<int> blocks{10, 30, 45, 58};
    return blocks;
}

EepromImage SweepImage()
{
    const QByteArray distinct = DistinctImage();
    EepromImage image{};
    std::copy(distinct.begin(), distinct.begin() + NvxEeprom::Size, image.begin());
    const std::vector<int>& blocks = BlocksThatPassShifted();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        PutBlock(image, blocks[i], i % 2 == 0 ? PassesBehind02 : PassesBehindFF);
    return image;
}
