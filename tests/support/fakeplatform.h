// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/picturereader.h"
#include "composition/variorbe.h"
#include "form/layout.h"
#include "support/manualclock.h"

#include <QDir>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>

namespace variorbe::testing {

// A platform with scripted answers that records what the handlers asked of it.
class FakePlatform : public Platform {
  public:
    std::deque<std::optional<QString>> answers; // next askText answers; empty: cancel
    QStringList prompts;
    QStringList errors;
    QStringList picturesAsked;
    int quits = 0;
    QDir pictureDir = QDir::current();

    std::optional<QString> askText(const QString& title, const QString& prompt) override {
        prompts << title + QLatin1Char('|') + prompt;
        if (answers.empty()) {
            return std::nullopt;
        }
        const bool confirmed = answers.front().has_value();
        const QString text = answers.front().value_or(QString());
        answers.pop_front();
        return confirmed ? std::optional<QString>(text) : std::nullopt;
    }
    void showError(const QString& message) override { errors << message; }
    PictureLoad loadPicture(const QString& bareName, QSize boxPixels) override {
        picturesAsked << bareName;
        return readPicture(pictureDir, bareName, boxPixels);
    }
    void quit() override { ++quits; }
};

// The whole program without a display: model, handlers, manual clock, started.
struct Harness {
    FakePlatform platform;
    std::unique_ptr<App> app;
    std::unique_ptr<ManualClock> clock;

    explicit Harness(Settings settings = Settings::defaults()) {
        app = makeVariorbe(platform, std::move(settings));
        clock = std::make_unique<ManualClock>(*app);
        app->raise(QStringLiteral("Form1"), Event::Load);
    }
    Control& operator[](const QString& name) { return (*app)[name]; }
    void click(const QString& name) { app->raise(name, Event::Click); }
    void tick(const QString& timer) { app->raise(timer, Event::Timer); }
    // The user moves a scroll bar to `value`; Change fires only when it differs.
    void scroll(const QString& bar, int value) {
        Control& c = (*app)[bar];
        const int before = c.value();
        c.setValue(value);
        if (c.value() != before) {
            app->raise(bar, Event::Change);
        }
    }
    // The user picks `word` in a list.
    void choose(const QString& combo, const QString& word) {
        (*app)[combo].setText(word);
        app->raise(combo, Event::Click);
    }
    QStringList shownTopicPanels() {
        QStringList shown;
        for (const char* f : layout::topicPanels()) {
            if ((*app)[QString::fromLatin1(f)].visible()) {
                shown << QString::fromLatin1(f);
            }
        }
        return shown;
    }
};

} // namespace variorbe::testing
