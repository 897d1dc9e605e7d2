// SPDX-License-Identifier: GPL-3.0-or-later
#include "investigationpane.h"

#include "science/frenchtext.h"
#include "typography.h"
#include "ui/accessibility.h"

#include <QAccessible>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace variorbe::paleo {

namespace {

using investigations::AnswerKind;
using investigations::Step;

// Shows an investigation step by step, keeps what is typed at each step and reveals the expected
// answer only while unlocked. open resets the answers and calls goTo, which has showStep fill the
// widgets, asks for the step's situation by a signal, then calls announce for screen readers.
// showStep ends with showSolution, and announce reads the solution label, so that order matters.
// The current step indexes both the investigation's steps and the typed answers, which have the
// same length. Apart from goTo and setUnlocked, which check first, the methods that read the
// current step need an investigation with at least one step.
QLabel* makeLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The no-break space keeps the number and its unit on one line when the label wraps.
QString withUnit(const QString& number, const QString& unit) {
    return unit.isEmpty() ? number : number + QChar(0x00A0) + unit;
}

// "3 000", "0,05": as many decimals as the margin has, at most three.
QString marginText(double margin) {
    // Multiplies by growing powers of ten until the result is whole: 0.05 gives 0.05, 0.5, then 5,
    // so two decimals; 3000 is whole at once, so none. The 1e-9 tolerance absorbs binary rounding,
    // without which a decimal margin could run on to three decimals.
    int decimals = 0;
    while (decimals < 3 && std::abs(margin * std::pow(10.0, decimals) -
                                    std::round(margin * std::pow(10.0, decimals))) > 1e-9) {
        ++decimals;
    }
    return science::frenchNumber(margin, decimals);
}

} // namespace

QString expectedAnswer(const Step& s) {
    QString text = QStringLiteral("Réponse attendue : ");
    switch (s.answer) {
    case AnswerKind::Number:
        text += withUnit(s.expectedText, s.unit) +
                QStringLiteral(" (marge : %1)").arg(withUnit(marginText(s.margin), s.unit));
        break;
    case AnswerKind::Choice:
        // Choices are numbered from 1 and the list from 0: an expected choice of 2 shows "2." and
        // the item at index 1. A number outside the list gives an empty text, since value() checks
        // the bounds.
        text += QStringLiteral("%1. %2").arg(s.expectedChoice).arg(s.choices.value(s.expectedChoice - 1));
        break;
    case AnswerKind::Text:
        text += s.expectedText;
        break;
    }
    if (!s.explanation.isEmpty()) {
        text += QLatin1Char('\n') + s.explanation;
    }
    return text;
}

QString marginMark(const Step& s, const QString& typed) {
    if (s.answer != AnswerKind::Number) {
        return {};
    }
    const std::optional<double> v = investigations::parseNumber(typed);
    // Text that does not parse as a number, such as an answer not yet typed, gets no verdict
    // rather than a wrong one.
    if (!v) {
        return {};
    }
    // Both ends of the margin count as inside: with −12 expected and a margin of 1, −13 and −11
    // pass and −14 does not.
    return std::abs(*v - s.expected) <= s.margin ? QStringLiteral("Votre réponse est dans la marge.")
                                                 : QStringLiteral("Votre réponse n'est pas dans la marge.");
}

