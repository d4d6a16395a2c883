// The INI file against any file content and any names and values:
// - read and written back unchanged, the file keeps every byte;
// - the program's four settings written into it read back as written;
// - a name or value that the file cannot hold is refused with EPlatformError,
//   and one that it accepts reads back as written.
#include "fuzz/fuzz_check.h"
#include "platform/code_page_1252.h"
#include "platform/ini_file.h"
#include "platform/platform_error.h"

#include <QFile>

#include <fuzzer/FuzzedDataProvider.h>

namespace {

QString FilePath() { return FuzzScratchPath(QStringLiteral("zazera.ini")); }

void WriteFile(const QByteArray& content)
{
    QFile file(FilePath());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
    file.write(content);
}

QByteArray ReadFile()
{
    QFile file(FilePath());
    FUZZ_CHECK(file.open(QIODevice::ReadOnly), "cannot read the output file");
    return file.readAll();
}

// A text as the fuzzer gives it: either any Windows-1252 text or any UTF-8,
// which brings characters the code page does not have.
QString TakeText(FuzzedDataProvider& input, size_t maxLength)
{
    const bool utf8 = input.ConsumeBool();
    const std::string bytes = input.ConsumeRandomLengthString(maxLength);
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return utf8 ? QString::fromUtf8(raw) : DecodeWindows1252(raw);
}

bool HoldsOnOneLine(const QString& text)
{
    return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

bool InCodePage(const QString& text)
{
    bool lossless = false;
    EncodeWindows1252(text, &lossless);
    return lossless;
}

// What a value reads back as: the file keeps no blanks around a value.
QString WithoutOuterBlanks(const QString& value)
{
    auto blank = [](QChar c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    qsizetype first = 0;
    qsizetype last = value.size();
    while (first < last && blank(value[first]))
        ++first;
    while (last > first && blank(value[last - 1]))
        --last;
    return value.mid(first, last - first);
}

struct Settings {
    int language;
    int comport;
    QString setFile;
    bool tooltips;
};

void WriteSettings(TIniFile& ini, const Settings& settings)
{
    const QString general = QStringLiteral("General");
    ini.WriteInteger(general, QStringLiteral("Language"), settings.language);
    ini.WriteInteger(general, QStringLiteral("Comport"), settings.comport);
    ini.WriteString(general, QStringLiteral("SetFile"), settings.setFile);
    ini.WriteBool(general, QStringLiteral("Tooltips"), settings.tooltips);
}

void CheckSettings(const TIniFile& ini, const Settings& settings)
{
    const QString general = QStringLiteral("General");
    FUZZ_CHECK(ini.ReadInteger(general, QStringLiteral("Language"), -7) == settings.language, "Language");
    FUZZ_CHECK(ini.ReadInteger(general, QStringLiteral("Comport"), -7) == settings.comport, "Comport");
    FUZZ_CHECK(ini.ReadString(general, QStringLiteral("SetFile"), QStringLiteral("?"))
                   == WithoutOuterBlanks(settings.setFile),
               "SetFile");
    FUZZ_CHECK(ini.ReadBool(general, QStringLiteral("Tooltips"), !settings.tooltips) == settings.tooltips, "Tooltips");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    Settings settings;
    settings.language = input.ConsumeIntegral<int>();
    settings.comport = input.ConsumeIntegral<int>();
    settings.tooltips = input.ConsumeBool();
    settings.setFile = TakeText(input, 48);
    const QString section = TakeText(input, 16);
    const QString key = TakeText(input, 16);
    const QString value = TakeText(input, 32);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray content(rest.data(), static_cast<qsizetype>(rest.size()));

    // Read and written back with no change: the same bytes.
    WriteFile(content);
    {
        TIniFile ini(FilePath());
        ini.ReadString(section, key, QString());
        ini.ReadInteger(section, key, 0);
        ini.ReadBool(section, key, false);
        ini.UpdateFile();
    }
    FUZZ_CHECK(ReadFile() == content, "an unchanged file came back with other bytes");

    // The program's four settings.
    const bool setFileFits = HoldsOnOneLine(settings.setFile) && InCodePage(settings.setFile);
    {
        TIniFile ini(FilePath());
        try {
            WriteSettings(ini, settings);
            FUZZ_CHECK(setFileFits, "a SetFile value the file cannot hold was taken");
        } catch (const EPlatformError&) {
            FUZZ_CHECK(!setFileFits, "a SetFile value that fits was refused");
            return 0;
        }
        ini.UpdateFile();
    }
    CheckSettings(TIniFile(FilePath()), settings);

    // Any section, key and value: taken and read back, or refused.
    {
        TIniFile ini(FilePath());
        try {
            ini.WriteString(section, key, value);
        } catch (const EPlatformError&) {
            return 0;
        }
        ini.UpdateFile();
    }
    const TIniFile reread(FilePath());
    FUZZ_CHECK(reread.ReadString(section, key, QStringLiteral("\x01missing")) == WithoutOuterBlanks(value),
               "section [%s] key <%s>: value <%s> read back as <%s>", qUtf8Printable(section), qUtf8Printable(key),
               qUtf8Printable(value), qUtf8Printable(reread.ReadString(section, key, QStringLiteral("\x01missing"))));
    return 0;
}
