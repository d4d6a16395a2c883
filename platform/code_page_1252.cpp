#include "platform/code_page_1252.h"

#include <array>

namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the code page is
// ISO 8859-1, whose bytes equal their Unicode code points.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t CharacterOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControlRange[byte - 0x80];
    return byte;
}

// The byte of a character, or -1 when the code page has none.
int ByteOf(char16_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return character;
    for (unsigned i = 0; i < HighControlRange.size(); ++i)
        if (HighControlRange[i] == character)
            return int(0x80 + i);
    return -1;
}

} // namespace

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(QChar(CharacterOf(static_cast<unsigned char>(byte))));
    return text;
}

QByteArray EncodeWindows1252(const QString& text, bool* lossless)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool complete = true;
    for (const QChar character : text) {
        const int byte = ByteOf(character.unicode());
        if (byte < 0) {
            complete = false;
            // A character outside the basic plane takes two code units but
            // stands for one character: one replacement for it.
            if (character.isLowSurrogate())
                continue;
            bytes.append('?');
        } else {
            bytes.append(char(byte));
        }
    }
    if (lossless)
        *lossless = complete;
    return bytes;
}
