#pragma once

#include <optional>
#include <string>
#include <string_view>

// The desktop's locale, read the way the phone reports its language: culture names such as "pt-BR" and
// the English name of the system language such as "Portuguese".
class DeviceCulture {
public:
    // "pt_BR.UTF-8" -> "pt-BR", "de_DE@euro" -> "de-DE", "ja" -> "ja"; "C", "POSIX" and empty give nothing.
    static std::optional<std::string> CultureFromLocale(std::string_view locale);
    // "pt-BR" -> "Portuguese", "zh-TW" -> "ChineseTraditional"; nothing known gives "Unknown".
    static std::string SystemLanguageFromCulture(std::string_view culture);

    // The user-interface culture: LC_ALL, else LC_MESSAGES, else LANG (empty values count as unset).
    static std::optional<std::string> GetCurrentUICultureName();
    // The formatting culture: LC_ALL, else LC_NUMERIC, else LANG.
    static std::optional<std::string> GetCurrentCultureName();
    static std::string GetSystemLanguageName();

    // The decimal separator of the formatting culture ("," for pt-BR, "." when unknown). Every number the
    // game shows takes its separator from here, so the timer bar and the leaderboard times agree. ICU is
    // asked once per culture; the environment is read on each call, so a changed locale is seen.
    static const std::string& GetDecimalSeparator();
    static std::string DecimalSeparatorOf(const std::optional<std::string>& culture);
    // A non-negative number with one decimal, as the "0.0" format writes it (halves away from zero).
    static std::string FormatOneDecimal(float value, std::string_view decimalSeparator);
};
