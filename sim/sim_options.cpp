/*
 * Turns the command line into a SimOptions or an error text, and holds the help text that
 * describes it. ParseSimOptions runs getopt_long over one table joined from the options here and
 * those of LateDirtyOptions. Values that go straight into SimOptions are stored as they are met,
 * while device settings are gathered in an Overrides and laid over the model's defaults only once
 * the loop is through. The first bad option ends the parsing, so a caller has to look at the error
 * before it uses the options.
 */
#include "sim/sim_options.h"

#include <getopt.h>
#include <iterator>
#include <vector>

#include "sim/late_dirty_options.h"
#include "sim/option_number.h"

namespace {

// The ids start at 1000 so that none can equal a character code, above all the '?' that
// getopt_long returns for an unknown option or a missing value.
enum OptionId {
    OptModel = 1000, OptSw, OptFamily, OptSetupState, OptErrorFlags, OptChannels, OptCurrentSetup,
    OptEeprom, OptLink, OptPacing, OptNoPacing, OptChunkBytes, OptMuteAfter, OptBadSum, OptSplit, OptExtraByte,
    OptNoiseMs, OptNoiseAfter,
    OptHelp,
};

// With a null flag pointer getopt_long returns the last member, the id that the switch in
// ParseSimOptions tests. It also takes a unique beginning of a name; "--noise" fits both noise-ms
// and noise-after and so comes back as '?'.
const option LongOptions[] = {
    {"model", required_argument, nullptr, OptModel},
    {"sw", required_argument, nullptr, OptSw},
    {"family", required_argument, nullptr, OptFamily},
    {"setup-state", required_argument, nullptr, OptSetupState},
    {"error-flags", required_argument, nullptr, OptErrorFlags},
    {"channels", required_argument, nullptr, OptChannels},
    {"current-setup", required_argument, nullptr, OptCurrentSetup},
    {"eeprom", required_argument, nullptr, OptEeprom},
    {"link", required_argument, nullptr, OptLink},
    {"baud-pacing", no_argument, nullptr, OptPacing},
    {"no-pacing", no_argument, nullptr, OptNoPacing},
    {"chunk-bytes", required_argument, nullptr, OptChunkBytes},
    {"mute-after", required_argument, nullptr, OptMuteAfter},
    {"bad-sum", required_argument, nullptr, OptBadSum},
    {"split", no_argument, nullptr, OptSplit},
    {"extra-byte", no_argument, nullptr, OptExtraByte},
    {"noise-ms", required_argument, nullptr, OptNoiseMs},
    {"noise-after", required_argument, nullptr, OptNoiseAfter},
    {"help", no_argument, nullptr, OptHelp},
};

// Joins both option tables into the single array getopt_long wants. The result owns that array, so
// it has to live as long as the parsing goes on.
std::vector<option> AllOptions()
{
    std::vector<option> all(std::begin(LongOptions), std::end(LongOptions));
    const std::vector<option> late = LateDirtyOptions::GetoptEntries();
    all.insert(all.end(), late.begin(), late.end());
    // getopt_long gets no length and stops at an all-zero entry, so this one must stay last,
    // behind the late options too.
    all.push_back({nullptr, 0, nullptr, 0});
    return all;
}

// Device settings as given by the user. An empty optional means the option was not given, which
// keeps an explicit 0, as in "--channels 0", apart from the model's default.
struct Overrides {
    std::optional<long> model, swMajor, swMinor, family, setupState, errorFlags, channels, currentSetup;
};

// Splits at the first dot and reads each side as a whole number of its own: "3.14" gives major 3
// and minor 14, and "3.1" gives minor 1, not 10. Text without a dot is refused. When only one side
// is good it stays set in the overrides, which does no harm because the caller then returns before
// BuildConfig.
bool ParseVersion(const char* text, Overrides& o)
{
    const std::string s = text ? text : "";
    const size_t dot = s.find('.');
    if (dot == std::string::npos)
        return false;
    o.swMajor = ParseOptionNumber(s.substr(0, dot).c_str(), 0, 255);
    o.swMinor = ParseOptionNumber(s.substr(dot + 1).c_str(), 0, 255);
    // Tests that both numbers are there, not that they are non-zero, so "0.0" passes.
    return o.swMajor && o.swMinor;
}

// Begins with the defaults of the chosen model, 4 if none was given, and replaces just the fields
// the user set. Because this runs after the loop, "--channels 8 --model 2" and the reverse order
// give the same result.
NvxConfig BuildConfig(const Overrides& o)
{
    NvxConfig c = NvxConfig::ForModel(static_cast<int>(o.model.value_or(4)));
    auto apply = [](const std::optional<long>& v, uint8_t& field) {
        // The cast loses nothing, since each value applied below was limited to 0..255 when it was
        // parsed.
        if (v)
            field = static_cast<uint8_t>(*v);
    };
    apply(o.swMajor, c.swMajor);
    apply(o.swMinor, c.swMinor);
    apply(o.family, c.productFamily);
    apply(o.setupState, c.setupState);
    apply(o.errorFlags, c.errorFlags);
    apply(o.channels, c.channelCount);
    apply(o.currentSetup, c.currentSetup);
    return c;
}

} // namespace

