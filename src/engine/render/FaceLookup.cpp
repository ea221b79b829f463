/*
 * Turns a family index, weight and source into a font file path. System requests go straight to
 * the system lookup; subset requests join a file name to a directory that is resolved on first use
 * and then kept until SetSubsetDirectory replaces it.
 */
#include "engine/render/FaceLookup.h"

#include <array>
#include <cstdlib>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, FaceLookup::FAMILY_COUNT> FAMILIES{"Noto Sans CJK JP", "Noto Sans",
                                                                     "Noto Sans Thai"};
constexpr std::array<std::array<const char*, 2>, FaceLookup::FAMILY_COUNT> SUBSET_FILES{{
    {"cjk-regular.otf", "cjk-bold.otf"},
    {"sans-regular.ttf", "sans-bold.ttf"},
    {"thai-regular.ttf", "thai-bold.ttf"},
}};

std::optional<fs::path>& ChosenDirectory() {
    static std::optional<fs::path> dir;
    return dir;
}

// The regular CJK file alone stands for the whole subset; the error code overload makes a missing
// directory answer false instead of throwing.
bool HasSubset(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / SUBSET_FILES[0][0], ec);
}

}  // namespace

const char* FaceLookup::FamilyName(int family) {
    return FAMILIES.at(static_cast<std::size_t>(family));
}

const char* FaceLookup::SubsetFileName(int family, bool bold) {
    return SUBSET_FILES.at(static_cast<std::size_t>(family))[bold ? 1 : 0];
}

fs::path FaceLookup::ResolveSubsetDirectory() {
    if (const char* env = std::getenv("SORABI_FONTS"); env != nullptr && *env != '\0')
        return env;
    std::error_code ec;
    // An installed program uses the subset installed beside it, as it does its assets.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read, the search goes on to the build directory.
    if (!ec) {
        fs::path installed = (self.parent_path() / SORABI_FONTS_FROM_BINDIR).lexically_normal();
        if (HasSubset(installed))
            return installed;
    }
    if (HasSubset(SORABI_FONTS_BUILD_DIR))
        return SORABI_FONTS_BUILD_DIR;
    return SORABI_FONTS_INSTALL_DIR;
}

void FaceLookup::SetSubsetDirectory(std::optional<fs::path> dir) {
    ChosenDirectory() = std::move(dir);
}

fs::path FaceLookup::SubsetDirectory() {
    // Setting nullopt makes the next call resolve again; an empty path counts as chosen and stays.
    if (!ChosenDirectory())
        ChosenDirectory() = ResolveSubsetDirectory();
    return *ChosenDirectory();
}

FaceFile FaceLookup::Find(int family, bool bold, Source source) {
    if (family < 0 || family >= FAMILY_COUNT)
        return {};
    if (source == Source::System)
        return FindSystemFace(FamilyName(family), bold);
    fs::path dir = SubsetDirectory();
    // Without this, an empty directory would leave a bare file name, looked for in the working
    // directory.
    if (dir.empty())
        return {};
    fs::path file = dir / SubsetFileName(family, bold);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return {};
    return {file.string(), 0};
}

}  // namespace engine
