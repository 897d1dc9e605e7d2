// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/fakeplatform.h"

#include <functional>
#include <memory>

namespace variorbe::testing {

// A fake platform whose modal boxes let time pass while they are up: Qt keeps
// delivering timer ticks inside the nested event loop of a dialog or an error box.
class ModalPlatform : public FakePlatform {
  public:
    std::function<void()> whileModal;

    std::optional<QString> askText(const QString& title, const QString& prompt) override {
        if (whileModal) {
            whileModal();
        }
        return FakePlatform::askText(title, prompt);
    }
    void showError(const QString& message) override {
        FakePlatform::showError(message);
        if (whileModal) {
            whileModal();
        }
    }
};

// The whole program on the manual clock, as Harness builds it, with the modal platform above.
struct StressProgram {
    ModalPlatform platform;
    std::unique_ptr<App> app;
    std::unique_ptr<ManualClock> clock;

    StressProgram() {
        app = makeVariorbe(platform, Settings::defaults());
        clock = std::make_unique<ManualClock>(*app);
        app->raise(QStringLiteral("Form1"), Event::Load);
    }
    Control& operator[](const QString& name) { return (*app)[name]; }
};

} // namespace variorbe::testing
