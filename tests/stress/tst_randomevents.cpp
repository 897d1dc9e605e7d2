// SPDX-License-Identifier: GPL-3.0-or-later
// A long random walk through everything a pupil or the clock can do, with the
// program's invariants checked after every event and every tick.
//
// The seed is fixed and printed; VARIORBE_STRESS_SEED replays another one and
// VARIORBE_STRESS_EVENTS sets how many events are drawn (one million by default).
#include "models/energy.h"
#include "stressprogram.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <random>

using namespace variorbe;
using variorbe::testing::StressProgram;

namespace {

// Must stay within the range of a signed 64-bit integer, because the test passes it through
// fromEnvironment() as a qint64 and then casts it back.
constexpr quint64 kDefaultSeed = 20040101;
constexpr qint64 kDefaultEvents = 1'000'000;

// The index in this list is shared: goodJpeg_[i] holds the sound bytes for kPictureFiles[i], and
// writeFile(i, ...) writes under that name. The names are also the keys of files_ and the text
// that an error message has to contain.
const QStringList kPictureFiles = {"oriaxe.jpg", "prec1.jpg",   "prec2.jpg",  "prec3.jpg",
                                   "prec4.jpg",  "prec5.jpg",   "prec6.jpg",  "prec7.jpg",
                                   "prec8.jpg",  "oblic20.jpg", "oblic25.jpg"};
// Menus whose Click shows a topic panel.
const char* const kSwitches[] = {"ex",       "ob",          "prec",   "foyer", "distance",
                                 "equinoxe", "orientation", "causes", "ans"};
const QString kCode = QStringLiteral("TOLV");
// checkStripAndDialog() compares the recorded prompt with this text character for character, so a
// change of wording in the program has to be made here too.
const QString kPrompt =
    QStringLiteral("Variorbe|Taper le code pour permettre d'afficher l'effet des modifications "
                   "des paramètres orbitaux des différents menus");
// Wrong answers a pupil might type.
const QStringList kWrongCodes = {"tolv", " TOLV", "TOLV ", "TOL", "TOLVV", "", " ", "Tolv"};

// An unset variable, an empty one or one that is not a whole decimal number leaves ok false and
// gives the fallback, so a mistyped setting runs the default instead of stopping the test.
qint64 fromEnvironment(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 v = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? v : fallback;
}

// A picture at the size of the box that shows it, so that reading it costs a decode
// and no scaling, with enough detail that cutting the file short cuts into its pixels.
QByteArray jpegBytes(const QString& file, const QColor& colour) {
    const QSize size = file.startsWith(QLatin1String("oblic")) ? QSize(569, 353) : QSize(713, 465);
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // Draws one darker dot every 16 pixels on every eighth row, each such row starting one pixel
    // further right: row 0 starts at x = 0, row 8 at x = 1, row 120 at x = 15, and row 128 is back
    // at x = 0.
    for (int y = 0; y < size.height(); y += 8) {
        for (int x = (y / 8) % 16; x < size.width(); x += 16) {
            image.setPixelColor(x, y, colour.darker(150));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// The order counts: changeFile() stores the state as a number in Step::value, and describe() reads
// 0 as present, 1 as missing and anything else as damaged. Present being 0 also makes it what
// files_.value() returns for a name it does not hold.
enum class FileState { Present, Missing, Damaged };

// One user action or clock move, kept so that the last ones can be shown on failure.
struct Step {
    enum Kind { OpenTitle, PickItem, Shortcut, Press, Toggle, Choose, Type, Scroll, Clock, File };
    Kind kind = Clock;
    // Not owned. It points into the form held by RandomRun, so a step can be described only while
    // that form is alive. Null for the shortcut, clock and file steps.
    const Control* control = nullptr;
    qint64 value = 0;
    QString text;

    QString describe() const {
        const QString name = control != nullptr ? control->name() : QString();
        switch (kind) {
        case OpenTitle:
            return QStringLiteral("opens the menu %1").arg(name);
        case PickItem:
            // A null text means that the item asks for nothing. The empty wrong answer still shows
            // up here, since pickItem() wraps wrong answers in quotes and so stores two quote
            // characters rather than a null string.
            return QStringLiteral("picks %1%2").arg(name, text.isNull() ? QString() : " → answer " + text);
        case Shortcut:
            return QStringLiteral("key F8");
        case Press:
            return QStringLiteral("presses %1").arg(name);
        case Toggle:
            return QStringLiteral("ticks %1").arg(name);
        case Choose:
            return QStringLiteral("picks \"%1\" in Combo1").arg(text);
        case Type:
            return QStringLiteral("types \"%1\" in Combo1").arg(text);
        case Scroll:
            return QStringLiteral("%1 → %2").arg(name).arg(value);
        case Clock:
            return QStringLiteral("clock +%1 ms").arg(value);
        case File:
            return QStringLiteral("file %1: %2")
                .arg(text)
                .arg(value == 0   ? "present"
                     : value == 1 ? "missing"
                                  : "damaged");
        }
        return {};
    }
};

// A menu entry without items, with the titles and submenus opened on the way to it.
struct Leaf {
    Control* item;
    std::vector<Control*> path;
};

// Drives the program and keeps a small model of what it should look like. Each event updates the
// expectations (expectedQuits_, stripShown_, switched_, files_) and is played on the program, then
// check() compares the two. The first broken rule is kept in failure_ and ends the run. All random
// choices come from rng_ in a fixed order, so adding, removing or moving a draw changes the whole
// walk that a given seed produces.
class RandomRun {
  public:
    RandomRun(quint64 seed, const QString& pictureDir) : rng_(seed), dir_(pictureDir) {
        p_.platform.pictureDir = dir_;
        // The callback holds this, so the object must not be copied or moved once built.
        p_.platform.whileModal = [this] { modalBoxUp(); };
        for (int i = 0; i < kPictureFiles.size(); ++i) {
            // Steps of 30 degrees give the eleven pictures hues from 0 to 300, all different and
            // below the limit of 360.
            goodJpeg_ << jpegBytes(kPictureFiles[i], QColor::fromHsv(i * 30, 200, 220));
            writeFile(i, goodJpeg_[i]);
            files_[kPictureFiles[i]] = FileState::Present;
        }
        Form& form = p_.app->form();
        for (Control* title : form.menuBar()) {
            // A title without items is left out of titles_; collectLeaves() then records it as a
            // leaf with an empty path, so it can still be picked.
            if (!title->children().empty()) {
                titles_.push_back(title);
            }
            collectLeaves(title, {});
        }
        for (const auto& c : form.controls()) {
            switch (c->kind()) {
            case Kind::CommandButton:
                buttons_.push_back(c.get());
                break;
            case Kind::CheckBox:
                checks_.push_back(c.get());
                break;
            case Kind::HScrollBar:
            case Kind::VScrollBar:
                bars_.push_back(c.get());
                break;
            case Kind::Timer:
                timers_.push_back(c.get());
                break;
            default:
                break;
            }
        }
        for (const char* f : layout::topicPanels()) {
            panels_.push_back(&p_[QString::fromLatin1(f)]);
        }
        c_.timer1 = &p_["Timer1"];
        c_.timer3 = &p_["Timer3"];
        c_.frame5 = &p_["Frame5"];
        c_.text1 = &p_["Text1"];
        c_.text2 = &p_["Text2"];
        c_.text3 = &p_["Text3"];
        c_.text4 = &p_["Text4"];
        c_.hScroll4 = &p_["HScroll4"];
        c_.vScroll1 = &p_["VScroll1"];
        c_.frame13 = &p_["Frame13"];
        c_.combo1 = &p_["Combo1"];
        c_.text5 = &p_["Text5"];
        c_.shape17 = &p_["Shape17"];
        c_.shape19 = &p_["Shape19"];
        c_.shape20 = &p_["Shape20"];
        // Counted before any event is played: from here on checkPlot() expects exactly this many
        // controls plus one for each plotted point.
        baseControls_ = form.controls().size();
        // Kept because checkCalculator() exempts these texts from its format rules while both bars
        // are still at their starting values.
        textAtStart_ = {p_["Text1"].text(), p_["Text2"].text(), p_["Text3"].text(), p_["Text4"].text()};
        // Has to come last, since the checks use the cached controls, the panel list and the
        // starting values filled in above.
        check(); // the state right after start-up
    }

    // Draws and plays one event; returns false once an invariant is broken.
    bool play() {
        Step step = draw();
        // A ring of 40 steps: event 41 is stored when count_ is 40 and overwrites slot 0. The step
        // is stored before check() runs, so the event that breaks a rule is the last one listed.
        history_[count_ % history_.size()] = step;
        ++count_;
        check();
        return failure_.isEmpty();
    }

    QString failure() const { return failure_; }
    QString lastSteps() const {
        QStringList lines;
        // After 100 events this gives 60, and the loop prints #61 to #100. With fewer than 40
        // events it starts at 0, so unused slots are not printed.
        const qint64 first = std::max<qint64>(0, count_ - qint64(history_.size()));
        for (qint64 i = first; i < count_; ++i) {
            lines << QStringLiteral("  #%1 %2").arg(i + 1).arg(history_[i % history_.size()].describe());
        }
        return lines.join(QLatin1Char('\n'));
    }
    qint64 virtualMs() const { return p_.clock->now(); }
    int points() const { return p_.app->npoints; }
    qint64 picturesRead() const { return picturesRead_; }
    qint64 errorsShown() const { return errorsShown_; }

  private:
    // Gives 0 to n - 1; n must be above zero, so callers need a non-empty list. The C++ standard
    // fixes the output of mt19937_64 but not that of its distribution classes, so a plain
    // remainder keeps a seed's walk the same with another standard library.
    int below(int n) { return int(rng_() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }

    // The path is taken by value: what is pushed for one submenu stays out of the paths of its
    // siblings.
    void collectLeaves(Control* menu, std::vector<Control*> path) {
        if (menu->children().empty()) {
            leaves_.push_back({menu, path});
            return;
        }
        path.push_back(menu);
        for (Control* child : menu->children()) {
            collectLeaves(child, path);
        }
    }

    // One of the controls of `pool` that are shown, at random; null when none is.
    Control* anyShown(const std::vector<Control*>& pool) {
        std::vector<Control*> shown;
        for (Control* c : pool) {
            if (c->isShown()) {
                shown.push_back(c);
            }
        }
        return shown.empty() ? nullptr : shown[below(int(shown.size()))];
    }

    // Notes the first click on a topic menu before passing the event on. switched_ is not reset
    // afterwards, because from then on checkPanels() demands exactly one visible panel instead of
    // at most one.
    void raise(Control& c, Event e) {
        for (const char* s : kSwitches) {
            if (e == Event::Click && c.name() == QLatin1String(s)) {
                switched_ = true;
            }
        }
        p_.app->raise(c.name(), e);
    }

    // Weights out of 1000: 110 open a title, 150 pick an item, 5 press F8, 80 press a button, 60
    // tick a box, 50 choose in the combo, 25 type in it, 210 scroll, 300 move the clock and 10
    // change a file. When no suitable control is shown, the loop rolls again, so each call plays
    // exactly one event.
    Step draw() {
        for (;;) {
            const int roll = below(1000);
            if (roll < 110) {
                Control* title = titles_[below(int(titles_.size()))];
                raise(*title, Event::Click);
                return {Step::OpenTitle, title, 0, {}};
            }
            if (roll < 260) {
                return pickItem();
            }
            if (roll < 265) {
                // F8 chooses "&fin" without opening its menu.
                ++expectedQuits_;
                p_.app->raise(QStringLiteral("fin"), Event::Click);
                return {Step::Shortcut, nullptr, 0, {}};
            }
            if (roll < 345) {
                if (Control* button = anyShown(buttons_)) {
                    raise(*button, Event::Click);
                    return {Step::Press, button, 0, {}};
                }
                continue;
            }
            if (roll < 405) {
                if (Control* box = anyShown(checks_)) {
                    raise(*box, Event::Click);
                    return {Step::Toggle, box, 0, {}};
                }
                continue;
            }
            if (roll < 455) {
                Control& combo = p_["Combo1"];
                const QString word = combo.items()[below(int(combo.items().size()))];
                // The text goes in before the Click is raised, so that a handler reading the combo
                // finds the word just chosen.
                combo.setText(word);
                raise(combo, Event::Click);
                return {Step::Choose, &combo, 0, word};
            }
            if (roll < 480) {
                // Typing changes the text and raises nothing.
                const QString typed = typedText();
                p_["Combo1"].setText(typed);
                p_.app->flush();
                return {Step::Type, &p_["Combo1"], 0, typed};
            }
            if (roll < 690) {
                if (Control* bar = anyShown(bars_)) {
                    return scroll(*bar);
                }
                continue;
            }
            if (roll < 990) {
                const qint64 ms = clockStep();
                advance(ms, true);
                return {Step::Clock, nullptr, ms, {}};
            }
            return changeFile();
        }
    }

    Step pickItem() {
        const Leaf& leaf = leaves_[below(int(leaves_.size()))];
        // Clicks the title and each submenu from the outside in, as a pupil has to before reaching
        // the item.
        for (Control* menu : leaf.path) {
            raise(*menu, Event::Click);
        }
        Step step{Step::PickItem, leaf.item, 0, {}};
        if (leaf.item->name() == QLatin1String("effet")) {
            // One time in three each: the right code, a near miss, or a cancelled dialog. The
            // answer has to be queued before the item's Click is raised below, because the dialog
            // takes it while that Click is being handled.
            const int kind = below(3);
            if (kind == 0) {
                p_.platform.answers.push_back(kCode);
                step.text = kCode;
            } else if (kind == 1) {
                const QString wrong = kWrongCodes[below(int(kWrongCodes.size()))];
                p_.platform.answers.push_back(wrong);
                step.text = QLatin1Char('"') + wrong + QLatin1Char('"');
            } else {
                p_.platform.answers.push_back(std::nullopt);
                step.text = QStringLiteral("cancelled");
            }
            // Only the exact code shows the strip. A wrong or cancelled answer is expected to hide
            // it, even if an earlier right answer had shown it.
            stripShown_ = kind == 0;
            askedCode_ = true;
        } else if (leaf.item->name() == QLatin1String("fin")) {
            ++expectedQuits_;
        }
        raise(*leaf.item, Event::Click);
        return step;
    }

    QString typedText() {
        const QStringList& words = p_["Combo1"].items();
        const QString word = words[below(int(words.size()))];
        switch (below(5)) {
        case 0:
            return word;
        case 1:
            return word.toLower();
        case 2:
            return word + QLatin1Char(' ');
        case 3:
            // The + 1 lets the cut fall anywhere from the empty string to the whole word.
            return word.left(below(int(word.size()) + 1));
        default: {
            static const QString letters = QStringLiteral("abcOoré'è ç-Xé");
            QString s;
            const int n = below(10);
            for (int i = 0; i < n; ++i) {
                s += letters[below(int(letters.size()))];
            }
            return s;
        }
        }
    }

    // An arrow or track click either way, a thumb dropped anywhere, or a drop at an end.
    Step scroll(Control& bar) {
        // A bar may run backwards, with min above max. The sign turns "towards the max end" into
        // the right direction for both kinds.
        const int towardsMax = bar.max() >= bar.min() ? 1 : -1;
        int target = bar.value();
        switch (below(7)) {
        case 0:
            target += towardsMax * bar.smallChange();
            break;
        case 1:
            target -= towardsMax * bar.smallChange();
            break;
        case 2:
            target += towardsMax * bar.largeChange();
            break;
        case 3:
            target -= towardsMax * bar.largeChange();
            break;
        case 4:
            // Works for either direction: with min 10 and max 0 it is 0 + below(11), so 0 to 10
            // with both ends possible.
            target = std::min(bar.min(), bar.max()) + below(std::abs(bar.max() - bar.min()) + 1);
            break;
        case 5:
            target = bar.min();
            break;
        default:
            target = bar.max();
            break;
        }
        const int before = bar.value();
        bar.setValue(target);
        // The value the bar kept decides, not the target asked for: Change is raised only when the
        // value really differs. A click against an end that leaves the bar where it was raises
        // nothing.
        if (bar.value() != before) {
            raise(bar, Event::Change);
        } else {
            p_.app->flush();
        }
        return {Step::Scroll, &bar, bar.value(), {}};
    }

    // Up to the next tick of a running timer, a short wait, or now and then a long one.
    qint64 clockStep() {
        // Half the draws aim at the tick of one running timer. If no timer runs, they fall through
        // to the short wait of 0 to 199 ms, which otherwise takes 45 in 100; the last 5 in 100
        // wait up to 9999 ms.
        const int kind = below(100);
        if (kind < 50) {
            std::vector<qint64> due;
            for (const Control* t : timers_) {
                const qint64 r = p_.clock->remaining(t->name());
                // A negative value stands for a timer that is not running.
                if (r >= 0) {
                    due.push_back(r);
                }
            }
            if (!due.empty()) {
                return due[below(int(due.size()))];
            }
        }
        if (kind < 95) {
            return below(200);
        }
        return below(10'000);
    }

    // Moves the clock tick by tick, checking the invariants after each one.
    void advance(qint64 ms, bool checkEachTick) {
        // Tells modalBoxUp() to leave the clock alone if a tick opens a box. Clearing it at the
        // end is right for nested use too, since modalBoxUp() calls this method only when the flag
        // is false.
        inClock_ = true;
        while (ms > 0 && failure_.isEmpty()) {
            qint64 next = -1;
            for (const Control* t : timers_) {
                const qint64 r = p_.clock->remaining(t->name());
                if (r >= 0 && (next < 0 || r < next)) {
                    next = r;
                }
            }
            // Moves to the nearest tick or to the end of the wait, whichever comes first. With 400
            // ms to go and a tick due in 300, the clock moves 300, the rules are checked, and 100
            // ms remain. The timers are asked again each round, as a tick may change them.
            const qint64 step = next < 0 || next > ms ? ms : next;
            p_.clock->advance(step);
            ms -= step;
            if (checkEachTick) {
                check();
            }
        }
        inClock_ = false;
    }

    // An error box or the code dialog is up: the timers go on ticking meanwhile.
    void modalBoxUp() {
        if (inClock_) {
            return; // the manual clock cannot be moved from inside its own tick
        }
        // No checks here: the event that opened the box is still half done, and check() would also
        // empty the prompt, picture and error lists before that event is finished. The draw from
        // rng_ makes the later walk depend on how many boxes were shown.
        advance(below(3000), false);
    }

    Step changeFile() {
        const int i = below(int(kPictureFiles.size()));
        const QString& name = kPictureFiles[i];
        FileState& state = files_[name];
        const QString path = dir_.filePath(name);
        // A present file is rewritten half the time and otherwise goes missing or gets damaged, 25
        // in 100 each. A missing or damaged one is restored 90 times in 100, so most reads still
        // find a good picture.
        if (state != FileState::Present ? chance(90) : chance(50)) {
            QFile::remove(path);
            writeFile(i, goodJpeg_[i]);
            state = FileState::Present;
        } else if (chance(50)) {
            QFile::remove(path);
            state = FileState::Missing;
        } else {
            QFile::remove(path);
            switch (below(3)) {
            case 0:
                // Two thirds of the bytes keep the start of the JPEG, so it still looks like a
                // picture until its pixel data runs out. The other two cases are text under a
                // picture's name and an empty file.
                writeFile(i, goodJpeg_[i].left(goodJpeg_[i].size() * 2 / 3)); // cut short
                break;
            case 1:
                writeFile(i, "ceci n'est pas une image\n");
                break;
            default:
                writeFile(i, {});
                break;
            }
            state = FileState::Damaged;
        }
        return {Step::File, nullptr, qint64(state), name};
    }

    void writeFile(int i, const QByteArray& bytes) {
        QFile f(dir_.filePath(kPictureFiles[i]));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            fail(QStringLiteral("cannot write %1").arg(f.fileName()));
        }
    }

    // Keeps the first reason only, since later failures are often consequences of it. The order of
    // the calls in check() therefore decides which broken rule is reported.
    void fail(const QString& why) {
        if (failure_.isEmpty()) {
            failure_ = why;
        }
    }

    // Runs after each event and after each clock step of a Clock event. checkStripAndDialog() and
    // checkPictures() empty the platform's lists when done, so each round judges only what
    // happened since the one before.
    void check() {
        checkPanels();
        checkAnimations();
        checkStripAndDialog();
        checkCalculator();
        checkPlot();
        checkPictures();
        checkMemoAndAbout();
        if (p_.platform.quits != expectedQuits_) {
            fail(QStringLiteral("quit asked %1 times instead of %2")
                     .arg(p_.platform.quits)
                     .arg(expectedQuits_));
        }
    }

    void checkPanels() {
        int shownPanels = 0;
        for (const Control* panel : panels_) {
            shownPanels += panel->visible() ? 1 : 0;
        }
        // Before the first topic menu is clicked, no panel or one panel is accepted; afterwards it
        // must be exactly one.
        if (shownPanels > 1 || (switched_ && shownPanels != 1)) {
            fail(QStringLiteral("%1 topic panels shown").arg(shownPanels));
        }
    }

    void checkAnimations() {
        const Control& t1 = *c_.timer1;
        const Control& t3 = *c_.timer3;
        if (t1.enabled() && t3.enabled()) {
            fail(QStringLiteral("Timer1 and Timer3 enabled together"));
        }
        if (p_.app->phase < 0 || p_.app->phase > 3) {
            fail(QStringLiteral("phase = %1").arg(p_.app->phase));
        }
        if (p_.app->mode < 0 || p_.app->mode > 2) {
            fail(QStringLiteral("mode = %1").arg(p_.app->mode));
        }
        for (const Control* t : {&t1, &t3}) {
            // Both ends are allowed: 500 and 4500 ms pass, 499 and 4501 fail.
            if (t->interval() != 3000 && (t->interval() < 500 || t->interval() > 4500)) {
                fail(QStringLiteral("%1: interval %2 ms").arg(t->name()).arg(t->interval()));
            }
        }
    }

    void checkStripAndDialog() {
        if (c_.frame5->visible() != stripShown_) {
            fail(QStringLiteral("commentary strip %1 although the last access code says otherwise")
                     .arg(stripShown_ ? "hidden" : "shown"));
        }
        // Set by pickItem() for one round. In that round there must be exactly one prompt with the
        // expected text, and the queued answer must have been used up; an answer left over would
        // be given to a later dialog.
        if (askedCode_) {
            askedCode_ = false;
            if (p_.platform.prompts != QStringList{kPrompt} || !p_.platform.answers.empty()) {
                fail(QStringLiteral("access code asked %1 times").arg(p_.platform.prompts.size()));
            }
        } else if (!p_.platform.prompts.isEmpty()) {
            fail(QStringLiteral("access code asked outside its menu item"));
        }
        p_.platform.prompts.clear();
    }

    // The four results are well formed and, once a bar has moved, agree with both bars.
    void checkCalculator() {
        const std::array<QString, 4> texts = {c_.text1->text(), c_.text2->text(), c_.text3->text(),
                                              c_.text4->text()};
        const int obliquity = c_.hScroll4->value();
        const int latitude = c_.vScroll1->value();
        // Most events leave the calculator alone, so the pattern matching is skipped unless a text
        // or a bar has changed since the last look.
        if (texts == lastTexts_ && obliquity == lastObliquity_ && latitude == lastLatitude_) {
            return;
        }
        lastTexts_ = texts;
        lastObliquity_ = obliquity;
        lastLatitude_ = latitude;
        if (texts == textAtStart_ && obliquity == 234 && latitude == 45) {
            return;
        }
        static const QRegularExpression degrees(QStringLiteral("^(\\d{1,2})(?:[.,](\\d))?°$"));
        static const QRegularExpression duration(QStringLiteral("^(\\d{1,2})h (\\d{1,2})mn$"));
        // Turns a match into tenths of a degree: "23,4°" gives 234, and "23°", with no decimal
        // captured, gives 230.
        auto tenths = [](const QRegularExpressionMatch& m) {
            return m.captured(1).toInt() * 10 + (m.hasCaptured(2) ? m.captured(2).toInt() : 0);
        };
        const auto m1 = degrees.match(texts[0]);
        const auto m2 = degrees.match(texts[1]);
        const auto m3 = degrees.match(texts[2]);
        const auto m4 = duration.match(texts[3]);
        if (!m1.hasMatch() || !m2.hasMatch() || !m3.hasMatch() || !m4.hasMatch() || m3.hasCaptured(2)) {
            fail(QStringLiteral("calculator results badly written: %1 | %2 | %3 | %4")
                     .arg(texts[0], texts[1], texts[2], texts[3]));
            return;
        }
        // The obliquity bar counts tenths of a degree and the latitude bar whole degrees. At 234
        // the first result must read 23.4° and the second its complement to 90°, 900 - 234 = 666,
        // so 66.6°. The third must equal the latitude with no decimal.
        if (tenths(m1) != obliquity || tenths(m2) != 900 - obliquity || m3.captured(1).toInt() != latitude) {
            fail(QStringLiteral("calculator results %1 | %2 | %3 for the bars at %4 and %5")
                     .arg(texts[0], texts[1], texts[2])
                     .arg(obliquity)
                     .arg(latitude));
        }
        const int hours = m4.captured(1).toInt();
        const int minutes = m4.captured(2).toInt();
        // The limit is 720 minutes, so 12h 0mn passes and 12h 1mn fails. The second test is needed
        // for a result such as 11h 60mn, which adds up to 720 but is badly written.
        if (hours * 60 + minutes > 12 * 60 || minutes > 59) {
            fail(QStringLiteral("day length %1").arg(texts[3]));
        }
    }

    void checkPlot() {
        const int n = p_.app->npoints;
        const Form& form = p_.app->form();
        if (form.controls().size() != baseControls_ + std::size_t(n) || n > energy::kMaxPoints) {
            fail(QStringLiteral("npoints = %1 for %2 points loaded")
                     .arg(n)
                     .arg(form.controls().size() - baseControls_));
        }
        // The count above is compared every time, but the lookups by name below run only when the
        // number of points has changed.
        if (n == checkedPoints_) {
            return;
        }
        checkedPoints_ = n;
        const Control* last = form.find(QStringLiteral("Shape5"), n);
        // With n = 3, Shape5(3) must exist and be visible and Shape5(4) must not exist. With n =
        // 0, Shape5(0) must still exist but may be hidden.
        if (last == nullptr || (n > 0 && !last->visible()) ||
            form.find(QStringLiteral("Shape5"), n + 1) != nullptr) {
            fail(QStringLiteral("Shape5(%1) is not the last point loaded").arg(n));
        }
    }

    // Every picture read from a missing or damaged file gives one box naming it; no other box appears.
    void checkPictures() {
        QStringList& asked = p_.platform.picturesAsked;
        QStringList& errors = p_.platform.errors;
        // Position in the error list, which must follow the order of the reads. If prec1.jpg is
        // missing, oriaxe.jpg is present and prec2.jpg is damaged, reading them in that order must
        // leave two messages, the first naming prec1.jpg and the second prec2.jpg. This holds
        // because files change only in an event of their own, so files_ still describes what each
        // read found.
        int e = 0;
        for (const QString& name : asked) {
            if (files_.value(name) == FileState::Present) {
                continue;
            }
            if (e >= errors.size() || !errors[e].contains(name)) {
                fail(QStringLiteral("no message for %1 (%2)")
                         .arg(name, files_.value(name) == FileState::Missing ? "missing" : "damaged"));
                return;
            }
            ++e;
        }
        if (e != errors.size()) {
            fail(QStringLiteral("unexpected message: %1").arg(errors[e]));
        }
        picturesRead_ += asked.size();
        errorsShown_ += errors.size();
        asked.clear();
        errors.clear();
    }

    void checkMemoAndAbout() {
        if (!c_.frame13->isShown() || !c_.combo1->isShown() || !c_.text5->isShown()) {
            fail(QStringLiteral("the memo is no longer shown"));
        }
        // The eccentricity blink swaps the ellipse and the circle; nothing else shows either.
        if (c_.shape17->visible() == c_.shape19->visible()) {
            fail(QStringLiteral("the memo's ellipse and circle both shown or both hidden"));
        }
        const Control& dot = *c_.shape20;
        // The dot's left and top must stay 720 away from the point (1500, 1500): (2220, 1500)
        // passes. The small tolerance absorbs floating-point rounding, and the test waits until
        // angle has left zero.
        if (p_.app->angle > 0 && std::abs(std::hypot(dot.left() - 1500, dot.top() - 1500) - 720) > 1e-6) {
            fail(QStringLiteral("the about box's dot has left its circle (%1, %2)")
                     .arg(dot.left())
                     .arg(dot.top()));
        }
    }

    // Declared first, so it is destroyed last and outlives the members that hold pointers to its
    // controls.
    StressProgram p_;
    std::mt19937_64 rng_;
    QDir dir_;
    QList<QByteArray> goodJpeg_;
    QHash<QString, FileState> files_;
    std::vector<Control*> titles_, buttons_, checks_, bars_, timers_, panels_;
    std::vector<Leaf> leaves_;
    // The controls the checks read, looked up once.
    struct {
        Control* timer1;
        Control* timer3;
        Control* frame5;
        Control* text1;
        Control* text2;
        Control* text3;
        Control* text4;
        Control* hScroll4;
        Control* vScroll1;
        Control* frame13;
        Control* combo1;
        Control* text5;
        Control* shape17;
        Control* shape19;
        Control* shape20;
    } c_{};
    std::size_t baseControls_ = 0;
    std::array<QString, 4> textAtStart_, lastTexts_;
    // Values that no starting bar position matches, so the first checkCalculator() does not return
    // early.
    int lastObliquity_ = -1, lastLatitude_ = -1;
    // Differs from a count of zero, so the first checkPlot() looks up Shape5(0) even though
    // nothing is plotted yet.
    int checkedPoints_ = -1;

    bool switched_ = false;
    bool stripShown_ = false;
    bool askedCode_ = false;
    bool inClock_ = false;
    int expectedQuits_ = 0;
    qint64 picturesRead_ = 0;
    qint64 errorsShown_ = 0;

    std::array<Step, 40> history_;
    qint64 count_ = 0;
    QString failure_;
};

} // namespace

class RandomEventsTest : public QObject {
    Q_OBJECT

  private slots:
    void invariantsHoldUnderRandomEvents();
};

void RandomEventsTest::invariantsHoldUnderRandomEvents() {
    const quint64 seed = quint64(fromEnvironment("VARIORBE_STRESS_SEED", qint64(kDefaultSeed)));
    const qint64 events = fromEnvironment("VARIORBE_STRESS_EVENTS", kDefaultEvents);
    qInfo("seed %llu, %lld events (replay: VARIORBE_STRESS_SEED=%llu)", seed, events, seed);
    // Declared before run, so the picture directory is still there until run has been destroyed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RandomRun run(seed, dir.path());
    // Reports a failure from start-up on its own. Left to the loop, it would be blamed on event 1.
    QVERIFY2(run.failure().isEmpty(), qPrintable(run.failure()));
    for (qint64 i = 1; i <= events; ++i) {
        if (!run.play()) {
            // i counts from 1, so replaying with that many events ends on the one that failed. The
            // failure and the step list are filled in together by the last arg() call, so a
            // percent sign in one of them is not taken for a placeholder.
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2: %3\nlast events:\n%4\n"
                                            "replay: VARIORBE_STRESS_SEED=%1 VARIORBE_STRESS_EVENTS=%2")
                                 .arg(seed)
                                 .arg(i)
                                 .arg(run.failure(), run.lastSteps())));
        }
    }
    qInfo("%.1f h simulated, %d points plotted, %lld pictures read of which %lld in error",
          run.virtualMs() / 3.6e6, run.points(), run.picturesRead(), run.errorsShown());
}

// Runs on QCoreApplication, so no display is needed; QImage can encode and decode without a GUI
// application.
QTEST_GUILESS_MAIN(RandomEventsTest)
#include "tst_randomevents.moc"