InvestigationPane::InvestigationPane(const ui::Scale& scale, QWidget* parent)
    : QFrame(parent), scale_(scale) {
    setObjectName(QStringLiteral("investigation"));
    setFrameShape(QFrame::StyledPanel);
    setAccessibleName(QStringLiteral("Enquête"));
    // The step scrolls within the room the panel gives it, under the curves.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the view, so the labels wrap to it; with no horizontal
    // scroll bar, only the height can overflow.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);
    content_ = new QWidget(scroll_);
    auto* layout = new QVBoxLayout(content_);
    heading_ = makeLabel(content_);
    heading_->setObjectName(QStringLiteral("heading"));
    introduction_ = makeLabel(content_);
    introduction_->setObjectName(QStringLiteral("introduction"));
    question_ = makeLabel(content_);
    question_->setObjectName(QStringLiteral("question"));
    layout->addWidget(heading_);
    layout->addWidget(introduction_);
    layout->addWidget(question_);
    auto* answerRow = new QHBoxLayout;
    auto* answerLabel = new QLabel(QStringLiteral("Votre réponse :"), content_);
    answer_ = new QLineEdit(content_);
    answer_->setObjectName(QStringLiteral("answer"));
    choice_ = new QComboBox(content_);
    choice_->setObjectName(QStringLiteral("choice"));
    unit_ = new QLabel(content_);
    answerRow->addWidget(answerLabel);
    answerRow->addWidget(answer_, 1);
    answerRow->addWidget(choice_, 1);
    answerRow->addWidget(unit_);
    layout->addLayout(answerRow);
    solution_ = makeLabel(content_);
    solution_->setObjectName(QStringLiteral("solution"));
    solution_->hide();
    layout->addWidget(solution_);
    // The buttons stay in sight under the step's text, however long it is.
    auto* steps = new QHBoxLayout;
    steps->setContentsMargins(layout->contentsMargins().left(), 0, layout->contentsMargins().right(), 0);
    steps->addWidget(addButton(QStringLiteral("previous"), QStringLiteral("◀ Étape précédente")));
    steps->addWidget(addButton(QStringLiteral("next"), QStringLiteral("Étape suivante ▶")));
    steps->addWidget(
        addButton(QStringLiteral("situation"), QStringLiteral("Revenir à la situation de l'étape")));
    steps->addStretch(1);
    outer->addLayout(steps);
    auto* sheet = new QHBoxLayout;
    sheet->setContentsMargins(steps->contentsMargins().left(), 0, steps->contentsMargins().right(),
                              layout->contentsMargins().bottom());
    sheet->addWidget(addButton(QStringLiteral("print"), QStringLiteral("Imprimer la fiche…")));
    sheet->addWidget(addButton(QStringLiteral("pdf"), QStringLiteral("Exporter la fiche en PDF…")));
    sheet->addStretch(1);
    sheet->addWidget(addButton(QStringLiteral("close"), QStringLiteral("Fermer l'enquête")));
    outer->addLayout(sheet);
    scroll_->setWidget(content_);

    connect(button(QStringLiteral("previous")), &QPushButton::clicked, this, [this] { goTo(step_ - 1); });
    connect(button(QStringLiteral("next")), &QPushButton::clicked, this, [this] { goTo(step_ + 1); });
    // Sends the current step's situation again without touching the step or the typed answer.
    connect(button(QStringLiteral("situation")), &QPushButton::clicked, this,
            [this] { emit situationWanted(investigation_.steps[std::size_t(step_)].situation); });
    connect(button(QStringLiteral("print")), &QPushButton::clicked, this, &InvestigationPane::printWanted);
    connect(button(QStringLiteral("pdf")), &QPushButton::clicked, this, &InvestigationPane::pdfWanted);
    connect(button(QStringLiteral("close")), &QPushButton::clicked, this, &InvestigationPane::closeWanted);
    // textEdited and activated come from the user's actions only. showStep can therefore refill
    // the fields for another step without answerEdited recording those changes as answers.
    connect(answer_, &QLineEdit::textEdited, this, &InvestigationPane::answerEdited);
    connect(choice_, &QComboBox::activated, this, &InvestigationPane::answerEdited);
    // Comes last because it sets the fonts of the children that exist when it runs.
    rescale();
}

QPushButton* InvestigationPane::addButton(const QString& name, const QString& text) {
    // No access key: the window's menus keep theirs.
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    buttons_.push_back(b);
    return b;
}

// Gives null for an unknown name; callers here use the result unchecked, so a name changed in the
// constructor must change in them too.
QPushButton* InvestigationPane::button(const QString& name) const {
    for (QPushButton* b : buttons_) {
        if (b->objectName() == name) {
            return b;
        }
    }
    return nullptr;
}

int InvestigationPane::preferredHeight(int width) const {
    // The wrapped height depends on the width inside the frame: a width of 600 with a frame of 1
    // leaves 598.
    const int inner = width - 2 * frameWidth();
    const int h = content_->layout()->hasHeightForWidth() ? content_->layout()->totalHeightForWidth(inner)
                                                          : content_->sizeHint().height();
    const int buttons = button(QStringLiteral("next"))->sizeHint().height();
    // Adds to the step's text what stays outside the scroll area: two rows of buttons, the two
    // gaps between the three rows, the bottom margin under the last row and the frame above and
    // below.
    return h + 2 * buttons + layout()->spacing() * 2 + content_->layout()->contentsMargins().bottom() +
           2 * frameWidth();
}

void InvestigationPane::rescale() {
    const QFont text = scale_.font(kLessonPoints);
    setFont(text);
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setFont(text);
    }
    // The heading and the question take their own fonts after the loop, which would otherwise
    // overwrite them.
    heading_->setFont(scale_.font(kTitlePoints, true));
    question_->setFont(scale_.font(kControlPoints));
}

void InvestigationPane::open(investigations::Investigation investigation) {
    investigation_ = std::move(investigation);
    // One empty answer for each step: answers from the investigation open before are dropped, and
    // any step goTo accepts has its place here.
    typed_.assign(investigation_.steps.size(), QString());
    introduction_->setText(investigation_.introduction);
    goTo(0);
}

void InvestigationPane::goTo(int index) {
    // An index out of range leaves the current step as it is, without a signal or an announcement.
    if (index < 0 || index >= int(investigation_.steps.size())) {
        return;
    }
    step_ = index;
    showStep();
    emit situationWanted(investigation_.steps[std::size_t(step_)].situation);
    announce();
}

