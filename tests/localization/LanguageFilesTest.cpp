// Checks the shipped language files against each other and against the keys the code asks for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "alphabet/Kanji.h"
#include "alphabet/KanjiCategory.h"
#include "alphabet/KanjiCategoryExtension.h"
#include "common/GameMode.h"
#include "engine/Resources.h"
#include "localization/Language.h"
#include "localization/LanguageExtension.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationText.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// One loaded language in two views: the keys as the file lists them, repeats included, and the
// dictionary the game's own parser makes of the same text. Order can be compared only through the
// first, texts only through the second.
struct LanguageFile {
    std::string name;
    std::vector<std::string> keysInOrder;
    TextDictionary texts;
    std::vector<std::string> warnings;
};

// Keys in file order, read the same way the game splits lines, so the order and duplicates are visible.
std::vector<std::string> KeysInOrder(const std::string& text) {
    std::vector<std::string> keys;
    std::istringstream lines(text);
    std::string line;
    // A line without "=" adds nothing, and only the first "=" splits, so "a=b=c" gives the key
    // "a". The last line counts even when no newline ends it.
    while (std::getline(lines, line, '\n')) {
        auto equals = line.find('=');
        if (equals != std::string::npos)
            keys.push_back(line.substr(0, equals));
    }
    return keys;
}

// The placeholders as the game finds them: the first match, then the first match of what is left.
std::vector<std::string> Placeholders(std::string text) {
    std::vector<std::string> found;
    std::size_t begin = 0;
    std::size_t end = 0;
    // Cutting out the match lets the next search find the one after it. "{{a}}" and "{{b}}" on two
    // lines give two entries, but "a {{b}} c {{d}} e" gives the single entry "{{b}} c {{d}}",
    // because a match runs to the last "}}" of its line.
    while (LocalizationText::FindPlaceholder(text, begin, end)) {
        found.push_back(text.substr(begin, end - begin));
        text.erase(begin, end - begin);
    }
    return found;
}

std::string Join(const std::vector<std::string>& items) {
    std::string joined;
    for (const auto& item : items)
        joined += (joined.empty() ? "" : ", ") + item;
    return joined;
}

// Loads the files of all languages afresh for each test. The position in files is the numeric
// value of Language, and the tests index by that cast, so the loop in SetUp must push exactly one
// entry per id, in order.
class LanguageFilesTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath());
        for (int id = 0; id < LanguageCount; ++id) {
            LanguageFile file;
            file.name = LanguageExtension::GetName(static_cast<Language>(id));
            auto text = engine::Resources::LoadText("Localization/" + file.name);
            // A fatal failure here leaves SetUp, and GoogleTest then skips the test body, so no
            // test indexes into a half-filled vector.
            ASSERT_TRUE(text) << "missing "
                              << engine::Resources::PathOf("Localization/" + file.name + ".txt");
            // The same text is read twice: once raw for the order of its keys, once by the game's
            // parser, which also collects the warnings.
            file.keysInOrder = KeysInOrder(*text);
            file.texts =
                LocalizationManager::ParseLanguageFile(*text, "Localization/" + file.name, file.warnings);
            files.push_back(std::move(file));
        }
    }

    // Refers into files, so it is usable only after SetUp has loaded the English entry.
    const LanguageFile& English() const { return files[static_cast<int>(Language::English)]; }

    std::vector<LanguageFile> files;
};

TEST_F(LanguageFilesTest, EveryFileParsesWithoutWarnings) {
    for (const auto& file : files) {
        EXPECT_TRUE(file.warnings.empty()) << file.name << ":\n" << Join(file.warnings);
        // A file from which nothing could be read might still give no warning, so emptiness is
        // checked on its own.
        EXPECT_FALSE(file.texts.empty()) << file.name;
    }
}

TEST_F(LanguageFilesTest, MartialArtsAreTheJapaneseOnesNotTheirNeighbours) {
    // Korean 합기도 is hapkido, a Korean art; the word for the Japanese one is a loan.
    struct Case {
        Language language;
        const char* key;
        const char* text;
    };
    for (auto [language, key, text] : {Case{Language::Korean, "kanji.aikido", "아이키도"},
                                       Case{Language::Korean, "kanji.karate", "가라테"},
                                       Case{Language::Chinese, "kanji.aikido", "合气道"}}) {
        const auto& texts = files[static_cast<std::size_t>(language)].texts;
        auto found = texts.find(key);
        // Fatal, because the next check dereferences the iterator.
        ASSERT_NE(found, texts.end()) << key;
        EXPECT_EQ(found->second, text) << LanguageExtension::GetName(language) << " " << key;
    }
}

