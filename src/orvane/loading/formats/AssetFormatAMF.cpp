#include "orvane/loading/formats/AssetFormatAMF.h"

#include "runtime/net/Amf3Decoder.h"

namespace orvane {

Asset AssetFormatAMF::process(LoaderItem& loader) const {
    static const rt::Amf3Decoder decoder;
    Value value = decoder.decode(loader.content()); // throws Amf3Error on a broken stream
    if (value.is_null())
        return {};
    return Asset::ofValue(std::move(value));
}

} // namespace orvane