void InvestigationPane::showStep() {
    const Step& s = investigation_.steps[std::size_t(step_)];
    const int count = int(investigation_.steps.size());
    heading_->setText(QStringLiteral("%1 — Étape %2 sur %3 : %4")
                          .arg(investigation_.title)
                          .arg(step_ + 1)
                          .arg(count)
                          .arg(s.title));
    // The introduction leads into the first step.
    introduction_->setVisible(step_ == 0 && !investigation_.introduction.isEmpty());
    question_->setText(s.question);
    const bool choosing = s.answer == AnswerKind::Choice;
    // One of the two fields is visible at a time; InvestigationMenu::choose relies on this to pick
    // the one that gets the focus.
    answer_->setVisible(!choosing);
    choice_->setVisible(choosing);
    unit_->setText(s.unit);
    unit_->setVisible(!choosing && !s.unit.isEmpty());
    const QString& typed = typed_[std::size_t(step_)];
    if (choosing) {
        // The same list serves all the steps, so the choices of the step shown before must go
        // first.
        choice_->clear();
        choice_->addItem(QStringLiteral("(choisir une réponse)"));
        for (int i = 0; i < s.choices.size(); ++i) {
            choice_->addItem(QStringLiteral("%1. %2").arg(i + 1).arg(s.choices[i]));
        }
        // Item 0 is the prompt, so an item's index equals its choice number: "2" selects the
        // second choice. A step not yet answered holds an empty string, which toInt reads as 0,
        // the prompt.
        choice_->setCurrentIndex(typed.toInt());
        choice_->setAccessibleName(s.question);
        question_->setBuddy(choice_);
    } else {
        answer_->setText(typed);
        answer_->setAccessibleName(s.question);
        question_->setBuddy(answer_);
    }
    button(QStringLiteral("previous"))->setEnabled(step_ > 0);
    button(QStringLiteral("next"))->setEnabled(step_ + 1 < count);
    showSolution();
}

void InvestigationPane::setUnlocked(bool unlocked) {
    // The same state again does nothing, so the answer is not announced twice.
    if (unlocked == unlocked_) {
        return;
    }
    unlocked_ = unlocked;
    // With no investigation open there is no step to read; the flag is kept, and showStep applies
    // it when one opens.
    if (!investigation_.steps.empty()) {
        showSolution();
        if (unlocked_) {
            announce();
        } else {
            // What a screen reader may still read says nothing of the answer any more.
            spoken_ = stepSentence();
            setAccessibleDescription(spoken_);
        }
    }
}

void InvestigationPane::showSolution() {
    if (!unlocked_) {
        // Nothing of the answer stays in a widget: neither its text nor its description.
        solution_->clear();
        solution_->setAccessibleDescription(QString());
        solution_->hide();
        // Sent here as well as after showing, since hiding the label also changes the height the
        // step needs.
        emit contentChanged();
        return;
    }
    const Step& s = investigation_.steps[std::size_t(step_)];
    QString text = expectedAnswer(s);
    // Empty for choices, texts and unreadable numbers, which then add no line under the expected
    // answer.
    const QString mark = marginMark(s, typed_[std::size_t(step_)]);
    if (!mark.isEmpty()) {
        text += QLatin1Char('\n') + mark;
    }
    solution_->setText(text);
    solution_->show();
    emit contentChanged();
}

void InvestigationPane::answerEdited() {
    const Step& s = investigation_.steps[std::size_t(step_)];
    // Stored at every edit, so going to another step and back finds the answer again. A choice is
    // kept as its index in the list, and going back to the prompt stores "0".
    typed_[std::size_t(step_)] =
        s.answer == AnswerKind::Choice ? QString::number(choice_->currentIndex()) : answer_->text();
    // While unlocked, the verdict on the margin follows the typing; it is not announced at each
    // key.
    if (unlocked_) {
        showSolution();
    }
}

QString InvestigationPane::stepSentence() const {
    const Step& s = investigation_.steps[std::size_t(step_)];
    // The title and the question go in together in the last arg, so a "%1" or "%4" inside either
    // text is left as it is.
    return QStringLiteral("Étape %1 sur %2 : %3. %4")
        .arg(step_ + 1)
        .arg(investigation_.steps.size())
        .arg(s.title, s.question);
}

void InvestigationPane::announce() {
    spoken_ = stepSentence();
    if (unlocked_) {
        // Takes the text from the label, so showSolution must have run for this step; otherwise
        // the answer of the step before would be read out.
        spoken_ += QLatin1Char(' ') + solution_->text();
    }
    setAccessibleDescription(spoken_);
    // Sent once the description is set, so that a screen reader that answers the event by asking
    // for it gets the new text.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    ui::announce(described);
}

} // namespace variorbe::paleo