// The familiar words of a French text: tu, te, toi, ton, ta, tes and an elided t' (not the t of "a-t-il").
std::vector<std::string> FamiliarWords(const std::string& text) {
    // Entries are lower case and are compared with whole words, so "bouton" is not taken for
    // "ton".
    static const std::set<std::string> familiar = {"tu", "te", "toi", "ton", "ta", "tes"};
    std::vector<std::string> found;
    std::size_t i = 0;
    while (i < text.size()) {
        // Bytes from 0x80 up count as letters, which keeps accented UTF-8 characters inside their
        // word. Without that, "Tête" would fall apart at the "ê" and its tail "te" would be
        // reported as a familiar word.
        auto letter = [&](std::size_t at) {
            auto c = static_cast<unsigned char>(text[at]);
            return std::isalpha(c) != 0 || c >= 0x80;
        };
        if (!letter(i)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && letter(end))
            ++end;
        std::string word = text.substr(i, end - i);
        for (char& c : word)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A lone "t" counts only with an apostrophe right behind it: "t'inquiète" gives "t", while
        // in "a-t-il" a hyphen follows and nothing is found. The bound is tested before text[end]
        // is read, since the word may end the text.
        if (familiar.count(word) != 0 || (word == "t" && end < text.size() && text[end] == '\''))
            found.push_back(word);
        // The scan resumes behind the word. Its first byte was a letter, so end is past i and the
        // loop moves on.
        i = end;
    }
    return found;
}

// French speaks to the player as "vous" everywhere, as most of its texts always did; one "tu" among them
// reads as a slip.
TEST_F(LanguageFilesTest, FrenchAddressesThePlayerAsVousThroughout) {
    // The helper is tried on known sentences first; one that found nothing would let the whole
    // French file pass.
    EXPECT_EQ(FamiliarWords("Ta progression ; ne ferme pas, t'inquiète, toi"),
              (std::vector<std::string>{"ta", "t", "toi"}));
    EXPECT_TRUE(FamiliarWords("Vous partez déjà ? Votre bouton, a-t-il tenu ? Tête, été").empty());
    const auto& french = files[static_cast<std::size_t>(Language::French)].texts;
    int vous = 0;
    for (const auto& [key, text] : french) {
        EXPECT_TRUE(FamiliarWords(text).empty()) << key << "=" << text;
        std::string lower = text;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A plain substring search, which counts a text once even if it holds both words.
        if (lower.find("vous") != std::string::npos || lower.find("votre") != std::string::npos)
            ++vous;
    }
    // Finding no familiar word also holds for an empty or wholly impersonal file. The minimum
    // shows that the formal address is really there.
    EXPECT_GE(vous, 10);
}

TEST_F(LanguageFilesTest, EveryFileHasTheEnglishKeysInTheEnglishOrder) {
    const auto& english = English().keysInOrder;
    for (const auto& file : files) {
        // Sets drop repeated keys and are sorted, which std::set_difference requires of both its
        // inputs.
        std::set<std::string> have(file.keysInOrder.begin(), file.keysInOrder.end());
        std::set<std::string> want(english.begin(), english.end());
        std::vector<std::string> missing;
        std::vector<std::string> extra;
        std::set_difference(want.begin(), want.end(), have.begin(), have.end(), std::back_inserter(missing));
        std::set_difference(have.begin(), have.end(), want.begin(), want.end(), std::back_inserter(extra));
        EXPECT_TRUE(missing.empty()) << file.name << " lacks: " << Join(missing);
        EXPECT_TRUE(extra.empty()) << file.name << " has keys English lacks: " << Join(extra);
        // Order is compared only once the key sets agree, since a missing key would otherwise be
        // reported a second time as a wrong order. Comparing the vectors also catches a key
        // repeated in one file, because its list is then longer than the English one.
        if (missing.empty() && extra.empty()) {
            EXPECT_EQ(file.keysInOrder, english) << file.name << " lists the keys in another order";
        }
    }
}

