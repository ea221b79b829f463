#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Debug.h"
#include "engine/IcuLibrary.h"
#include "engine/render/FaceLookup.h"
#include "engine/render/RenderUiResources.h"

namespace engine {

namespace {

// A slot is a family from one source: the subset's three first, then fontconfig's three.
constexpr int SLOT_COUNT = 2 * FontLibrary::FACE_COUNT;
constexpr int THAI = 2;
constexpr int MAX_SIZE = 1024;

// A font file mapped into memory once: every size of it opens from the same pages, and FreeType reads
// them without a system call each.
struct MappedFile {
    void* data = nullptr;
    std::size_t size = 0;
};

struct Piece {
    int face = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
    // A short text's piece is drawn as it is measured, and Render places what was drawn: shaping is most
    // of a piece's cost, and the stage clock's tenths would pay it twice.
    SDL_Surface* glyphs = nullptr;
    // The glyphs belong to the cache of short runs, not to the piece.
    bool cached = false;
};

struct Line {
    std::size_t firstPiece;
    std::size_t pieceCount;
    float width;
};

struct FontState {
    bool initialized = false;
    bool ttfStarted = false;
    bool anyFace = false;
    // fontconfig is asked only once a character the subset lacks comes (or when there is no subset).
    bool systemLooked = false;
    std::array<std::array<FaceFile, 2>, SLOT_COUNT> files;  // [slot][bold]
    // One open font per face and weight, set to the size asked for: a face opened anew for every size
    // best fit tries costs FreeType a few hundred kilobytes each, tens of megabytes over the screens.
    struct OpenFont {
        TTF_Font* font = nullptr;
        int size = 0;
        bool tried = false;
    };
    std::array<std::array<OpenFont, 2>, SLOT_COUNT> fonts{};  // [slot][bold]
    std::unordered_map<std::string, MappedFile> mapped;
    std::unordered_map<char32_t, int> faceOf;
    std::unordered_set<char32_t> warnedMissing;
    // Scratch for layout, reused so steady text costs no allocations.
    std::vector<Piece> pieces;
    std::vector<Line> lines;
    std::string run;
    bool brokeWord = false;
    // Whether the layout under way draws its pieces as it measures them (Render of a short text).
    bool drawWhileMeasuring = false;
    std::size_t shapedRuns = 0;
    // Figures drawn one by one, by face, weight, size and character (see DrawFigures).
    struct Figure {
        SDL_Surface* glyph = nullptr;
        int advance = 0;
    };
    std::unordered_map<std::uint64_t, Figure> figures;
    std::size_t figureBytes = 0;
    // Short runs drawn lately ("s" after a clock's figures, "秒", "/10"), the least recently used first out.
    struct ShortRun {
        std::string text;
        int slot = -1;
        bool bold = false;
        int size = 0;
        SDL_Surface* glyphs = nullptr;
        unsigned long long usedAt = 0;
    };
    std::array<ShortRun, 16> shortRuns{};
    unsigned long long shortRunClock = 0;
    // The clock when the raster under way began: runs used since may be on it and are not let go.
    unsigned long long rasterBegan = 0;
};

FontState& State() {
    static FontState state;
    // At exit, close what is still open, so nothing outlives the program's own teardown.
    static const struct Closer {
        ~Closer() { FontLibrary::Shutdown(); }
    } closer;
    return state;
}

constexpr std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// Looks the families up in one source; the regular cut stands in for a missing bold one. True when the
// source has at least one family.
bool FindFaces(FaceLookup::Source source) {
    FontState& s = State();
    int first = source == FaceLookup::Source::Subset ? 0 : FontLibrary::FACE_COUNT;
    bool any = false;
    for (int family = 0; family < FontLibrary::FACE_COUNT; ++family) {
        auto& files = s.files[At(first + family)];
        files[0] = FaceLookup::Find(family, false, source);
        files[1] = FaceLookup::Find(family, true, source);
        if (files[1].path.empty())
            files[1] = files[0];
        any = any || !files[0].path.empty();
        if (files[0].path.empty() && source == FaceLookup::Source::System)
            Debug::LogWarning(std::string("[Font]: font \"") + FaceLookup::FamilyName(family) +
                              "\" not found; its characters fall back to the other fonts");
    }
    return any;
}

void LookAtSystemFaces() {
    FontState& s = State();
    if (s.systemLooked)
        return;
    s.systemLooked = true;
    if (FindFaces(FaceLookup::Source::System))
        s.anyFace = true;
}

TTF_Font* OpenFont(const FaceFile& file, int size) {
    FontState& s = State();
    auto it = s.mapped.find(file.path);
    if (it == s.mapped.end()) {
        MappedFile mapping;
        int fd = open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd >= 0 && fstat(fd, &info) == 0 && info.st_size > 0) {
            void* data = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED)
                mapping = {data, static_cast<std::size_t>(info.st_size)};
        }
        if (fd >= 0)
            close(fd);
        it = s.mapped.emplace(file.path, mapping).first;
    }
    if (it->second.data == nullptr)
        return TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    SDL_RWops* source = SDL_RWFromConstMem(it->second.data, static_cast<int>(it->second.size));
    return TTF_OpenFontIndexRW(source, 1, size, file.index);
}

