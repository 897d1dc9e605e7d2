// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../form/control.h"

#include <QPlainTextEdit>

namespace variorbe::ui {

// The texts of a topic panel for the keyboard and for screen readers: a read-only text over
// the whole panel that draws nothing, holding the panel's caption, its texts and what its
// pictures show, one per line, from the top down. A panel without controls gives it the focus,
// so that Tab reaches what the panel says; a sighted pupil sees only the focus ring around it.
class PanelReader : public QPlainTextEdit {
    Q_OBJECT
  public:
    PanelReader(const Control& panel, QWidget* panelWidget);

    const Control& panel() const { return panel_; }
    // Reads the panel's texts again, and covers the panel at its present size.
    void refresh();

    // The lines the reader holds for `panel`.
    static QString textOf(const Control& panel);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const Control& panel_;
};

} // namespace variorbe::ui
