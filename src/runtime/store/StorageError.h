// What app storage throws: a refused name, a failed read or write, or a stored file that is broken.
#pragma once

#include <stdexcept>
#include <string>

namespace rt {

class StorageError : public std::runtime_error {
public:
    enum class Code {
        BadName, // absolute, "..", empty part or control character
        Io,      // the system refused a read, write, rename or sync
        Broken,  // a stored file does not hold what it should; it is left as it is
        Invalid, // the data cannot be written (text that is not UTF-8, a record that is not an object)
    };

    StorageError(Code code, const std::string& message) : std::runtime_error(message), code_(code) {}
    Code code() const { return code_; }

private:
    Code code_;
};

} // namespace rt