TTF_Font* GetFont(int slot, bool bold, int size) {
    FontState& s = State();
    size = std::clamp(size, 1, MAX_SIZE);
    if (slot >= FontLibrary::FACE_COUNT)
        LookAtSystemFaces();
    auto& open = s.fonts[At(slot)][bold ? 1 : 0];
    if (open.tried) {
        if (open.font != nullptr && open.size != size && TTF_SetFontSize(open.font, size) == 0)
            open.size = size;
        return open.font;
    }
    open.tried = true;
    const FaceFile& file = s.files[At(slot)][bold ? 1 : 0];
    if (!file.path.empty()) {
        open.font = OpenFont(file, size);
        open.size = size;
        if (open.font == nullptr)
            Debug::LogWarning("[Font]: cannot open " + file.path + ": " + TTF_GetError());
        else if (slot % FontLibrary::FACE_COUNT == THAI)
            TTF_SetFontScriptName(open.font, "Thai");
    }
    return open.font;
}

// For what does not depend on the size (which characters a face has): the face as it is, so asking does
// not throw away the glyphs cached at the size in use. The weight the text is drawn in is asked, or the
// other one when only that is open (a family's two cuts cover the same characters), so bold text alone
// never opens the regular face.
TTF_Font* GetFontAnySize(int slot, bool bold) {
    const auto& weights = State().fonts[At(slot)];
    const auto& wanted = weights[bold ? 1 : 0];
    const auto& other = weights[bold ? 0 : 1];
    if (wanted.font == nullptr && other.font != nullptr)
        return other.font;
    return wanted.tried ? wanted.font : GetFont(slot, bold, 16);
}

// The slot that draws a character: the first family that has it, from the subset if it has it there.
int SlotFor(char32_t character, bool bold = false) {
    FontState& s = State();
    if (auto it = s.faceOf.find(character); it != s.faceOf.end())
        return it->second;
    int found = -1;
    for (int slot = 0; slot < SLOT_COUNT && found < 0; ++slot) {
        TTF_Font* font = GetFontAnySize(slot, bold);
        if (font != nullptr && TTF_GlyphIsProvided32(font, character))
            found = slot;
    }
    s.faceOf.emplace(character, found);
    return found;
}

char32_t Decode(std::string_view text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
        ++at;
        return 0xFFFD;
    }
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            at += static_cast<std::size_t>(i);
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    return c;
}

// Marks and joiners belong to the character before them and must be shaped with it.
bool JoinsPrevious(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Digits, points and commas: what a clock or a count is written with.
bool IsFigure(char32_t c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ',';
}

bool AllFigures(std::string_view run) {
    return !run.empty() && std::all_of(run.begin(), run.end(),
                                       [](char c) { return IsFigure(static_cast<unsigned char>(c)); });
}

// Beyond this the cached figures are let go and made again as they come (a score counting up at many sizes).
constexpr std::size_t FIGURE_CACHE_BYTES = 512 * 1024;

void ForgetFigures() {
    FontState& s = State();
    for (auto& [key, figure] : s.figures) {
        if (figure.glyph != nullptr)
            SDL_FreeSurface(figure.glyph);
    }
    s.figures.clear();
    s.figureBytes = 0;
}

// A figure drawn alone, with its advance; the font is set to the size already.
const FontState::Figure& FigureOf(TTF_Font* font, int slot, bool bold, int size, char c) {
    FontState& s = State();
    std::uint64_t key = (static_cast<std::uint64_t>(slot * 2 + (bold ? 1 : 0)) << 40) |
                        (static_cast<std::uint64_t>(size) << 8) | static_cast<unsigned char>(c);
    if (auto it = s.figures.find(key); it != s.figures.end())
        return it->second;
    if (s.figureBytes > FIGURE_CACHE_BYTES)
        ForgetFigures();
    FontState::Figure figure;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &figure.advance);
    figure.glyph = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    if (figure.glyph != nullptr)
        s.figureBytes +=
            static_cast<std::size_t>(figure.glyph->pitch) * static_cast<std::size_t>(figure.glyph->h);
    return s.figures.emplace(key, figure).first->second;
}

// Figures have no kerning nor shaping in the game's faces: a run of them is its glyphs side by side at
// their advances, drawn from glyphs made once, pixel for pixel what shaping it draws. The stage clock's
// tenths need no shaping so.
float FiguresWidth(TTF_Font* font, int slot, bool bold, int size, std::string_view run) {
    int width = 0;
    for (char c : run)
        width += FigureOf(font, slot, bold, size, c).advance;
    return static_cast<float>(width);
}

