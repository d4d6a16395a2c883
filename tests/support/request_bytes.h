#pragma once
#include <QByteArray>
#include <initializer_list>

// Byte strings for the tests: a request as the program sends it, and any
// bytes written as numbers.
inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

inline QByteArray Request(char command, int parameter = 0) { return Bytes({command, parameter}); }

inline QByteArray Request(char command, int first, int second) { return Bytes({command, first, second}); }
