#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A font file and the face in it.
struct FaceFile {
    std::string path;
    int index = 0;
};

// Where the game's faces come from. The game's own subset (made at build time from the Noto faces, every
// character its languages and tables show, a few hundred kilobytes) serves first and opens without
// fontconfig; the full system faces, found through fontconfig, serve whatever the subset lacks (a
// leaderboard name in any script) and are only looked for when such a character first comes.
class FaceLookup {
public:
    static constexpr int FAMILY_COUNT = 3;
    enum class Source { Subset, System };

    // Noto Sans CJK JP, Noto Sans, Noto Sans Thai: tried in this order for every character.
    static const char* FamilyName(int family);
    // The subset's file of a family and weight, the same name in every build ("cjk-bold.otf").
    static const char* SubsetFileName(int family, bool bold);

    // The subset's directory: SORABI_FONTS, else the one installed beside the program, else the build's.
    static std::filesystem::path ResolveSubsetDirectory();
    // Tests point it elsewhere, or at nothing (an empty path: no subset).
    static void SetSubsetDirectory(std::optional<std::filesystem::path> dir);
    static std::filesystem::path SubsetDirectory();

    // The face of a family and weight from one source; an empty path when that source has none.
    static FaceFile Find(int family, bool bold, Source source);
    // Whether the system's font lookup (fontconfig, loaded by the first look) has been loaded yet.
    static bool HasLoadedSystemLookup();

private:
    // fontconfig's face of the family, in SystemFaceLookup.cpp; the browser build has no system faces.
    static FaceFile FindSystemFace(const char* family, bool bold);
};

}  // namespace engine
