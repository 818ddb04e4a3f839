// Local data records as read back from disk: the input is the shared record's file, then after a
// NUL byte the record's mirror file. Whatever they hold, opening and loading the record gives an
// object without its generation key, a broken shared file is kept as it was, and what a save
// then writes reads back equal.
#include "orvane/loading/LocalDataDisk.h"
#include "orvane/log/Log.h"
#include "runtime/loop/Loop.h"
#include "runtime/loop/ManualClock.h"
#include "runtime/store/AppStorage.h"
#include "runtime/store/SharedRecordStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

using orvane::Value;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "local_data: %s\n", what);
    std::abort();
}

struct Support {
    Support() : clock(std::make_shared<rt::ManualClock>()), loop(clock) {
        rt::Loop::setCurrent(&loop);
        orvane::Log::setGlobalLogLevel(orvane::Log::LOG_LEVEL_FATAL + 1);
        // In memory where the machine has it: every write is synced, as app storage does.
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        pattern += "/fuzz_local_data.XXXXXX";
        if (!mkdtemp(pattern.data()))
            fault("no temporary folder");
        root = pattern;
    }
    ~Support() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::shared_ptr<rt::ManualClock> clock;
    rt::Loop loop;
    std::filesystem::path root;
};

Support& support() {
    static Support s;
    return s;
}

// A fresh start over the two files: the shared store, then the record loaded through the loop.
Value load(const rt::AppStorage& storage, Value* loaded) {
    auto store = std::make_shared<rt::SharedRecordStore>(storage);
    orvane::LocalDataDisk record("progress", "app", store);
    bool done = false;
    record.load().then([&](const std::shared_ptr<Value>& data) {
        done = true;
        if (data)
            *loaded = *data;
    });
    for (int i = 0; i < 100 && !done; ++i)
        support().loop.advance(1);
    if (!done)
        fault("the load did not settle");
    if (!loaded->is_object())
        fault("the loaded data is not an object");
    if (loaded->contains(orvane::LocalDataDisk::ID_KEY))
        fault("the loaded data holds the generation key");
    if (!record.save(false).resolved())
        fault("a save of the loaded data failed");
    return record.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Support& s = support();
    std::error_code ignored;
    std::filesystem::remove_all(s.root / "app", ignored);
    const rt::AppStorage storage(s.root / "app");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view shared = input.substr(0, split);
    storage.write("shared/progress.json", shared);
    if (split != std::string_view::npos)
        storage.write("app.progress.json", input.substr(split + 1));

    Value first;
    const Value saved = load(storage, &first);
    Value second;
    const Value again = load(storage, &second);
    if (second != saved || again != saved)
        fault("what a save wrote reads back differently");
    return 0;
}