SDL_Surface* DrawFigures(TTF_Font* font, int slot, bool bold, int size, std::string_view run) {
    int width = static_cast<int>(FiguresWidth(font, slot, bold, size, run));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), TTF_FontHeight(font), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr)
        return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int x = 0;
    for (char c : run) {
        const FontState::Figure& figure = FigureOf(font, slot, bold, size, c);
        // A glyph's box may reach into its neighbour's: the larger coverage wins, as when shaped.
        for (int y = 0; figure.glyph != nullptr && y < std::min(figure.glyph->h, out->h); ++y) {
            const auto* from = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(figure.glyph->pixels) + y * figure.glyph->pitch);
            auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            for (int i = std::max(0, -x); i < figure.glyph->w && x + i < out->w; ++i)
                to[x + i] = std::max(to[x + i], (from[i] & 0xFF000000u) | 0x00FFFFFFu);
        }
        x += figure.advance;
    }
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

float RunWidth(int face, bool bold, int size, std::string_view text, std::size_t begin, std::size_t end) {
    FontState& s = State();
    TTF_Font* font = GetFont(face, bold, size);
    if (font == nullptr || end <= begin)
        return 0.0f;
    if (AllFigures(text.substr(begin, end - begin)))
        return FiguresWidth(font, face, bold, size, text.substr(begin, end - begin));
    s.run.assign(text.substr(begin, end - begin));
    ++s.shapedRuns;
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, s.run.c_str(), &w, &h);
    return static_cast<float>(w);
}

// The run in white, or nullptr for a run that draws nothing.
SDL_Surface* DrawRun(TTF_Font* font, std::string_view run) {
    FontState& s = State();
    s.run.assign(run);
    ++s.shapedRuns;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, s.run.c_str(), SDL_Color{255, 255, 255, 255});
    if (glyphs != nullptr)
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    return glyphs;
}

void ForgetShortRuns() {
    for (auto& run : State().shortRuns) {
        if (run.glyphs != nullptr)
            SDL_FreeSurface(run.glyphs);
        run = {};
    }
}

// Runs this short are kept once drawn: what stands beside a count's figures comes back with each tenth.
constexpr std::size_t SHORT_RUN_BYTES = 12;

// A short run as drawn before, or drawn now and kept (cached tells which); nullptr for a run that draws
// nothing. A run the raster under way already uses is never the one let go: when all are, the new run
// is the piece's own.
SDL_Surface* ShortRunOf(TTF_Font* font, int slot, bool bold, int size, std::string_view run, bool& cached) {
    FontState& s = State();
    FontState::ShortRun* oldest = nullptr;
    for (FontState::ShortRun& kept : s.shortRuns) {
        if (kept.glyphs != nullptr && kept.slot == slot && kept.bold == bold && kept.size == size &&
            kept.text == run) {
            kept.usedAt = ++s.shortRunClock;
            cached = true;
            return kept.glyphs;
        }
        if (kept.usedAt <= s.rasterBegan && (oldest == nullptr || kept.usedAt < oldest->usedAt))
            oldest = &kept;
    }
    SDL_Surface* glyphs = DrawRun(font, run);
    cached = glyphs != nullptr && oldest != nullptr;
    if (!cached)
        return glyphs;
    if (oldest->glyphs != nullptr)
        SDL_FreeSurface(oldest->glyphs);
    *oldest = {std::string(run), slot, bold, size, glyphs, ++s.shortRunClock};
    return glyphs;
}

// The piece's glyphs: figures from their cache, a short run from its cache, anything else shaped anew.
void DrawPiece(Piece& piece, TTF_Font* font, bool bold, int size, std::string_view run) {
    piece.cached = false;
    if (AllFigures(run)) {
        piece.glyphs = DrawFigures(font, piece.face, bold, size, run);
    } else if (run.size() <= SHORT_RUN_BYTES) {
        piece.glyphs = ShortRunOf(font, piece.face, bold, size, run, piece.cached);
    } else {
        piece.glyphs = DrawRun(font, run);
    }
}

// A piece's width, drawing it on the way when the layout is for a short text's raster (the drawn run is
// exactly as wide as the measured one: SDL_ttf sizes its surface by the same measure).
float PieceWidth(Piece& piece, bool bold, int size, std::string_view text) {
    FontState& s = State();
    if (!s.drawWhileMeasuring)
        return RunWidth(piece.face, bold, size, text, piece.begin, piece.end);
    TTF_Font* font = GetFont(piece.face, bold, size);
    if (font == nullptr || piece.end <= piece.begin)
        return 0.0f;
    DrawPiece(piece, font, bold, size, text.substr(piece.begin, piece.end - piece.begin));
    return piece.glyphs != nullptr ? static_cast<float>(piece.glyphs->w) : 0.0f;
}

// Keeps the first `count` pieces, freeing what the others drew.
void DropPieces(std::size_t count) {
    auto& pieces = State().pieces;
    for (std::size_t i = count; i < pieces.size(); ++i) {
        if (pieces[i].glyphs != nullptr && !pieces[i].cached)
            SDL_FreeSurface(pieces[i].glyphs);
    }
    pieces.resize(std::min(count, pieces.size()));
}

