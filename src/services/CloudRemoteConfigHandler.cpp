/*
 * Fetches remote settings and turns their text into typed values. Init has to come first, because
 * it supplies the service that LoadAsync and the getters rely on. LoadAsync starts a fetch whose
 * answer arrives in OnFetchComplete, which activates the values on success and tells the observer
 * how it went. The getters then parse the text on each call and fall back when it is missing or
 * malformed.
 */
#include "services/CloudRemoteConfigHandler.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "common/AsciiUtils.h"
#include "persistence/BriskoLogger.h"
#include "platform/RemoteConfigService.h"
#include "platform/Services.h"
#include "protocol/NumberText.h"

using Com::BriskoGameStudio::Logger::BriskoLogger;

namespace {

// The result is a view into the caller's text, so that text must outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

void CloudRemoteConfigHandler::Init() {
    BriskoLogger::Log("[CloudRemoteConfigHandler]: {Init} Inicializando RemoteConfig.");
    service = &platform::Services::RemoteConfig();
    // The defaults are empty because the fallbacks are produced by the getters below.
    service->SetDefaults({});
    initialized = true;
}

void CloudRemoteConfigHandler::LoadAsync(IRemoteConfigObserver* observer) {
    this->observer = observer;
    // Without Init there is no service to ask: the observer is remembered but gets no answer from
    // this call.
    if (!service)
        return;
    // A handler replaced before the answer comes is simply not told.
    std::weak_ptr<CloudRemoteConfigHandler> self = weak_from_this();
    // weak_from_this is empty unless a shared_ptr owns the handler, and the answer would then be
    // dropped, so handlers must be held by shared_ptr.
    service->Fetch(cacheExpiration, [self] {
        if (auto handler = self.lock())
            handler->OnFetchComplete();
    });
}

void CloudRemoteConfigHandler::OnFetchComplete() {
    switch (service->GetLastFetchStatus()) {
        case platform::RemoteConfigFetchStatus::Success:
            // Activation and the loaded flag come before the notification, so the observer can
            // already read the new values from inside its callback.
            service->Activate();
            loaded = true;
            if (IRemoteConfigObserver* told = observer.Get())
                told->OnRemoteConfigLoadComplete(true);
            BriskoLogger::Log(
                "[CloudRemoteConfigHandler]: {LoadAsync} Configurações remotas carregadas com sucesso.");
            return;
        case platform::RemoteConfigFetchStatus::Failure:
        // The loaded flag is left alone here, so values from an earlier successful fetch stay
        // readable after a later one fails.
        case platform::RemoteConfigFetchStatus::NoFetchYet:
            if (IRemoteConfigObserver* told = observer.Get())
                told->OnRemoteConfigLoadComplete(false);
            BriskoLogger::LogWarning(
                "[CloudRemoteConfigHandler]: {LoadAsync} Não foi possível carregar as configurações remotas. "
                "Valores padrão serão utilizados. Motivo: " +
                service->GetLastFailureReason() + ".");
            return;
        case platform::RemoteConfigFetchStatus::Pending:
            if (IRemoteConfigObserver* told = observer.Get())
                told->OnRemoteConfigLoadComplete(false);
            BriskoLogger::LogDebug(
                "[CloudRemoteConfigHandler]: {LoadAsync} Configurações remotas ainda não foram carregadas.");
            return;
    }
}

std::string CloudRemoteConfigHandler::GetText(const std::string& key) const {
    if (!service)
        return "";
    return service->GetValue(key).value_or("");
}

int CloudRemoteConfigHandler::GetInt(const std::string& key) const {
    // Not loaded, an absent key and malformed text all give 0, so a caller cannot tell them from a
    // configured 0.
    return loaded ? ParseInt(GetText(key)).value_or(0) : 0;
}

double CloudRemoteConfigHandler::GetDouble(const std::string& key) const {
    return loaded ? ParseDouble(GetText(key)).value_or(0.0) : 0.0;
}

bool CloudRemoteConfigHandler::GetBool(const std::string& key) const {
    return loaded ? ParseBool(GetText(key)).value_or(false) : false;
}

std::optional<int> CloudRemoteConfigHandler::ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading plus, so one is dropped: "+12" gives 12, while "++12"
    // is still refused.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12abc" stops after two characters and is refused.
    // "3000000000" does not fit an int and is refused too, not clamped.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> CloudRemoteConfigHandler::ParseDouble(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return protocol::NumberText::ParseDecimal(text);
}

std::optional<bool> CloudRemoteConfigHandler::ParseBool(std::string_view text) {
    text = Trim(text);
    // Nothing but the two words counts. " TRUE " is trimmed and gives true, while "1" or "yes"
    // gives no value, which GetBool turns into false.
    if (text.size() == 4 && AsciiUtils::EqualsIgnoringAsciiCase(text, "true"))
        return true;
    if (text.size() == 5 && AsciiUtils::EqualsIgnoringAsciiCase(text, "false"))
        return false;
    return std::nullopt;
}
