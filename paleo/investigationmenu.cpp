// SPDX-License-Identifier: GPL-3.0-or-later
#include "investigationmenu.h"

#include "form/layout.h"
#include "investigationpane.h"
#include "paleohost.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>

namespace variorbe::paleo {

// Turns the catalogue of investigations into menu entries and hands the chosen one to the 700
// 000-year panel. The constructor reads no investigation: aboutToShow calls load, which fills the
// catalogue once, and the entry of an investigation keeps its index there for choose. Until load
// has run the catalogue is empty, so choose returns at once. The state of the commentary strip
// reaches the panel by two ways: with the investigation when it opens, then through sync when the
// strip changes.
InvestigationMenu::InvestigationMenu(App& app, QMenuBar& bar, PaleoHost& host, QStringList folders)
    : app_(app), host_(host), strip_(app[QString::fromLatin1(layout::kCommentaryStrip)]),
      folders_(std::move(folders)), menu_(new QMenu(QStringLiteral("E&nquêtes"), &bar)) {
    menu_->setObjectName(QStringLiteral("enquetes"));
    menu_->setToolTipsVisible(true);
    // Right after "700 000 ans", before "Solutions".
    const auto* solutions = bar.findChild<QMenu*>(QStringLiteral("sol"));
    if (solutions != nullptr) {
        bar.insertMenu(solutions->menuAction(), menu_);
    } else {
        bar.addMenu(menu_);
    }
    connect(menu_, &QMenu::aboutToShow, this, &InvestigationMenu::load);
    app_.addObserver(this);
}

InvestigationMenu::~InvestigationMenu() {
    app_.removeObserver(this);
}

void InvestigationMenu::load() {
    if (loaded_) {
        return;
    }
    // Never reset, so the entries are added once and the indices they capture stay valid; a file
    // added to the folders later is not picked up by this menu.
    loaded_ = true;
    catalogue_ = investigations::loadCatalogue(folders_);
    for (int i = 0; i < int(catalogue_.investigations.size()); ++i) {
        QAction* a = menu_->addAction(catalogue_.investigations[std::size_t(i)].title);
        a->setObjectName(QStringLiteral("enquete%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, i] { choose(i); });
    }
    if (!catalogue_.errors.empty()) {
        menu_->addSeparator();
    }
    for (const investigations::FileError& e : catalogue_.errors) {
        // Greyed, named with its line and fault, read so by screen readers (a menu item gives them its
        // text only); the whole French line in its tooltip.
        const QString fault = e.reason.section(QStringLiteral(" ("), 0, 0);
        // The entry keeps what comes before the first " (" of the reason: "valeur absente (clé x)"
        // reads "valeur absente". A line of 0 or less is left out of the text.
        QAction* a = menu_->addAction(
            e.line > 0 ? QStringLiteral("%1 : illisible, ligne %2 : %3").arg(e.file).arg(e.line).arg(fault)
                       : QStringLiteral("%1 : illisible, %2").arg(e.file, fault));
        a->setEnabled(false);
        a->setToolTip(e.message());
        a->setStatusTip(e.message());
        a->setWhatsThis(e.message());
    }
    if (catalogue_.investigations.empty() && catalogue_.errors.empty()) {
        menu_->addAction(QStringLiteral("Aucune enquête trouvée"))->setEnabled(false);
    }
}

bool InvestigationMenu::unlocked() const {
    return strip_.visible();
}

void InvestigationMenu::choose(int index) {
    if (index < 0 || index >= int(catalogue_.investigations.size())) {
        return;
    }
    // The click goes first and the panel is asked for afterwards; with no panel, or one without
    // data, the choice ends there.
    app_.raise(QStringLiteral("ans"), Event::Click);
    PaleoPanel* panel = host_.panel();
    if (panel == nullptr || !panel->hasData()) {
        return;
    }
    panel->openInvestigation(catalogue_.investigations[std::size_t(index)], unlocked());
    // After the panel's own focus on its chart: the pupil starts with the question.
    QTimer::singleShot(0, panel, [panel] {
        if (panel->investigation() != nullptr && panel->investigation()->isVisible()) {
            QWidget* field = panel->investigation()->answerField();
            (field->isVisible() ? field : static_cast<QWidget*>(panel->investigation()->choiceField()))
                ->setFocus(Qt::OtherFocusReason);
        }
    });
}

void InvestigationMenu::sync(const std::vector<Control*>& changed) {
    // Compared by address: changes to other controls leave the panel alone.
    if (std::find(changed.begin(), changed.end(), &strip_) == changed.end()) {
        return;
    }
    if (PaleoPanel* panel = host_.panel()) {
        panel->setUnlocked(unlocked());
    }
}

} // namespace variorbe::paleo