// Parses all of argv and reports through the result, printing nothing itself. An error inside the
// loop returns at once, with the config still as SimOptions constructs it. "--help" sets a flag
// and does not end the parsing, so help and an error can both be set. For an option given twice,
// the later value generally replaces the earlier one.
ParsedOptions ParseSimOptions(int argc, char** argv)
{
    ParsedOptions result;
    SimOptions& opt = result.options;
    Overrides o;
    LateDirtyOptions late;
    const std::vector<option> options = AllOptions();
    // getopt keeps its position in a global, so without this a second call in the same process
    // would begin where the last one ended.
    optind = 1;
    // Stops getopt from printing its own messages; the caller gets the text in result.error
    // instead.
    opterr = 0;
    int id;
    while ((id = getopt_long(argc, argv, "", options.data(), nullptr)) != -1) {
        const char* arg = optarg;
        // The value in lo..hi; none (and the error set) otherwise.
        auto number = [&](const char* name, long lo, long hi) {
            // arg is captured by reference but belongs to this turn of the loop, so the lambda
            // sees the value of the current option.
            const std::optional<long> value = ParseOptionNumber(arg, lo, hi);
            if (!value)
                result.error = BadOptionValue(name, arg);
            return value;
        };
        auto byteValue = [&](std::optional<long>& target, const char* name) { target = number(name, 0, 255); };
        switch (id) {
        // A refused number leaves the target empty here and in the cases like it, but the error
        // check below the switch returns before that could pass for an option not given.
        case OptModel: o.model = number("model", 1, 5); break;
        case OptSw:
            if (!ParseVersion(arg, o))
                result.error = BadOptionValue("sw", arg);
            break;
        case OptFamily: byteValue(o.family, "family"); break;
        case OptSetupState: byteValue(o.setupState, "setup-state"); break;
        case OptErrorFlags: byteValue(o.errorFlags, "error-flags"); break;
        case OptChannels: byteValue(o.channels, "channels"); break;
        case OptCurrentSetup: byteValue(o.currentSetup, "current-setup"); break;
        case OptEeprom: opt.eepromFile = arg; break;
        case OptLink: opt.linkPath = arg; break;
        case OptPacing: opt.pacing = true; break;
        // The two pacing options write the same flag, so the last one on the command line wins.
        case OptNoPacing: opt.pacing = false; break;
        case OptChunkBytes:
            // Stored only when valid, so chunkBytes stays unset without the option; unset is a
            // setting of its own that lets the pacing decide the size of the writes.
            if (const auto bytes = number("chunk-bytes", 1, 1L << 16))
                opt.chunkBytes = static_cast<size_t>(*bytes);
            break;
        // 0 is allowed and means that not even the first request is answered.
        case OptMuteAfter: opt.faults.muteAfter = number("mute-after", 0, 1L << 30); break;
        case OptBadSum:
            // The condition asks whether a number came back, so block 0 counts as a choice.
            if (const auto block = number("bad-sum", 0, 63))
                opt.faults.badSumBlock = static_cast<int>(*block);
            break;
        case OptSplit: opt.faults.split = true; break;
        case OptExtraByte: opt.faults.extraByte = true; break;
        case OptNoiseMs:
            if (const auto ms = number("noise-ms", 1, 3600000))
                opt.faults.noiseMs = static_cast<int>(*ms);
            break;
        // Starts at 1 because SimServer starts the burst when the count of answers rises from
        // below this number to it or beyond; a count that begins at 0 is never below 0.
        case OptNoiseAfter: opt.faults.noiseAfter = number("noise-after", 1, 1L << 30); break;
        case OptHelp: opt.help = true; break;
        default:
            // Ids that are not in OptionId land here, getopt's '?' among them. Take is handed
            // result.error as well, so a text it leaves there ends the loop below. For an id it
            // does not accept, optind has already moved on, and the argument before it is the one
            // to name.
            if (!late.Take(id, arg, result.error))
                result.error = std::string("unknown option or missing value: '") + argv[optind - 1] + "'";
            break;
        }
        if (!result.error.empty())
            return result;
    }
    // What is left after the loop is not an option, and the simulator takes no such arguments.
    if (optind < argc)
        result.error = std::string("unexpected argument '") + argv[optind] + "'";
    else
        result.error = late.Build(opt.late, opt.dirty);
    opt.config = BuildConfig(o);
    return result;
}

