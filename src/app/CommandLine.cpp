/*
 * Turns the program's arguments into a CommandLineOptions value or an error text, without acting
 * on either. Parse walks the arguments once, looking each up first among the plain flags and then
 * among the options that take a value, whose setters check and store it. The first argument that
 * fails ends the parse and discards the options gathered so far, so even "--help" followed by an
 * unknown option is an error. When an option with a value is repeated, the last one wins.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>
#include <string_view>

namespace {

// The number must fill the whole text: "60" passes, while "60fps", an empty text, "-1" and a value
// too large for an int are refused. 0 is accepted here.
bool ParseFrames(const std::string& text, int& frames) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frames);
    return ec == std::errc{} && end == text.data() + text.size() && frames >= 0;
}

// The value is a plain int so that one Lookup serves both enums; ParsePlay casts it back to the
// enum whose table it came from.
struct Named {
    const char* name;
    int value;
};
constexpr Named GameModes[] = {{"hiragana", static_cast<int>(GameMode::Hiragana)},
                               {"katakana", static_cast<int>(GameMode::Katakana)},
                               {"kanji", static_cast<int>(GameMode::Kanji)}};
constexpr Named StageModes[] = {{"learning", static_cast<int>(StageMode::Learning)},
                                {"time-attack", static_cast<int>(StageMode::TimeAttack)}};

// N is deduced from the array, so a table can grow without a count to update. The comparison is
// exact, and "Kanji" finds nothing.
template <std::size_t N>
std::optional<int> Lookup(const Named (&table)[N], std::string_view name) {
    for (const Named& entry : table) {
        if (name == entry.name)
            return entry.value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<GameManager::DirectStart> CommandLine::ParsePlay(const std::string& text) {
    std::size_t first = text.find('/');
    // Searching on from npos + 1 would start again at 0, so a text without a slash is caught
    // first.
    std::size_t second = first == std::string::npos ? std::string::npos : text.find('/', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    std::optional<int> gameMode = Lookup(GameModes, std::string_view(text).substr(0, first));
    // For "katakana/time-attack/12" the slashes are at 8 and 20, so the middle part starts at 9
    // and is 20 - 8 - 1 = 11 characters long. What follows the second slash must be all digits,
    // which refuses a third slash as in "kanji/learning/3/4".
    std::optional<int> stageMode =
        Lookup(StageModes, std::string_view(text).substr(first + 1, second - first - 1));
    std::string_view number = std::string_view(text).substr(second + 1);
    int stage = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), stage);
    // The stage has a lower bound only; whether that stage exists is not checked here.
    if (!gameMode || !stageMode || number.empty() || ec != std::errc{} ||
        end != number.data() + number.size() || stage < 1)
        return std::nullopt;
    return GameManager::DirectStart{static_cast<GameMode>(*gameMode), static_cast<StageMode>(*stageMode),
                                    stage};
}

CommandLine::Result CommandLine::Parse(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Parse(args);
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLineOptions options;
    using Setter = std::function<bool(CommandLineOptions&, const std::string&)>;
    // The map holds pointers into this call's `options`, so it is built anew on each call and must
    // not outlive it.
    const std::map<std::string, bool*, std::less<>> flags{{"--headless", &options.headless},
                                                          {"--gallery", &options.gallery},
                                                          {"--version", &options.version},
                                                          {"--help", &options.help}};
    // Each setter returns whether it accepts the value. The short ones assign first and then test
    // for an empty text, which does no harm because a refusal discards the whole options object.
    const std::map<std::string, Setter, std::less<>> valued{
        {"--frames",
         [](CommandLineOptions& o, const std::string& v) {
             int frames = 0;
             if (!ParseFrames(v, frames))
                 return false;
             o.frames = frames;
             return true;
         }},
        {"--screenshot",
         [](CommandLineOptions& o, const std::string& v) { return o.screenshot = v, !v.empty(); }},
        {"--data-dir", [](CommandLineOptions& o, const std::string& v) { return o.dataDir = v, !v.empty(); }},
        {"--config", [](CommandLineOptions& o, const std::string& v) { return o.config = v, !v.empty(); }},
        {"--language",
         [](CommandLineOptions& o, const std::string& v) { return o.language = v, !v.empty(); }},
        {"--assets", [](CommandLineOptions& o, const std::string& v) { return o.assets = v, !v.empty(); }},
        {"--play",
         [](CommandLineOptions& o, const std::string& v) { return (o.play = ParsePlay(v)).has_value(); }},
        {"--export-history",
         [](CommandLineOptions& o, const std::string& v) { return o.exportHistory = v, !v.empty(); }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h") {
            options.help = true;
            continue;
        }
        // Flags are matched against the whole argument, so "--headless=1" misses here and, having
        // no entry among the valued options either, is reported as unknown.
        if (auto flag = flags.find(arg); flag != flags.end()) {
            *flag->second = true;
            continue;
        }
        // Both "--frames 5" and "--frames=5".
        auto equals = arg.find('=');
        // Without a "=", `equals` is npos and the name is the whole argument. The first "="
        // splits, so "--config=a=b" gives the value "a=b".
        std::string name = arg.substr(0, equals);
        auto setter = valued.find(name);
        if (setter == valued.end())
            return {std::nullopt, "unknown option: " + arg};
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, and the loop skips it: "--config
            // --help" names a file "--help" and shows no help. "--config=" does not come this way;
            // its value is empty and the setter refuses it.
            value = args[++i];
        } else {
            return {std::nullopt, "missing value for " + name};
        }
        if (!setter->second(options, value)) {
            if (name == "--play")
                return {std::nullopt,
                        "invalid value for --play: " + value +
                            " (expected MODE/KIND/N: hiragana, katakana or kanji / learning or "
                            "time-attack / a stage number from 1, e.g. katakana/time-attack/12)"};
            return {std::nullopt, "invalid value for " + name + ": " + value};
        }
    }
    // No frame drawn means no picture; a blank file would pass for one.
    if (options.screenshot && options.frames && *options.frames == 0)
        return {std::nullopt, "--screenshot needs at least one frame (--frames 0 draws none)"};
    // Success is the options with an empty error text; the failing returns above carry no options
    // and a message.
    return {options, ""};
}

std::string CommandLine::Usage() {
    // This text is written by hand, apart from the maps in Parse, so an option added there has to
    // be added here too.
    return "usage: sorabi [--headless] [--frames N] [--screenshot FILE.png] [--data-dir DIR] [--config "
           "FILE]\n"
           "              [--language NAME] [--assets DIR] [--play MODE/KIND/N] [--gallery] [--version] "
           "[--help]\n"
           "       sorabi --export-history FILE.csv [--data-dir DIR]\n"
           "\n"
           "  --headless            run without a window (fixed 1/60 s frames)\n"
           "  --frames N            stop after N frames\n"
           "  --screenshot FILE     write the last frame to a PNG file\n"
           "  --data-dir DIR        where progress, preferences and sorabi.log live\n"
           "  --config FILE         the configuration file (default: config.json in the config directory)\n"
           "  --language NAME       start in this UI language (English, Japanese, ...)\n"
           "  --assets DIR          where the designer data lives\n"
           "  --play MODE/KIND/N    open a stage after start-up, e.g. hiragana/learning/3\n"
           "  --export-history FILE write every recorded answer to a CSV file and exit\n"
           "  --gallery             show the widget gallery instead of the game\n"
           "  --version             print the version and exit\n"
           "  --help                print this help and exit\n";
}