// The CJK family, whose line metrics every line uses: from the subset when there is one.
int PrimarySlot() {
    return State().files[0][0].path.empty() ? FontLibrary::FACE_COUNT : 0;
}

int ResolveFace(char32_t c, int current, bool bold) {
    FontState& s = State();
    if (current >= 0) {
        TTF_Font* font = GetFontAnySize(current, bold);
        if (font != nullptr && TTF_GlyphIsProvided32(font, c))
            return current;
    }
    int slot = SlotFor(c, bold);
    if (slot >= 0)
        return slot;
    if (s.warnedMissing.insert(c).second) {
        char code[16];
        SDL_snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        Debug::LogWarning(std::string("[Font]: no font has ") + code + "; it is drawn with the first font");
    }
    return current >= 0 ? current : PrimarySlot();
}

// Hangul syllables and jamo, the compatibility jamo and the half-width ones.
bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xFFA0 && c <= 0xFFDC);
}

// Where a line may break after `at`: ICU's line breaking (spaces, between CJK characters, Thai words by
// dictionary, never before closing punctuation), or after spaces and around wide characters without it;
// never inside a Korean word.
class LineBreaks {
public:
    explicit LineBreaks(std::string_view text) : text(text) {
        // A word of Latin letters and digits, or a single character, has no place to break inside: no need
        // to load the rules for it (the splash's words are such).
        if (Unbreakable(text)) {
            unbreakable = true;
            return;
        }
        // Nor for words of Latin letters and digits between spaces (a clock's "12.5 s"): they break after
        // their spaces and nowhere else.
        if (PlainWords(text)) {
            plain = true;
            return;
        }
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* breaks = Iterator();
        if (breaks == nullptr)
            return;
        icu = IcuLibrary::Get();
        icu->utext_openUTF8(&utext, text.data(), static_cast<int64_t>(text.size()), &status);
        textOpen = U_SUCCESS(status);
        icu->ubrk_setUText(breaks, &utext, &status);
        useIcu = U_SUCCESS(status);
    }
    ~LineBreaks() {
        if (textOpen)
            icu->utext_close(&utext);
    }
    LineBreaks(const LineBreaks&) = delete;
    LineBreaks& operator=(const LineBreaks&) = delete;

    std::size_t Next(std::size_t at) const {
        if (unbreakable)
            return text.size();
        if (plain) {
            std::size_t space = text.find(' ', at);
            return space == std::string_view::npos ? text.size() : text.find_first_not_of(' ', space);
        }
        // Korean puts spaces between its words, and a reader stumbles over a word cut in two, though the
        // rules allow a break between any two syllables. A word wider than the line is still cut by force.
        std::size_t next = Allowed(at);
        while (next < text.size() && InsideKoreanWord(next))
            next = Allowed(next);
        return next;
    }

    // Whether the rules were loaded for any text yet.
    static bool IsLoaded() { return Opened(); }

private:
    std::size_t Allowed(std::size_t at) const {
        if (useIcu) {
            int32_t next = icu->ubrk_following(Iterator(), static_cast<int32_t>(at));
            if (next != UBRK_DONE && static_cast<std::size_t>(next) > at)
                return static_cast<std::size_t>(next);
            return text.size();
        }
        std::size_t position = at;
        while (position < text.size()) {
            std::size_t before = position;
            char32_t c = Decode(text, position);
            if (IsWide(c) && before > at)
                return before;
            if (c == ' ' || IsWide(c))
                return position;
        }
        return text.size();
    }
    // Whether the break before text[at] parts Hangul from Hangul, or from the letters or digits it is
    // written against ("Sorabi를", "12개", "あ는").
    bool InsideKoreanWord(std::size_t at) const {
        std::size_t end = at;
        char32_t after = Decode(text, end);
        std::size_t start = at - 1;
        for (int back = 0; back < 3 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80;
             ++back)
            --start;
        char32_t before = Decode(text, start);
        return (IsHangul(before) && InWord(after)) || (IsHangul(after) && InWord(before));
    }
    // A letter or digit; without ICU's classes, Hangul and ASCII ones.
    bool InWord(char32_t c) const {
        if (IsHangul(c))
            return true;
        if (icu != nullptr)
            return icu->u_isalpha(static_cast<UChar32>(c)) || icu->u_isdigit(static_cast<UChar32>(c));
        return c < 0x80 && IsLetterOrDigit(static_cast<char>(c));
    }

