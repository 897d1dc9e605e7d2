// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../app/app.h"

#include <QAccessible>
#include <QHash>
#include <QString>

#include <vector>

class QWidget;

namespace variorbe::ui {

class View;

// Installs, once, the accessible interfaces of the window's own widgets: painted
// surfaces expose their texts and pictures as children, scroll bars their values, checkable menu
// items their state.
void installAccessibility();

// Raises `event` for assistive technologies: the one path of the events the program raises itself
// (a cursor's moves, a painted text's change, a cell or a peak reached).
void announce(QAccessibleEvent& event);

// Puts `sentence` in `widget`'s description: a screen reader reads it with the widget and hears it
// when it changes while the widget has the focus. How a result reaches the pupil where they act (the
// words of a bar's value, what a check box drew, the insolation a day gives); nothing when unchanged.
void tell(QWidget* widget, const QString& sentence);

// An event Qt raised itself for one of the program's widgets (a description set by `tell`, a scroll
// bar's value), passed on to the listener alone.
void echo(QAccessibleEvent& event);

// Hears, in their order, the events of `announce` and `echo`: what a screen reader would be sent, even
// where none listens and Qt sends nothing (offscreen, in the tests); null removes it.
void setAnnouncementListener(void (*listener)(QAccessibleEvent& event));
// An assistive technology or the listener hears events: without either, none is worth making.
bool someoneListens();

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
