/*
 * Gives the local player an id and a display name without any online service. Login gets the id
 * from a file in the data directory, and only when that succeeds works out the name; both stay in
 * fields that the getters reveal only while loggedIn is set. The name comes from the first source
 * that still has text after cleaning: the configuration, the account's full name, its login name,
 * then a fixed word.
 */
#include "social/DesktopHandler.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/DataFile.h"
#include "engine/Debug.h"
#include "protocol/HashText.h"
#include "protocol/Utf8.h"

namespace fs = std::filesystem;

namespace {

// Drops control characters and keeps at most `limit` code points of well-formed UTF-8.
std::string CleanName(const std::string& text, std::size_t limit) {
    // Text that fails this check gives an empty name, which makes ResolvePlayerName go on to its
    // next source. The loop below relies on it, since it trusts each lead byte for the length.
    if (!protocol::Utf8::CountCodePoints(text))
        return {};
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size() && characters < limit;) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character takes: 0xE3, which starts a hiragana
        // letter, masks to 0xE0 and so takes 3. Whole characters are copied, so the cut at the
        // limit never splits one.
        std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
        if (lead >= 0x20 && lead != 0x7F) {
            out.append(text, i, length);
            ++characters;
        }
        i += length;
    }
    // Blanks are trimmed after the cut, so one left at the end by the limit goes too.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    std::size_t start = out.find_first_not_of(' ');
    return start == std::string::npos ? std::string{} : out.substr(start);
}

}  // namespace

std::optional<std::string> DesktopHandler::LoadOrCreatePlayerId(const fs::path& dataDir) {
    fs::path file = dataDir / PLAYER_ID_FILE;
    // One id and its line end; a file larger than a line is no id of ours.
    engine::DataFile::Reading stored = engine::DataFile::Read(file, 256);
    // A missing file goes straight to making an id. Any other file that gives no valid one is
    // moved aside first.
    if (stored.status != engine::DataFile::Status::Missing) {
        std::string text = stored.text.substr(0, stored.text.find('\n'));
        if (stored.status == engine::DataFile::Status::Read && protocol::HashText::IsCredential(text))
            return text;
        // Kept for whoever wants to look; the player simply gets a new id.
        auto aside = engine::DataFile::MoveAside(file);
        engine::Debug::LogWarning(
            "[DesktopHandler]: {LoadOrCreatePlayerId} " + file.string() +
            (stored.problem.empty() ? " não contém um id válido" : " " + stored.problem) +
            (aside ? "; guardado como " + aside->filename().string() + " e criado um novo."
                   : "; não pôde ser posto de lado."));
        // Stops here because Replace would otherwise write over the file that could not be moved.
        if (!aside)
            return std::nullopt;
    }
    std::string id = protocol::HashText::GenerateCredential();
    // The id is handed out only once it is stored; an unsaved one would be different at the next
    // run.
    if (std::string problem; !engine::DataFile::Replace(file, id + "\n", problem)) {
        engine::Debug::LogWarning("[DesktopHandler]: {LoadOrCreatePlayerId} Não foi possível gravar " +
                                  file.string() + ": " + problem);
        return std::nullopt;
    }
    return id;
}

std::string DesktopHandler::ResolvePlayerName() {
    if (auto configured = engine::Config::Get<std::string>("playerName")) {
        std::string name = CleanName(*configured, MAX_NAME_CHARACTERS);
        if (!name.empty())
            return name;
    }
    if (const passwd* account = ::getpwuid(::getuid())) {
        std::string gecos = account->pw_gecos != nullptr ? account->pw_gecos : "";
        // With "Player One,Room 2" this takes "Player One"; without a comma, find gives npos and
        // the whole text is used.
        std::string fullName = CleanName(gecos.substr(0, gecos.find(',')), MAX_NAME_CHARACTERS);
        if (!fullName.empty())
            return fullName;
        std::string login =
            CleanName(account->pw_name != nullptr ? account->pw_name : "", MAX_NAME_CHARACTERS);
        if (!login.empty())
            return login;
    }
    return "Player";
}

void DesktopHandler::Login(ISocialLoginHandler* handler) {
    auto id = LoadOrCreatePlayerId(engine::Application::DataPath());
    loggedIn = id.has_value();
    if (loggedIn) {
        playerId = *id;
        playerName = ResolvePlayerName();
    }
    // A null handler is allowed: the sign-in state is already updated. The handler is called last,
    // so it can read the id and name at once.
    if (handler == nullptr)
        return;
    if (loggedIn)
        handler->OnSocialLoginComplete();
    else
        handler->OnSocialLoginFail();
}

// Asks loggedIn rather than the string, because a failed Login leaves the values of an earlier one
// in place.
std::optional<std::string> DesktopHandler::GetPlayerId() const {
    return loggedIn ? std::optional<std::string>(playerId) : std::nullopt;
}

std::optional<std::string> DesktopHandler::GetPlayerName() const {
    return loggedIn ? std::optional<std::string>(playerName) : std::nullopt;
}
