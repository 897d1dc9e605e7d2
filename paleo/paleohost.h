// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app.h"
#include "paleopanel.h"

#include <QObject>
#include <QPointer>

namespace variorbe::ui {
class View;
}

namespace variorbe::paleo {

// Puts the 700 000-year panel inside its frame the first time the frame is shown, so
// that nothing of it is read or drawn before, and keeps it filling the frame.
class PaleoHost : public QObject, public Observer {
    Q_OBJECT
  public:
    PaleoHost(App& app, const ui::View& view);
    ~PaleoHost() override;

    void sync(const std::vector<Control*>& changed) override;
    PaleoPanel* panel() const { return panel_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();

    App& app_;
    const ui::View& view_;
    Control& frame_;
    QPointer<QWidget> frameWidget_;
    QPointer<PaleoPanel> panel_;
    bool wasShown_ = false;
};

} // namespace variorbe::paleo
