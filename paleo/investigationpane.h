// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "investigations/investigation.h"
#include "ui/geometry.h"

#include <QFrame>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace variorbe::paleo {

// The investigation open on the 700 000-year panel, one step at a time, under the curves: "Étape 2 sur
// 5", the question and the pupil's answer, the buttons to go from step to step, to put the panel back
// in the step's situation and to make the worksheet. The expected answer and its explanation exist in
// no widget until the access code of the commentary strip has been typed.
class InvestigationPane : public QFrame {
    Q_OBJECT
  public:
    InvestigationPane(const ui::Scale& scale, QWidget* parent);

    // Opens `investigation` on its first step.
    void open(investigations::Investigation investigation);
    const investigations::Investigation& investigation() const { return investigation_; }
    int step() const { return step_; }
    // Shows step `index` (from 0) and asks for its situation.
    void goTo(int index);
    // The access code typed (the commentary strip shown) or not.
    void setUnlocked(bool unlocked);
    bool unlocked() const { return unlocked_; }

    QLineEdit* answerField() const { return answer_; }
    QComboBox* choiceField() const { return choice_; }
    QLabel* solution() const { return solution_; }
    QPushButton* button(const QString& name) const;
    // What a screen reader is told when the step changes: its title and question, and after the
    // code the expected answer.
    const QString& spoken() const { return spoken_; }
    void rescale();
    // The height that shows the whole step at `width`; the pane scrolls when given less.
    int preferredHeight(int width) const;

  signals:
    void situationWanted(const investigations::Situation& situation);
    void printWanted();
    void pdfWanted();
    void closeWanted();
    // The step's text changed: its preferred height may have too.
    void contentChanged();

  private:
    QPushButton* addButton(const QString& name, const QString& text);
    void showStep();
    void showSolution();
    void answerEdited();
    void announce();
    QString stepSentence() const;

    const ui::Scale& scale_;
    investigations::Investigation investigation_;
    int step_ = 0;
    bool unlocked_ = false;
    std::vector<QString> typed_; // what the pupil answered at each step, kept while it is open
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* introduction_ = nullptr;
    QLabel* question_ = nullptr;
    QLineEdit* answer_ = nullptr;
    QComboBox* choice_ = nullptr;
    QLabel* unit_ = nullptr;
    QLabel* solution_ = nullptr;
    std::vector<QPushButton*> buttons_;
    QString spoken_;
};

// "Réponse attendue : −12,0 °C (marge : 1 °C)", and the explanation on the next line.
QString expectedAnswer(const investigations::Step& step);
// For a number typed at a numeric step: "Votre réponse est dans la marge." or not; empty for anything
// else.
QString marginMark(const investigations::Step& step, const QString& typed);

} // namespace variorbe::paleo
