/*
 * Parses the text with pugixml and shares the resulting document.
 */
#include "orvane/loading/formats/AssetFormatXML.h"

#include <pugixml.hpp>

#include <stdexcept>

namespace orvane {

Asset AssetFormatXML::fromText(std::string text) const {
    auto document = std::make_shared<pugi::xml_document>();
    // load_buffer works on its own copy of the characters, so the document stays valid after text
    // is gone.
    const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size());
    if (!result)
        throw std::runtime_error(std::string("xml: ") + result.description() + " at offset " +
                                 std::to_string(result.offset));
    return Asset::ofXML(std::move(document));
}

} // namespace orvane
