// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include "besidethread.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>
#include <malloc.h>

namespace variorbe::ui {

namespace {

// Whether a helper is reading the font configuration, for the window's thread to wait for it.
struct ConfigurationGate {
    std::mutex mutex;
    std::condition_variable read;
    bool reading = false;

    void set(bool now) {
        {
            const std::lock_guard lock(mutex);
            reading = now;
        }
        read.notify_all();
    }
};

ConfigurationGate& gate() {
    static ConfigurationGate g;
    return g;
}

// After Liberation Sans, the characters it lacks (ϖ, ₂) come from DejaVu Sans, whatever other
// fonts the machine has: added to the system's own rules, applied after them.
constexpr char kFallbackRule[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test qual="any" name="family"><string>Liberation Sans</string></test>
    <edit name="family" mode="append" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
</fontconfig>
)";

} // namespace

void readFontConfiguration() {
    static std::once_flag once;
    std::call_once(once, [] {
        FcInit();
        FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kFallbackRule),
                                       FcTrue);
    });
}

void FontPreload::awaitConfiguration() {
    {
        ConfigurationGate& g = gate();
        std::unique_lock lock(g.mutex);
        g.read.wait(lock, [&g] { return !g.reading; });
    }
    // Read here where no helper has read it (or one stopped short of it).
    readFontConfiguration();
}

QStringList layoutFamilies() {
    return {QStringLiteral("Liberation Sans")};
}

FontPreload::FontPreload() : FontPreload(readFontConfiguration) {}

FontPreload::FontPreload(std::function<void()> readConfiguration)
    : readConfiguration_(std::move(readConfiguration)) {
    // The program's threads are few and short-lived (this one, the start screen's labels, Qt's
    // painting helpers): they share one heap beside the window thread's rather than each keeping
    // one of their own. Sharing the window thread's own heap too would make it wait for theirs
    // at every allocation while they run, on a machine with cores enough to run them all at once.
    mallopt(M_ARENA_MAX, 2);
    gate().set(true);
    try {
        worker_ = startBeside([this] { run(); });
    } catch (...) {
        gate().set(false);
        throw;
    }
}

FontPreload::~FontPreload() {
    {
        const std::lock_guard lock(mutex_);
        if (next_ == Next::Wait) {
            next_ = Next::Stop;
        }
    }
    changed_.notify_one();
    finish();
}

void FontPreload::finish() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void FontPreload::applicationReady() {
    {
        const std::lock_guard lock(mutex_);
        next_ = Next::Go;
    }
    changed_.notify_one();
}

void FontPreload::run() {
    // Qt reads the configuration through FcInit when it first needs a face; the configuration
    // it finds is the one read here (readFontConfiguration).
    readConfiguration_();
    gate().set(false);
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return next_ != Next::Wait; });
        if (next_ == Next::Stop) {
            return;
        }
    }
    // The list of faces is Qt's, shared by every thread. No face is built here: a face belongs
    // to the thread that built it, and while Qt builds one it holds the lock the window's thread
    // waits on for its own (the first frame came 0,1 to 1 ms later with it).
    QFontDatabase::families();
}

} // namespace variorbe::ui