// The ranges and defaults in this text are written out by hand. A change to a limit in
// ParseSimOptions, to the default model in BuildConfig or to noiseMs in SimFaults has to be
// repeated here.
std::string SimUsage(const char* program)
{
    return std::string("Usage: ") + program + " [options]\n"
        "Simulates an NVX multiplexer on a pseudo-terminal; the first line of output is its path.\n"
        "\n"
        "Device:\n"
        "  --model N            model code 1..5 (1 NVX-6000, 2 NVX-8000, 3 NVX-2000,\n"
        "                       4 NVX-4000, 5 NVX-3000); default 4\n"
        "  --sw MAJOR.MINOR     software version; default 3.11 (models 1, 2) or 3.14\n"
        "  --family N           product family; default 2\n"
        "  --channels N         channel count reported, 0..255; default by model\n"
        "  --setup-state N      setup state; default 0x01\n"
        "  --error-flags N      error flags; default 0\n"
        "  --current-setup N    current setup; default 0\n"
        "  --eeprom FILE        load the 512 EEPROM bytes from FILE if it exists and save\n"
        "                       them back after every byte write\n"
        "  --link PATH          make PATH a symbolic link to the port (removed on exit)\n"
        "\n"
        "Line:\n"
        "  --baud-pacing        pace both directions like a 9600 baud line (default)\n"
        "  --no-pacing          answer as soon as the request could have crossed the line\n"
        "                       (its bytes x 10 bits / 9600 baud after its last byte,\n"
        "                       plus 0.2 ms), the whole reply at once\n"
        "  --chunk-bytes N      write at most N bytes at a time on the port (1: every\n"
        "                       byte on its own, as some USB adapters deliver them);\n"
        "                       paced bytes then leave in groups of N, one byte time\n"
        "                       apart; default: groups of 8, unpaced replies at once\n"
        "\n"
        "Late and dirty devices (paced or not, with any --chunk-bytes):\n"
        "  --reply-delay-ms N   every reply starts N ms later (0..1000), as from a slow\n"
        "                       firmware or a serial bridge over a network; the reply\n"
        "                       is on its way meanwhile\n"
        "  --pause-ms N         with --pause-before K: in every reply longer than K\n"
        "  --pause-before K     bytes, byte K (from 0) leaves N ms later (N 0..1000,\n"
        "                       K 1..255), the bytes after it at line pace\n"
        "  --reset-reply-delay-ms N\n"
        "                       the first reply after each reset ('X' 0) starts N ms\n"
        "                       later still (0..1000), as from a firmware still\n"
        "                       starting up; the reset's own reply is not late\n"
        "  --ignore-while-answering\n"
        "                       drop every byte that comes from the end of a request\n"
        "                       until the last byte of its reply has left, and the\n"
        "                       request it began, as behind a half-duplex RS-485\n"
        "                       converter; a request answered with nothing leaves it\n"
        "                       listening at once; reported once per reply, at the\n"
        "                       first request letter dropped\n"
        "  --grid-ms N          bytes reach the program only at multiples of N ms\n"
        "                       (1..1000) of the monotonic clock, as behind a USB\n"
        "                       adapter's latency timer: at each, all that is due\n"
        "  --append-bytes N     N bytes 0xA5 (1..16) right behind each reply, in its last\n"
        "                       chunk when there is room, as a terminator or an RS-485\n"
        "                       converter's turnaround glitch; unasked, no reply\n"
        "  --append-to LETTERS  only behind replies to these requests (e.g. dG);\n"
        "                       default every request\n"
        "  --stray-before KIND:N, --stray-after KIND:N\n"
        "                       one stray byte, once, before or after the reply to the\n"
        "                       Nth request of KIND since the start: a request letter,\n"
        "                       maybe with its first parameter byte (f, f62, I3)\n"
        "  --stray-value V      that byte; default 0x55\n"
        "  --stray-gap-ms G     0 (default): right beside the reply, in its first or last\n"
        "                       chunk when there is room; else G ms (1..1000) before\n"
        "                       the reply's first byte (not before the request could\n"
        "                       have been answered) or after its last, in a write of\n"
        "                       its own\n"
        "\n"
        "Faults:\n"
        "  --mute-after N       answer nothing after N requests\n"
        "  --bad-sum BLOCK      the first read of BLOCK carries a wrong sum\n"
        "  --split              send each reply in several chunks a few ms apart\n"
        "  --extra-byte         send one stray byte after each reply\n"
        "  --noise-after N      one burst of line noise once N requests were answered\n"
        "  --noise-ms MS        length of a burst of line noise; default 3000\n"
        "  SIGUSR1              toggles a silent state in which requests are dropped\n"
        "  SIGUSR2              sends one flood of 4096 garbage bytes\n"
        "  SIGRTMIN             starts a burst of line noise at once (a burst that is\n"
        "                       on then lasts a full length from now)\n"
        "Line noise: single stray bytes towards the program, 5 to 75 ms apart, also\n"
        "between the bytes of a reply; the device answers every request as before.\n"
        "\n"
        "Reports on the error output, T the monotonic clock (CLOCK_MONOTONIC) in ms:\n"
        "  nvx-sim: noise on at T ms       a burst of line noise began\n"
        "  nvx-sim: noise off at T ms      it ended; the line is clean again\n"
        "  nvx-sim: request while replying at T ms\n"
        "                       a request began before the reply to the one before\n"
        "                       was out: the client is out of step\n"
        "  nvx-sim: request ignored while replying at T ms\n"
        "                       with --ignore-while-answering: a request began while\n"
        "                       the device answered, and was lost\n"
        "  nvx-sim: stray 0xVV at T ms     the stray byte VV was sent\n"
        "  nvx-sim: reset                  the device was reset\n"
        "\n"
        "  --help               show this text\n"
        "Numbers are decimal or hexadecimal with 0x.\n";
}
