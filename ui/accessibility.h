// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../app/app.h"

#include <QAccessible>
#include <QHash>
#include <QString>

#include <vector>

namespace variorbe::ui {

class View;

// Installs, once, the accessible interfaces of the window's own widgets: painted
// surfaces expose their texts and pictures as children, scroll bars their values.
void installAccessibility();

// Raises `event` for assistive technologies. The program's own announcements go through here so that
// a listener hears them even where no screen reader makes Qt send them (offscreen, in the tests
// of what a screen reader is told); `listener` null removes it.
void announce(QAccessibleEvent& event);
void setAnnouncementListener(void (*listener)(QAccessibleEvent& event));

// A caption as assistive technologies read it: line breaks plain, no outer spaces.
QString shownCaption(const QString& caption);

// The accessible name the layout gives a control without a text of its own: the caption
// of the Label or Frame beside it, or a fixed text where there is none.
QString accessibleNameOf(App& app, const Control& c);

// Keeps accessible names in step with the model and tells assistive technologies
// when a painted text changes or a painted control appears or disappears.
class AccessibleNames : public Observer {
  public:
    AccessibleNames(App& app, const View& view);
    ~AccessibleNames() override;
    AccessibleNames(const AccessibleNames&) = delete;
    AccessibleNames& operator=(const AccessibleNames&) = delete;

    void sync(const std::vector<Control*>& changed) override;

  private:
    void nameWindowedControls();

    App& app_;
    const View& view_;
    QHash<const Control*, QString> captions_; // painted captions as last announced
    QHash<const Control*, bool> shown_;
    QHash<const Control*, QString> described_; // what each picture says of itself, as last announced
};

} // namespace variorbe::ui
