// The native-extension core, set up at most once per process however many services and boots ask.
#pragma once

namespace orvane {

class CoreMobileIntializer {
public:
    CoreMobileIntializer() = delete;

    static bool created() { return created_; }
    // The first call sets created and sets the core up; a failing set-up is logged. Later calls do nothing.
    static void create();

    // Forgets the set-up, so the next create() runs it again (tests).
    static void resetForTesting() { created_ = false; }

private:
    static inline bool created_ = false;
};

} // namespace orvane