    static bool Unbreakable(std::string_view text) {
        std::size_t at = 0;
        if (!text.empty() && (Decode(text, at), at == text.size()))
            return true;
        return std::all_of(text.begin(), text.end(), IsLetterOrDigit);
    }
    static bool IsLetterOrDigit(char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    }
    // Letters, digits, points and commas, with spaces only between a word and a letter or digit: the rules
    // keep a point or comma with what stands before it, even across spaces, so ". 5" is not plain.
    static bool PlainWords(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == ' ') {
                std::size_t after = text.find_first_not_of(' ', i);
                if (i == 0 || after == std::string_view::npos || !IsLetterOrDigit(text[after]))
                    return false;
                i = after - 1;
            } else if (!IsLetterOrDigit(c) && c != '.' && c != ',') {
                return false;
            }
        }
        return true;
    }
    static bool& Opened() {
        static bool opened = false;
        return opened;
    }
    // One iterator for the process: opening one loads the break rules and dictionaries.
    static UBreakIterator* Iterator() {
        static UBreakIterator* iterator = [] {
            UErrorCode status = U_ZERO_ERROR;
            Opened() = true;
            const IcuLibrary* library = IcuLibrary::Get();
            if (library == nullptr)
                return static_cast<UBreakIterator*>(nullptr);  // the loader said why
            UBreakIterator* made = library->ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
            if (U_FAILURE(status)) {
                Debug::LogWarning(std::string("[Font]: no line breaking rules, wrapping at spaces: ") +
                                  library->u_errorName(status));
                return static_cast<UBreakIterator*>(nullptr);
            }
            return made;
        }();
        return iterator;
    }

    std::string_view text;
    const IcuLibrary* icu = nullptr;
    UText utext = UTEXT_INITIALIZER;
    bool textOpen = false;
    bool useIcu = false;
    bool unbreakable = false;
    bool plain = false;
};

// Appends the pieces of one font that make up text[begin, end) and returns their width.
float AddPieces(std::string_view text, std::size_t begin, std::size_t end, int& face, bool bold, int size) {
    FontState& s = State();
    std::size_t firstPiece = s.pieces.size();
    std::size_t pieceBegin = begin;
    int pieceFace = -1;
    // Figures that begin a piece are a piece of their own ("12.5" of "12.5s"), drawn without shaping.
    bool leadingFigures = false;
    for (std::size_t at = begin; at < end;) {
        std::size_t before = at;
        char32_t c = Decode(text, at);
        bool joins = JoinsPrevious(c) && pieceFace >= 0;
        int charFace = joins ? pieceFace : ResolveFace(c, face, bold);
        bool figure = IsFigure(c);
        if (pieceFace >= 0 && (charFace != pieceFace || (leadingFigures && !figure && !joins))) {
            s.pieces.push_back({pieceFace, pieceBegin, before, 0.0f, nullptr, false});
            pieceBegin = before;
            leadingFigures = figure;
        } else {
            leadingFigures = pieceFace < 0 ? figure : leadingFigures && figure;
        }
        pieceFace = charFace;
        face = charFace;
    }
    if (pieceFace >= 0)
        s.pieces.push_back({pieceFace, pieceBegin, end, 0.0f, nullptr, false});
    float width = 0.0f;
    for (std::size_t i = firstPiece; i < s.pieces.size(); ++i) {
        Piece& p = s.pieces[i];
        p.width = PieceWidth(p, bold, size, text);
        width += p.width;
    }
    return width;
}

// Runs longer than this are measured a stretch at a time, so a word of megabytes costs what fits.
constexpr std::size_t MAX_SEGMENT_BYTES = 256;

