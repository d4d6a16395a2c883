#pragma once

// Lamp fill colours as literals, in the old platform's numbers (red in the
// lowest byte), so that tests hold the windows to fixed tables rather than
// to a copy of the colour rules.
namespace LampColour {
constexpr unsigned Yellow = 0x00FFFF;
constexpr unsigned Red = 0x0000FF;
constexpr unsigned Green = 0x00FF00; // "lime" in the colour table
constexpr unsigned Grey = 0x808080;  // a lamp that is off
constexpr unsigned White = 0xFFFFFF; // the square frames
}
