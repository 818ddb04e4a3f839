/*
 * Provides the fallback behaviour of the file service: most operations do nothing, browse rejects
 * as cancelled, and exists throws, so a caller cannot mistake an unsupported service for a missing
 * file. Hosts with real file access override these methods.
 */
#include "orvane/multiplatform/file/FileAPI.h"

#include "orvane/Err.h"

#include <stdexcept>

namespace orvane {

void FileAPI::enableDragDrop(rt::Stage*, const std::vector<std::string>&) {}

void FileAPI::disableDragDrop() {}

Promise<std::string> FileAPI::browse(const std::string&) {
    return Promise<std::string>::rejectedWith(Reason(Err::CANCELLED));
}

void FileAPI::explorer(const std::string&, const std::string&) {}

bool FileAPI::exists(const std::string&, const std::string&) {
    throw std::runtime_error("Not supported");
}

void FileAPI::write(std::string_view, const std::string&, const std::string&) {}

void FileAPI::save(std::string_view, const std::string&) {}

Log& FileAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.file.FileAPI"));
    return log;
}

} // namespace orvane
