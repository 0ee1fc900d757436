/*
 * Copies an installed font over the target file, first checking that the source exists so the
 * error can name the package to install.
 */
#include "Fonts.h"

#include <stdexcept>

namespace assetgen::fonts {

void copyFont(const std::filesystem::path& file, const std::filesystem::path& source) {
    if (!std::filesystem::exists(source))
        throw std::runtime_error("font " + source.string() + " is missing (install fonts-dejavu-core)");
    std::filesystem::copy_file(source, file, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace assetgen::fonts
