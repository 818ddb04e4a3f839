// The file service of the story editor's host; it has no slot in the facade. Every operation here
// is an inert default.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/promise/Promise.h"
#include "runtime/signal/Signal.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Stage;
}

namespace orvane {

class FileAPI : public ExternalBaseAPI {
public:
    // The directory kinds that paths are relative to.
    static constexpr const char* DIRECTORY_DOCUMENTS = "documents";
    static constexpr const char* DIRECTORY_APPLICATION = "application";

    // Files dragged onto the stage and dropped on it: their paths and the point.
    rt::Signal<const std::vector<std::string>&, double, double> signalDragEnter;
    rt::Signal<const std::vector<std::string>&, double, double> signalDragDrop;

    // The filter holds the file extensions accepted; none accepts all.
    virtual void enableDragDrop(rt::Stage* stage, const std::vector<std::string>& filter = {});
    virtual void disableDragDrop();
    // The path of a file the user picks; here always rejected with "cancelled".
    virtual Promise<std::string> browse(const std::string& path);
    // Shows the path in the system's file explorer.
    virtual void explorer(const std::string& path, const std::string& dir = {});
    // Here throws std::runtime_error "Not supported".
    virtual bool exists(const std::string& path, const std::string& dir);
    virtual void write(std::string_view data, const std::string& path, const std::string& dir = {});
    // Offers the data to the user for saving under the name.
    virtual void save(std::string_view data, const std::string& name);

protected:
    Log& log() const override;
};

} // namespace orvane
