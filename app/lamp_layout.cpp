/*
 * Works out, from the model and the device's values alone, where the shapes of the device picture
 * stand, whether they show, and which colours and output bits apply. LampPlacement starts from
 * default shapes, so whatever a model's helper leaves unset is hidden and has no coordinates.
 * Lamps and frames share one array, each frame ten places after its lamp.
 */
#include "app/lamp_layout.h"

#include "device/trqmodule.h"

#include <algorithm>

namespace {

// The lamp index must be 0 to 9, since the frame is written at that index plus ten.
void Place(std::array<TShapePlacement, ShapeCount>& shapes, int lamp, int left, int top, bool visible)
{
    shapes[lamp] = {visible, true, left, true, top};
    // The frame sits one pixel up and left, so the lamp has a white margin.
    shapes[lamp + FirstFrame] = {visible, true, left - 1, true, top - 1};
}

void PlaceLargeModel(std::array<TShapePlacement, ShapeCount>& shapes, int visibleChannels)
{
    // All eight are placed, 14 pixels apart. With six visible channels, lamps 6 and 7 still get
    // left edges 221 and 235 but stay hidden.
    for (int i = 0; i < 8; ++i)
        Place(shapes, i, 137 + 14 * i, 142, i < visibleChannels);
    Place(shapes, OutputLamp1, 277, 115, true);
    Place(shapes, OutputLamp2, 295, 115, true);
}

void PlaceNvx2000(std::array<TShapePlacement, ShapeCount>& shapes)
{
    // Every shape gets the row's top; only the four shown get a left, the
    // hidden ones keep theirs.
    for (int i = 0; i < ShapeCount; ++i) {
        shapes[i].hasTop = true;
        shapes[i].top = i < FirstFrame ? 125 : 124;
    }
    const int lamps[] = {0, 1, OutputLamp1, OutputLamp2};
    const int lefts[] = {186, 201, 222, 237};
    for (int k = 0; k < 4; ++k)
        Place(shapes, lamps[k], lefts[k], 125, true);
}

void PlaceFourSlotModel(std::array<TShapePlacement, ShapeCount>& shapes)
{
    for (int i = 0; i < 8; ++i)
        Place(shapes, i, 192 + 14 * i, 120, true);
}

} // namespace

std::array<TShapePlacement, ShapeCount> LampPlacement(int model)
{
    std::array<TShapePlacement, ShapeCount> shapes{};
    switch (model) {
    case ModelNvx6000: PlaceLargeModel(shapes, 6); break;
    case ModelNvx8000: PlaceLargeModel(shapes, 8); break;
    case ModelNvx2000: PlaceNvx2000(shapes); break;
    case ModelNvx4000:
    case ModelNvx3000: PlaceFourSlotModel(shapes); break;
    default: break;
    }
    return shapes;
}

unsigned LampColour(bool red, bool green)
{
    if (red && green)
        return LampColor::Yellow;
    if (red)
        return LampColor::Red;
    if (green)
        return LampColor::Green;
    return LampColor::Grey;
}

unsigned OutputBits(int model, unsigned out)
{
    auto bit = [out](int n) { return (out >> n) & 1u; };
    switch (model) {
    // Gathers each output's red and green bit side by side: 0x44 (bits 2 and 6) gives 3, output 1
    // with both colours; 0x88 gives 12, the same for output 2.
    case ModelNvx2000: return bit(2) | bit(6) << 1 | bit(3) << 2 | bit(7) << 3;
    case ModelNvx4000: return 0;
    default: return out & 0x0F;
    }
}

int ColouredChannelLamps(int model, int channelCount)
{
    const int n = model == ModelNvx4000 ? 8 : channelCount;
    // Keeps the result usable as a loop limit over the channel lamps: 10 becomes 8, and -1 becomes
    // 0.
    return std::clamp(n, 0, 8);
}
