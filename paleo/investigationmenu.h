// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app.h"
#include "investigations/catalogue.h"

#include <QObject>

class QMenu;
class QMenuBar;

namespace variorbe::paleo {

class PaleoHost;

// The "Enquêtes" menu, right after "700 000 ans": the investigations by title, read from their
// folders the first time the menu opens (never at start-up), and a greyed entry for each file left
// out, whose tooltip and description say why. Choosing one shows the 700 000-year panel with the
// investigation under its curves. It follows the access code of the commentary strip: the
// answers show while the strip is shown.
class InvestigationMenu : public QObject, public Observer {
    Q_OBJECT
  public:
    InvestigationMenu(App& app, QMenuBar& bar, PaleoHost& host,
                      QStringList folders = investigations::investigationFolders());
    ~InvestigationMenu() override;

    QMenu* menu() const { return menu_; }
    bool loaded() const { return loaded_; }
    const investigations::Catalogue& catalogue() const { return catalogue_; }
    // Shows the panel with investigation `index` of the catalogue open on its first step.
    void choose(int index);
    bool unlocked() const;

    void sync(const std::vector<Control*>& changed) override;

  private:
    void load();

    App& app_;
    PaleoHost& host_;
    Control& strip_; // the commentary strip: shown once the access code is typed
    QStringList folders_;
    QMenu* menu_;
    investigations::Catalogue catalogue_;
    bool loaded_ = false;
};

} // namespace variorbe::paleo
