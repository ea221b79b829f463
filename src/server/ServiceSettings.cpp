/*
 * Turns a JSON settings file into a checked ServiceSettings, and fills in a development file. Load
 * reads the file and throws on a setting of the wrong type or range, while absent ones keep the
 * defaults of the struct. It does not judge the credentials and hash texts; Problem does that
 * afterwards on the finished set. InitDevelopmentFile works on the raw JSON instead, so settings
 * it does not know survive, and replaces the file in one step.
 */
#include "server/ServiceSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace server {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Settings files are small; a bigger one is a mistake, not a configuration.
constexpr std::uintmax_t MAX_FILE_BYTES = 1 << 20;

// On failure the result is empty and error holds the message; on success error is untouched. The
// size is checked first, so an oversized file is never loaded into memory.
std::optional<std::string> ReadFile(const fs::path& file, std::string& error) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file.string() + ": " + ec.message();
        return std::nullopt;
    }
    if (size > MAX_FILE_BYTES) {
        error = file.string() + " is larger than 1 MiB";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    return text.str();
}

// An absent setting gives an empty string, just like one set to "". A present value of another
// type, null included, throws. The prefix serves only the message.
std::string StringSetting(const json& object, const fs::path& file, const std::string& prefix,
                          const char* name) {
    auto it = object.find(name);
    if (it == object.end())
        return {};
    if (!it->is_string())
        throw std::runtime_error(file.string() + ": " + prefix + name + " must be a string");
    return it->get<std::string>();
}

double SecondsSetting(const json& object, const fs::path& file, const char* name, double fallback) {
    auto it = object.find(name);
    if (it == object.end())
        return fallback;
    // Whole numbers and fractions both pass; the range is above 0 up to and including 3600
    // seconds.
    if (!it->is_number() || it->get<double>() <= 0.0 || it->get<double>() > 3600.0)
        throw std::runtime_error(file.string() + ": limits." + name + " must be a number of seconds above 0");
    return it->get<double>();
}

std::size_t CountSetting(const json& object, const fs::path& file, const std::string& prefix,
                         const char* name, std::size_t fallback) {
    auto it = object.find(name);
    if (it == object.end())
        return fallback;
    // The type test comes first and turns away negative numbers and fractions, even 2.0, before
    // the value is read as unsigned. Accepted are 1 to 10,000,000.
    if (!it->is_number_unsigned() || it->get<std::uint64_t>() == 0 || it->get<std::uint64_t>() > 10'000'000)
        throw std::runtime_error(file.string() + ": " + prefix + name + " must be a whole number above 0");
    return it->get<std::size_t>();
}

ConnectionLimits ReadLimits(const json& root, const fs::path& file) {
    // Starts from the defaults, and each field is passed as its own fallback, so a file may set
    // just one limit.
    ConnectionLimits limits;
    auto it = root.find("limits");
    if (it == root.end())
        return limits;
    if (!it->is_object())
        throw std::runtime_error(file.string() + ": limits must be a JSON object");
    const json& object = *it;
    limits.headerSeconds = SecondsSetting(object, file, "headerSeconds", limits.headerSeconds);
    limits.bodySeconds = SecondsSetting(object, file, "bodySeconds", limits.bodySeconds);
    limits.idleSeconds = SecondsSetting(object, file, "idleSeconds", limits.idleSeconds);
    limits.writeSeconds = SecondsSetting(object, file, "writeSeconds", limits.writeSeconds);
    limits.maxHeaderBytes = CountSetting(object, file, "limits.", "maxHeaderBytes", limits.maxHeaderBytes);
    limits.maxHeaders = CountSetting(object, file, "limits.", "maxHeaders", limits.maxHeaders);
    limits.maxConnections = CountSetting(object, file, "limits.", "maxConnections", limits.maxConnections);
    limits.maxConnectionsPerAddress =
        CountSetting(object, file, "limits.", "maxConnectionsPerAddress", limits.maxConnectionsPerAddress);
    return limits;
}

}  // namespace

// The index counts from 0 and the names from 1: index 0 gives HASH_TEXT_1.
std::string ServiceSettings::HashTextName(std::size_t index) {
    return "HASH_TEXT_" + std::to_string(index + 1);
}