// A place at or after `at`, no further than `end`, where text may be cut without splitting a character or
// parting a mark from it.
std::size_t CharacterBoundary(std::string_view text, std::size_t at, std::size_t end) {
    while (at < end && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    for (std::size_t peek = at; peek < end; at = peek) {
        if (!JoinsPrevious(Decode(text, peek)))
            break;
    }
    return at;
}

// Where the segment text[at, end) is cut for laying out now: all of it when it is short; otherwise its
// first stretches, up to the one that makes it wider than `limit` (the rest follows as a segment of its
// own, or never, once the lines are full). Only what is measured here is measured again.
std::size_t MeasuredEnd(std::string_view text, std::size_t at, std::size_t end, float limit, int face,
                        bool bold, int size) {
    if (end - at <= MAX_SEGMENT_BYTES)
        return end;
    FontState& s = State();
    const std::size_t kept = s.pieces.size();
    float width = 0.0f;
    std::size_t cut = at;
    while (cut < end && width <= limit + 0.5f) {
        std::size_t next = CharacterBoundary(text, std::min(cut + MAX_SEGMENT_BYTES, end), end);
        width += AddPieces(text, cut, next, face, bold, size);
        cut = next;
    }
    DropPieces(kept);
    return cut;
}

// The width of the pieces from `firstPiece` on, `width` in all, without the spaces that end them.
float WithoutTrailingSpaces(std::string_view text, std::size_t firstPiece, float width, bool bold, int size) {
    const FontState& s = State();
    if (s.pieces.size() <= firstPiece)
        return width;
    const Piece& last = s.pieces.back();
    std::size_t end = last.end;
    while (end > last.begin && text[end - 1] == ' ')
        --end;
    if (end == last.end)
        return width;
    return width - (last.width - RunWidth(last.face, bold, size, text, last.begin, end));
}

// Splits into pieces of one font and lines no wider than wrapWidth (when it is positive), breaking where
// LineBreaks allows, at newlines, and at `breakAt` (one of the places LineBreaks allows, or npos).
void LayOutGreedily(std::string_view text, int size, bool bold, float wrapWidth, std::size_t breakAt) {
    FontState& s = State();
    DropPieces(0);
    s.lines.clear();
    s.brokeWord = false;
    std::size_t lineStart = 0;
    float lineWidth = 0.0f;
    auto closeLine = [&](std::size_t endPiece) {
        s.lines.push_back({lineStart, endPiece - lineStart, lineWidth});
        lineStart = endPiece;
        lineWidth = 0.0f;
    };
    // A segment starts a new line when it does not fit after what the line holds. Its trailing spaces may
    // hang past the line's end: they are measured off only when the rest would not fit otherwise.
    auto fits = [&](std::size_t firstPiece, float room, float width) {
        return width <= room + 0.5f ||
               WithoutTrailingSpaces(text, firstPiece, width, bold, size) <= room + 0.5f;
    };
    auto place = [&](std::size_t firstPiece, float width) {
        if (wrapWidth > 0.0f && lineWidth > 0.0f && !fits(firstPiece, wrapWidth - lineWidth, width))
            closeLine(firstPiece);
        lineWidth += width;
    };
    LineBreaks breaks(text);
    std::size_t at = 0;
    std::size_t nextBreak = 0;
    int face = -1;
    // Found once per line, not once per word: a long text without line breaks stays one pass.
    std::size_t newline = text.find('\n');
    while (at < text.size()) {
        if (s.lines.size() >= FontLibrary::MAX_LINES)
            break;  // no rectangle shows more, and a 10 MB value must not take the frame
        if (newline != std::string_view::npos && newline < at)
            newline = text.find('\n', at);
        if (text[at] == '\n') {
            closeLine(s.pieces.size());
            ++at;
            continue;
        }
        if (wrapWidth <= 0.0f && lineWidth > FontLibrary::MAX_LINE_PIXELS) {
            at = newline == std::string_view::npos ? text.size() : newline;
            continue;
        }
        // A break found once serves every stretch of a long word, instead of a scan to its end for each.
        if (nextBreak <= at)
            nextBreak = breaks.Next(at);
        if (at < breakAt && breakAt < nextBreak)
            nextBreak = breakAt;
        if (at == breakAt && lineWidth > 0.0f)
            closeLine(s.pieces.size());
        const float limit = wrapWidth > 0.0f ? wrapWidth : FontLibrary::MAX_LINE_PIXELS;
        std::size_t segmentEnd = MeasuredEnd(text, at, std::min(nextBreak, newline), limit, face, bold, size);
        std::size_t firstPiece = s.pieces.size();
        float segmentWidth = AddPieces(text, at, segmentEnd, face, bold, size);
        if (wrapWidth > 0.0f && !fits(firstPiece, wrapWidth, segmentWidth)) {
            // A word longer than a whole line is broken between its characters (marks stay with theirs).
            DropPieces(firstPiece);
            s.brokeWord = true;
            std::size_t cluster = at;
            while (cluster < segmentEnd && s.lines.size() < FontLibrary::MAX_LINES) {
                std::size_t next = cluster;
                Decode(text, next);
                for (std::size_t peek = next; peek < segmentEnd; next = peek) {
                    if (!JoinsPrevious(Decode(text, peek)))
                        break;
                }
                std::size_t piece = s.pieces.size();
                place(piece, AddPieces(text, cluster, next, face, bold, size));
                cluster = next;
            }
        } else {
            place(firstPiece, segmentWidth);
        }
        at = segmentEnd;
    }
    if (lineStart < s.pieces.size() || s.lines.empty() || (!text.empty() && text.back() == '\n'))
        closeLine(s.pieces.size());
    // Trailing spaces do not count towards a line's width.
    for (Line& line : s.lines) {
        if (line.pieceCount == 0)
            continue;
        Piece& last = s.pieces[line.firstPiece + line.pieceCount - 1];
        std::size_t end = last.end;
        while (end > last.begin && text[end - 1] == ' ')
            --end;
        if (end != last.end) {
            float trimmed = RunWidth(last.face, bold, size, text, last.begin, end);
            line.width -= last.width - trimmed;
        }
    }
}

// Closing punctuation, which a line never starts with, and the word joiner, which has no width.
bool IsTrailing(char32_t c) {
    return (c < 0x80 && c != ' ' && std::ispunct(static_cast<int>(c))) || (c >= 0x2010 && c <= 0x2027) ||
           c == 0x2060 || (c >= 0x3001 && c <= 0x3003) || (c >= 0x3008 && c <= 0x3011) ||
           (c >= 0x3014 && c <= 0x301F) || (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20);
}

// Where the line before a lone tail could end instead, or npos. A lone tail is a last line of one or two
// characters (and punctuation) cut from the text before it where no space parts them, as Japanese, Chinese
// and Thai allow: "い。".
std::size_t EarlierLastBreak(std::string_view text) {
    const FontState& s = State();
    if (s.lines.size() < 2 || s.brokeWord)
        return std::string_view::npos;
    const Line& previous = s.lines[s.lines.size() - 2];
    const Line& last = s.lines.back();
    if (previous.pieceCount == 0 || last.pieceCount == 0)
        return std::string_view::npos;
    std::size_t previousStart = s.pieces[previous.firstPiece].begin;
    std::size_t lastStart = s.pieces[last.firstPiece].begin;
    // After a space or a newline the tail is a word of its own.
    if (lastStart == 0 || text[lastStart - 1] == ' ' || text[lastStart - 1] == '\n')
        return std::string_view::npos;
    int characters = 0;
    for (std::size_t at = lastStart; at < text.size() && characters <= 2;) {
        char32_t c = Decode(text, at);
        if (!IsTrailing(c) && !JoinsPrevious(c) && c != ' ')
            ++characters;
    }
    if (characters == 0 || characters > 2)
        return std::string_view::npos;
    LineBreaks breaks(text);
    std::size_t earlier = std::string_view::npos;
    for (std::size_t at = breaks.Next(previousStart); at < lastStart; at = breaks.Next(at))
        earlier = at;
    return earlier;
}

// Lines as LayOutGreedily makes them, except that a lone tail takes pieces of the line before until it is
// one no more, as long as the text keeps as many lines that way.
void LayOut(std::string_view text, int size, bool bold, float wrapWidth) {
    LayOutGreedily(text, size, bold, wrapWidth, std::string_view::npos);
    if (wrapWidth <= 0.0f)
        return;
    const std::size_t lines = State().lines.size();
    std::size_t kept = std::string_view::npos;
    // Each piece taken brings at least one character, and a tail has at most two: two takes are enough.
    for (int taken = 0; taken < 2; ++taken) {
        std::size_t earlier = EarlierLastBreak(text);
        if (earlier == std::string_view::npos)
            return;
        LayOutGreedily(text, size, bold, wrapWidth, earlier);
        if (State().lines.size() != lines || State().brokeWord) {
            LayOutGreedily(text, size, bold, wrapWidth, kept);
            return;
        }
        kept = earlier;
    }
}

int LineSkip(bool bold, int size) {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (TTF_Font* font = GetFont(slot, bold, size))
            return TTF_FontLineSkip(font);
    }
    return size;
}