// Every text resolves its escapes, is not blank, and keeps the English placeholders in the English order,
// so the game's arguments land in the right place in every language.
TEST_F(LanguageFilesTest, TranslationsKeepTheEnglishPlaceholders) {
    for (const auto& file : files) {
        for (const auto& [key, englishRaw] : English().texts) {
            auto it = file.texts.find(key);
            if (it == file.texts.end())
                continue;  // reported by the key-set test
            // The dictionary holds texts with their escapes still in place, so they are resolved
            // before the checks. A malformed escape gives no text, and the loop goes on to the
            // next key so that one run reports them all.
            auto text = LocalizationText::Unescape(it->second);
            if (!text) {
                ADD_FAILURE() << file.name << " " << key << ": malformed escape in " << it->second;
                continue;
            }
            // The emptiness test must come first, because front() and back() need at least one
            // character. The casts keep bytes from 0x80 up from reaching std::isspace as negative
            // values, which it does not allow.
            bool trimmed = !text->empty() && !std::isspace(static_cast<unsigned char>(text->front())) &&
                           !std::isspace(static_cast<unsigned char>(text->back()));
            EXPECT_TRUE(trimmed) << file.name << " " << key << " is blank or padded: \"" << *text << "\"";
            // A carriage return at either end already fails as padding; this finds one inside the
            // text, such as before an inner line break.
            EXPECT_EQ(text->find('\r'), std::string::npos)
                << file.name << " " << key << " has a carriage return";
            // The comparison covers spelling, number and order: "{{a}}" and "{{b}}" swapped, or
            // one of them renamed, fails.
            EXPECT_EQ(Placeholders(*text), Placeholders(LocalizationText::UnescapeOrRaw(englishRaw)))
                << file.name << " " << key << ": " << *text;
        }
    }
}

// The placeholder pattern is greedy within a line, so two on one line would swallow the second argument.
// The game passes as many arguments as the English text has placeholders.
TEST_F(LanguageFilesTest, EveryArgumentReachesTheText) {
    for (const auto& file : files) {
        for (const auto& [key, englishRaw] : English().texts) {
            auto it = file.texts.find(key);
            // The count comes from the English text, not from the translation, so a translation
            // with fewer places than arguments is caught below.
            std::size_t count = Placeholders(LocalizationText::UnescapeOrRaw(englishRaw)).size();
            if (it == file.texts.end() || count == 0)
                continue;
            std::string text = LocalizationText::UnescapeOrRaw(it->second);
            std::vector<std::string> arguments;
            // Each argument gets its own mark, "<arg0>", "<arg1>" and so on, so a failure shows
            // which one was lost. If a translation puts two placeholders on one line, "<arg0>"
            // replaces both and "<arg1>" has no place left.
            for (std::size_t i = 0; i < count; ++i)
                arguments.push_back("<arg" + std::to_string(i) + ">");
            LocalizationText::ReplacePlaceholders(text, arguments);
            for (const auto& argument : arguments)
                EXPECT_NE(text.find(argument), std::string::npos) << file.name << " " << key << ": " << text;
            // Braces still standing mean the text has more placeholders than arguments, or one
            // that is not closed on its line.
            EXPECT_EQ(text.find("{{"), std::string::npos) << file.name << " " << key << ": " << text;
        }
    }
}

TEST_F(LanguageFilesTest, PlaceholderTextsTakeTheArgumentsTheGamePasses) {
    struct Case {
        const char* key;
        std::size_t arguments;
    };
    // The other placeholder tests take English as their measure, so a slip in English itself would
    // pass them. These counts are written out by hand to pin it down, and must change together
    // with the calls that pass the arguments.
    const Case cases[] = {
        {"common.stage-title", 1},
        {"timer.seconds", 1},
        {"stages.kana-table", 1},
        {"share.text", 2},
        {"notification.stageretention-title", 1},
        {"notification.stageretention-body", 2},
        {"notification.gamemoderetention-title", 1},
        {"notification.gamemoderetention-body", 1},
        {"notification.dayafter-body", 1},
    };
    for (const auto& c : cases) {
        auto it = English().texts.find(c.key);
        ASSERT_NE(it, English().texts.end()) << c.key;
        EXPECT_EQ(Placeholders(LocalizationText::UnescapeOrRaw(it->second)).size(), c.arguments) << c.key;
    }
    // Both store links sit on lines of their own.
    auto share = LocalizationText::UnescapeOrRaw(English().texts.at("share.text"));
    // One line break makes two lines. The loop above has already found two separate placeholders
    // in this text, and has stopped the test if the key is absent, so at() cannot throw here.
    EXPECT_EQ(std::count(share.begin(), share.end(), '\n'), 1) << share;
}