ServiceSettings ServiceSettings::Load(const fs::path& file) {
    std::string error;
    auto text = ReadFile(file, error);
    if (!text)
        throw std::runtime_error(error);
    // The last argument turns exceptions off; malformed text gives a discarded value, so the error
    // below can name the file.
    json root = json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        throw std::runtime_error(file.string() + " is not a JSON object");
    ServiceSettings settings;
    // An empty object stands in for an absent section, so the lookups below find nothing and give
    // empty strings.
    json shared = json::object();
    if (auto it = root.find(SECTION); it != root.end()) {
        if (!it->is_object())
            throw std::runtime_error(file.string() + ": " + SECTION + " must be a JSON object");
        shared = *it;
    }
    const std::string prefix = std::string(SECTION) + ".";
    settings.apiKey = StringSetting(shared, file, prefix, API_KEY);
    settings.apiSecret = StringSetting(shared, file, prefix, API_SECRET);
    for (std::size_t i = 0; i < protocol::HashText::FIXED_TEXT_COUNT; ++i)
        settings.hashTexts[i] = StringSetting(shared, file, prefix, HashTextName(i).c_str());
    // An empty listen or database counts as not set and keeps the default.
    if (auto listen = StringSetting(root, file, "", "listen"); !listen.empty())
        settings.listen = listen;
    if (auto database = StringSetting(root, file, "", "database"); !database.empty())
        settings.database = database;
    if (auto it = root.find("remoteConfig"); it != root.end()) {
        if (!it->is_object())
            throw std::runtime_error(file.string() + ": remoteConfig must be a JSON object");
        settings.remoteConfig = *it;
    }
    settings.limits = ReadLimits(root, file);
    // Tested by presence, unlike listen: an empty string in the file replaces the default here.
    if (root.contains("accessLog"))
        settings.accessLog = StringSetting(root, file, "", "accessLog");
    settings.metricsListen = StringSetting(root, file, "", "metricsListen");
    if (auto it = root.find("allowedOrigins"); it != root.end()) {
        if (!it->is_array())
            throw std::runtime_error(file.string() + ": allowedOrigins must be a list of origins");
        for (const json& origin : *it) {
            // An origin is a scheme and a host (and a port), never a path or a wildcard.
            if (!origin.is_string() || origin.get<std::string>().find("://") == std::string::npos ||
                origin.get<std::string>().back() == '/')
                throw std::runtime_error(
                    file.string() + ": allowedOrigins holds origins such as \"https://play.example.org\"");
            settings.allowedOrigins.push_back(origin.get<std::string>());
        }
    }
    // Readable by others is only a warning, and loading goes on; if stat fails, no warning is
    // added.
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && (info.st_mode & S_IROTH) != 0)
        settings.warnings.push_back(
            file.string() +
            " holds the credentials and every user of this machine can read it; chmod 600 it");
    settings.workers = CountSetting(root, file, "", "workers", settings.workers);
    return settings;
}

// Checks run in a fixed order and stop at the first failure, so an operator with several bad
// settings sees them one at a time. The message names the setting but not its value, which may be
// secret.
std::optional<std::string> ServiceSettings::Problem() const {
    const std::string prefix = std::string(SECTION) + ".";
    if (!protocol::HashText::IsCredential(apiKey))
        return prefix + API_KEY + " must be 40 lower-case hexadecimal characters";
    if (!protocol::HashText::IsCredential(apiSecret))
        return prefix + API_SECRET + " must be 40 lower-case hexadecimal characters";
    for (std::size_t i = 0; i < protocol::HashText::FIXED_TEXT_COUNT; ++i) {
        if (hashTexts[i].size() != protocol::HashText::FIXED_TEXT_LENGTHS[i])
            return prefix + HashTextName(i) + " must be " +
                   std::to_string(protocol::HashText::FIXED_TEXT_LENGTHS[i]) + " characters long";
    }
    return std::nullopt;
}

bool ServiceSettings::InitDevelopmentFile(const fs::path& file, const std::string& listen) {
    json root = json::object();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::string error;
        auto text = ReadFile(file, error);
        if (!text)
            throw std::runtime_error(error);
        root = json::parse(*text, nullptr, false);
        if (root.is_discarded() || !root.is_object())
            throw std::runtime_error(file.string() + " is not a JSON object; left as it is");
    }
    // A section that is present but null is refused here too; only an absent one is created.
    if (root.contains(SECTION) && !root[SECTION].is_object())
        throw std::runtime_error(file.string() + ": " + SECTION + " is not a JSON object; left as it is");
    // A reference into root, so whatever is filled in below is part of what gets written. For an
    // absent section the lookup inserts a null, which then becomes an object.
    json& shared = root[SECTION];
    if (shared.is_null())
        shared = json::object();
    bool changed = false;
    // Goes by presence alone: an existing value is kept even when it is empty or malformed. That
    // makes a second run harmless, since credentials already shared with the game are not
    // replaced.
    auto fill = [&](const std::string& name, const std::string& value) {
        if (!shared.contains(name)) {
            shared[name] = value;
            changed = true;
        }
    };
    fill(API_KEY, protocol::HashText::GenerateCredential());
    fill(API_SECRET, protocol::HashText::GenerateCredential());
    auto texts = protocol::HashText::Generate();
    for (std::size_t i = 0; i < texts.size(); ++i)
        fill(HashTextName(i), texts[i]);
    fill(BASE_URI, "http://" + listen + "/");
    if (!changed) {
        // It holds secrets: nobody else reads it, whoever made it.
        ::chmod(file.c_str(), 0600);
        return false;
    }

    // Written beside the target and renamed over it, so a crash leaves the old file or the new one.
    fs::create_directories(file.parent_path().empty() ? fs::path(".") : file.parent_path());
    // In the same directory as the target, because rename cannot cross file systems.
    fs::path temporary = file;
    temporary += ".tmp";
    // A leftover from an interrupted run would make the exclusive open below fail.
    fs::remove(temporary, ec);
    // O_EXCL insists on creating the file, so the mode 0600 applies from its first moment and the
    // secrets are not written into a file someone else made.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write " + temporary.string() + ": " + std::strerror(errno));
    // The object keeps its keys sorted, so the rewritten file may order its settings differently
    // from before.
    std::string out = root.dump(2) + "\n";
    // A short write counts as failure. The fsync comes before the rename, so the new name does not
    // point to contents that have not reached the disk.
    bool ok = ::write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even when the write failed; its own error counts as well.
    ok = ::close(fd) == 0 && ok;
    // On failure the target is still the old file, and the temporary one, which holds secrets, is
    // removed.
    if (!ok || ::rename(temporary.c_str(), file.c_str()) != 0) {
        fs::remove(temporary, ec);
        throw std::runtime_error("cannot write " + file.string());
    }
    ::chmod(file.c_str(), 0600);
    return true;
}

}  // namespace server
