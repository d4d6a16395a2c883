#pragma once
#include <array>

// Where the lamps of the main window's device picture are, and what colour
// a lamp shows. Colours are the old platform's colour numbers (red in the
// lowest byte).
namespace LampColor {
constexpr unsigned Yellow = 0x00FFFF;
constexpr unsigned Red = 0x0000FF;
constexpr unsigned Green = 0x00FF00;
constexpr unsigned Grey = 0x808080;
constexpr unsigned White = 0xFFFFFF;
}

constexpr int LampCount = 10;      // 0..7 channel lamps, 8 and 9 output lamps
constexpr int ShapeCount = 20;     // 10..19: the white frame of lamp index - 10
constexpr int FirstFrame = 10;
constexpr int OutputLamp1 = 8;
constexpr int OutputLamp2 = 9;
constexpr int LampSize = 11;
constexpr int FrameSize = 13;

// A coordinate that is not set leaves the shape where it was.
struct TShapePlacement {
    bool visible = false;
    bool hasLeft = false;
    int left = 0;
    bool hasTop = false;
    int top = 0;
};

// Visibility and position of all 20 shapes for a model picture (0 the logo).
std::array<TShapePlacement, ShapeCount> LampPlacement(int model);

// Yellow when both bits are set, red or green for one, grey for none.
unsigned LampColour(bool red, bool green);

// The four output bits (output 1 red, output 1 green, output 2 red, output
// 2 green) taken from the device's output byte, by model.
unsigned OutputBits(int model, unsigned outFlags);

// How many channel lamps a paint colours: the channel count, all eight on
// the NVX-4000, never more than the eight lamps there are.
int ColouredChannelLamps(int model, int channelCount);