int Ascent(int face, bool bold, int size) {
    TTF_Font* font = GetFont(face, bold, size);
    return font != nullptr ? TTF_FontAscent(font) : size;
}

// The laid-out block's height: whole lines, and room below the last for the deepest marks of any font used
// (Thai vowels below the line reach lower than the CJK font's descent).
int BlockHeight(bool bold, int size) {
    FontState& s = State();
    int lineSkip = LineSkip(bold, size);
    int lines = static_cast<int>(s.lines.size());
    int deepest = 0;
    for (const Piece& piece : s.pieces) {
        if (TTF_Font* font = GetFont(piece.face, bold, size))
            deepest = std::max(deepest, -TTF_FontDescent(font));
    }
    return std::max(lineSkip * lines, lineSkip * (lines - 1) + Ascent(PrimarySlot(), bold, size) + deepest);
}

}  // namespace

bool FontLibrary::Init() {
    FontState& s = State();
    if (s.initialized)
        return s.anyFace;
    s.initialized = true;
    RenderUiResources::Install();
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            Debug::LogWarning(std::string("[Font]: cannot start the font renderer: ") + TTF_GetError());
            return false;
        }
        s.ttfStarted = true;
    }
    s.anyFace = FindFaces(FaceLookup::Source::Subset);
    if (!s.anyFace)
        LookAtSystemFaces();
    if (!s.anyFace)
        Debug::LogWarning("[Font]: none of the game's fonts was found; text will not be drawn");
    return s.anyFace;
}

void FontLibrary::Shutdown() {
    FontState& s = State();
    DropPieces(0);
    ForgetFigures();
    ForgetShortRuns();
    for (auto& weights : s.fonts) {
        for (auto& open : weights) {
            if (open.font != nullptr)
                TTF_CloseFont(open.font);
        }
    }
    for (auto& [path, mapping] : s.mapped) {
        if (mapping.data != nullptr)
            munmap(mapping.data, mapping.size);
    }
    s.faceOf.clear();
    if (s.ttfStarted)
        TTF_Quit();
    s = FontState{};
}

int FontLibrary::FaceFor(char32_t character) {
    Init();
    int slot = SlotFor(character);
    return slot < 0 ? -1 : slot % FACE_COUNT;
}

bool FontLibrary::IsFromSubset(char32_t character) {
    Init();
    int slot = SlotFor(character);
    return slot >= 0 && slot < FACE_COUNT;
}

bool FontLibrary::HasGlyph(char32_t character) {
    return FaceFor(character) >= 0;
}

