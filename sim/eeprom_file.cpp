/*
 * Reads and writes the EEPROM image as a raw binary file and reports failures as text that names
 * the path.
 */
#include "sim/eeprom_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

EepromLoad LoadEepromFile(const std::string& path)
{
    EepromLoad load;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno != ENOENT)
            load.error = path + ": " + std::strerror(errno);
        return load;
    }
    load.found = true;
    const size_t got = std::fread(load.image.data(), 1, load.image.size(), f);
    // One read past the image exposes a longer file: 513 bytes fill the image and still leave one.
    const bool longer = std::fgetc(f) != EOF;
    std::fclose(f);
    if (got != load.image.size() || longer)
        load.error = path + ": not an EEPROM image of 512 bytes";
    return load;
}

std::string SaveEepromFile(const std::string& path, const EepromImage& image)
{
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return temp + ": " + std::strerror(errno);
    const bool written = std::fwrite(image.data(), 1, image.size(), f) == image.size();
    // fclose flushes the buffer, so a full disk may show up only here.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        // The text is built before remove, which could overwrite errno.
        const std::string error = path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return error;
    }
    return {};
}
