// Which fonts the device has, and fonts loaded at run time from font files in the application's own
// folders, registered under class names for the classic text layer.
#pragma once

#include "orvane/promise/Promise.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class FontUtils {
public:
    using FontLister = std::function<std::vector<std::string>()>;

    FontUtils() = delete;

    // True when a font of exactly that name is among the device's fonts. The list (the system's
    // families and the fonts registered so far) is read on the first call and kept.
    static bool hasFont(std::string_view name);
    // The first name of the list that hasFont knows, else the last name (empty for an empty list).
    static std::string getFirstSupported(const std::vector<std::string>& fonts);

    // Loads the font file at `path` (a relative name, looked up in the font folders in order, never
    // outside them) and registers the face of family `className` under each of `fontClassNames`:
    // the face whose full or PostScript name is that name, else the family's first face. Resolves
    // with true; at once for a path loaded before; also when the file holds no such family (a
    // warning is logged). Rejects with an Err: "load.fileFailed" for a path outside the folders or
    // an unreadable file, "load.fileMissing" when no folder has it, "invalidData" when it is no font.
    static Promise<bool> loadFontOnMovie(const std::string& path, const std::string& className,
                                         const std::vector<std::string>& fontClassNames);

    // The application's folders that font files are read from; none until the shell sets them.
    static void setFontFolders(std::vector<std::filesystem::path> folders);
    static const std::vector<std::filesystem::path>& fontFolders();

    // Replaces the platform's font list (tests); null restores it. Either way the kept list is dropped.
    static void setFontLister(FontLister lister);
    // The family names of the system's fonts, through the font configuration; empty when it fails.
    static std::vector<std::string> systemFonts();

    // Forgets the kept font list and the paths loaded so far (tests).
    static void resetForTesting();
};

} // namespace orvane
