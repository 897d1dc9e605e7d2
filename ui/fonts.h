// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace variorbe::ui {

// The face drawn for the layout's "MS Sans Serif", which free systems lack: it has its metrics.
// Named alone: with a second name, Qt asks fontconfig for its whole list of look-alikes (0,5 ms
// for each style) whenever it builds a face; alone, only when a character the face lacks (ϖ, ₂)
// is drawn, which it then takes from DejaVu Sans, next after it by the rule that
// readFontConfiguration adds, as it was with both names.
QStringList layoutFamilies();

// Reads the system's font configuration, once for the process, with the program's rule for the
// characters Liberation Sans lacks (see layoutFamilies). Before the first face is built: Qt reads
// the configuration itself otherwise, without the rule.
void readFontConfiguration();

// Prepares the fonts on a second core while the window's thread starts: first the system's
// font configuration (a few dozen XML files, a quarter of the work before the first frame)
// while Qt connects to the display, then, once the application object exists, Qt's list of
// the installed faces, while the window's thread reads the settings and builds the controls.
// Both are kept for every thread, so the window finds them ready, once it has waited for the
// configuration (awaitConfiguration). Created before the application object.
class FontPreload {
  public:
    FontPreload();
    // With another first step than reading the system's font configuration.
    explicit FontPreload(std::function<void()> readConfiguration);
    // Stops the second core's work before Qt's part if the application object never came,
    // and waits for it.
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

    // The application object exists: Qt's part may start.
    void applicationReady();
    // Returns once the font configuration is read: waits while a helper reads it, and reads it
    // itself where none did (readFontConfiguration). Called before the window's thread first needs
    // a face: asked for the configuration while the helper is still reading it, fontconfig would
    // read all of it a second time on this thread (3 to 5 ms, against a wait of a fraction of that).
    static void awaitConfiguration();
    // Waits for the second core's work: called before the application object goes.
    void finish();

  private:
    void run();

    std::function<void()> readConfiguration_;

    std::mutex mutex_;
    std::condition_variable changed_;
    enum class Next { Wait, Go, Stop } next_ = Next::Wait;
    std::thread worker_;
};

} // namespace variorbe::ui