// Keys the game builds from its own tables rather than spelling them out.
TEST_F(LanguageFilesTest, ComposedKeysAreInEnglish) {
    std::vector<std::string> keys;
    for (const auto& row : Kanji::kanjiProperties()) {
        auto key = row.GetLocalizationKey();
        ASSERT_TRUE(key) << row.GetSymbol();
        keys.push_back(*key);
    }
    // Unknown is included and must stay the last enumerator, because the loop ends there; a
    // category added behind it would go unchecked.
    for (int category = 0; category <= static_cast<int>(KanjiCategory::Unknown); ++category)
        keys.push_back(KanjiCategoryExtension::GetLocalizationKey(static_cast<KanjiCategory>(category)));
    for (GameMode mode : {GameMode::Hiragana, GameMode::Katakana, GameMode::Kanji}) {
        std::string name = GameModeExtension::GetName(mode);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        keys.push_back("common." + name);
    }
    for (const char* stem : {"stageretention", "gamemoderetention", "dayafter", "weekafter"})
        for (const char* part : {"-title", "-body"})
            keys.push_back(std::string("notification.") + stem + part);

    // The loops above run over the game's tables, and an emptied table would check nothing without
    // complaint. The sum, 101, makes a shrunken or grown table show up; change the matching term
    // when one changes on purpose.
    EXPECT_EQ(keys.size(), 80u + 10u + 3u + 8u);
    for (const auto& key : keys)
        EXPECT_TRUE(English().texts.count(key)) << key << " is not in English.txt";
}

// Every key spelled out in the sources: literals passed to GetText, and literals that look like a key of
// one of the file's areas (the constants screens hand to GetText). Prefixes ending in "." or "-" are
// completed at run time and checked above.
TEST_F(LanguageFilesTest, KeysLookedUpInTheSourcesAreInEnglish) {
    std::set<std::string> areas;
    // The area is the part before the first dot: "kanji.aikido" gives "kanji".
    for (const auto& key : English().keysInOrder)
        areas.insert(key.substr(0, key.find('.')));

    // The backslash before the last quote keeps the raw string from ending early at the bracket
    // and quote; to the regex it is still a plain quote. The next pattern uses the delimiter "re"
    // for the same reason.
    const std::regex getTextCall(R"(GetText\s*\(\s*"([^"]*)\")");
    // Needs lower case and at least one dot with something behind it: "timer.seconds" matches,
    // "timer" and "Timer.seconds" do not.
    const std::regex literal(R"re("([a-z][a-z0-9-]*(?:\.[a-z0-9-]+)+)")re");
    // A file name such as "kanji.json" has the shape of a key and even a real area, so its last
    // part rules it out.
    const std::set<std::string> fileExtensions = {"json", "txt", "wav", "png", "db", "log", "h", "cpp"};

    const fs::path sources = fs::path(SORABI_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(sources)) << sources;
    std::set<std::string> missing;
    int scanned = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        ++scanned;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto where = fs::relative(entry.path(), sources).string();

        for (std::sregex_iterator it(code.begin(), code.end(), getTextCall), end; it != end; ++it) {
            std::string key = (*it)[1];
            // The emptiness test guards back(). An empty key is no prefix, so it is looked up like
            // the rest.
            bool prefix = !key.empty() && (key.back() == '.' || key.back() == '-');
            if (!prefix && !English().texts.count(key))
                missing.insert(key + " (" + where + ")");
        }
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
            std::string key = (*it)[1];
            std::string area = key.substr(0, key.find('.'));
            std::string last = key.substr(key.rfind('.') + 1);
            // Only a trailing "-" needs testing here, because the pattern already demands a
            // character after each dot. A key found by both passes in one file makes the same
            // entry, which the set keeps once.
            if (!areas.count(area) || fileExtensions.count(last) || key.back() == '-')
                continue;
            if (!English().texts.count(key))
                missing.insert(key + " (" + where + ")");
        }
    }
    // A source tree without matching files would leave nothing missing and pass, so at least one
    // file must have been read.
    EXPECT_GT(scanned, 0);
    std::vector<std::string> list(missing.begin(), missing.end());
    EXPECT_TRUE(missing.empty()) << "not in English.txt: " << Join(list);
}

}  // namespace