std::string FontLibrary::GetFacePath(int face, bool bold) {
    Init();
    if (face < 0 || face >= FACE_COUNT)
        return {};
    FontState& s = State();
    if (const std::string& subset = s.files[At(face)][bold ? 1 : 0].path; !subset.empty())
        return subset;
    LookAtSystemFaces();
    return s.files[At(face + FACE_COUNT)][bold ? 1 : 0].path;
}

int FontLibrary::GetOpenFaceCount() {
    int count = 0;
    for (const auto& weights : State().fonts) {
        for (const auto& open : weights)
            count += open.font != nullptr ? 1 : 0;
    }
    return count;
}

bool FontLibrary::AreLineBreakRulesLoaded() {
    return LineBreaks::IsLoaded();
}

std::size_t FontLibrary::GetShapedRunCount() {
    return State().shapedRuns;
}

Vector2 FontLibrary::Measure(std::string_view text, int size, bool bold, float wrapWidth, bool* brokeWord) {
    if (brokeWord != nullptr)
        *brokeWord = false;
    if (!Init() || text.empty())
        return {};
    LayOut(text, size, bold, wrapWidth);
    if (brokeWord != nullptr)
        *brokeWord = State().brokeWord;
    float width = 0.0f;
    for (const Line& line : State().lines)
        width = std::max(width, line.width);
    return {width, static_cast<float>(BlockHeight(bold, size))};
}

std::size_t FontLibrary::LastLineStart(std::string_view text, int size, bool bold, float wrapWidth) {
    if (!Init() || text.empty())
        return 0;
    LayOut(text, size, bold, wrapWidth);
    const FontState& s = State();
    if (s.lines.size() < 2)
        return 0;
    const Line& last = s.lines.back();
    return last.pieceCount > 0 ? s.pieces[last.firstPiece].begin : text.size();
}

SDL_Surface* FontLibrary::Render(std::string_view text, int size, bool bold, float wrapWidth,
                                 int lineAlignment, const TextRasterWindow& window) {
    if (!Init() || text.empty())
        return nullptr;
    FontState& s = State();
    // A long text is measured first, so that only what its window shows is drawn.
    s.drawWhileMeasuring = text.size() <= MAX_SEGMENT_BYTES;
    s.rasterBegan = s.shortRunClock;
    LayOut(text, size, bold, wrapWidth);
    s.drawWhileMeasuring = false;
    float blockWidth = 0.0f;
    for (const Line& line : s.lines)
        blockWidth = std::max(blockWidth, line.width);
    int lineSkip = LineSkip(bold, size);
    int blockPixels = std::max(1, static_cast<int>(std::ceil(blockWidth)));
    int blockHeight = std::max(1, BlockHeight(bold, size));
    // Only the part of the block that can be seen is rastered: the window sits where the alignment puts
    // the rectangle over the block.
    int width = std::clamp(window.width, 1, blockPixels);
    int height = std::clamp(window.height, 1, blockHeight);
    int left = (blockPixels - width) * lineAlignment / 2;
    int top = (blockHeight - height) * std::clamp(window.row, 0, 2) / 2;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target == nullptr) {
        DropPieces(0);
        return nullptr;
    }
    // Transparent white, so blending the glyphs in keeps the colour white at every coverage.
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
    int baseline = Ascent(PrimarySlot(), bold, size);
    for (std::size_t l = 0; l < s.lines.size(); ++l) {
        const Line& line = s.lines[l];
        int lineTop = static_cast<int>(l) * lineSkip - top;
        if (lineTop + 2 * lineSkip < 0 || lineTop - lineSkip > height)
            continue;
        float next =
            (blockWidth - line.width) * 0.5f * static_cast<float>(lineAlignment) - static_cast<float>(left);
        for (std::size_t i = 0; i < line.pieceCount; ++i) {
            Piece& piece = s.pieces[line.firstPiece + i];
            float x = next;
            next += piece.width;
            TTF_Font* font = GetFont(piece.face, bold, size);
            if (font == nullptr || piece.end <= piece.begin || x + piece.width < 0.0f ||
                x > static_cast<float>(width))
                continue;
            if (piece.glyphs == nullptr) {
                std::size_t bytes = piece.end - piece.begin;
                // A piece running far past the window's right edge is cut to about what the window shows.
                float visible = static_cast<float>(width) - x;
                if (piece.width > 2.0f * visible + static_cast<float>(size)) {
                    auto keep =
                        static_cast<std::size_t>(static_cast<float>(bytes) * (visible / piece.width) * 1.5f) +
                        16;
                    while (keep < bytes &&
                           (static_cast<unsigned char>(text[piece.begin + keep]) & 0xC0) == 0x80)
                        ++keep;
                    bytes = std::min(bytes, keep);
                }
                DrawPiece(piece, font, bold, size, text.substr(piece.begin, bytes));
            }
            if (SDL_Surface* glyphs = piece.glyphs) {
                SDL_Rect to{static_cast<int>(std::lround(x)), lineTop + baseline - TTF_FontAscent(font),
                            glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, target, &to);
            }
        }
    }
    DropPieces(0);
    return target;
}

}  // namespace engine
