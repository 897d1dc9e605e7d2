#pragma once

#include "../app/app.h"

#include <QHash>
#include <QString>

#include <vector>

namespace variorbe::ui {

class View;

// Installs, once, the accessible interfaces of the window's own widgets: painted
// surfaces expose their texts and pictures as children, scroll bars their values.
void installAccessibility();

// The accessible name of a windowed control that has no text of its own: the caption
// of the label (or frame) beside it, or a fixed text where there is none.
struct AccessibleNameSource {
    const char* control;
    const char* label; // a Label or Frame whose caption names the control, or nullptr
    const char* text;  // used when `label` is nullptr
};
const std::vector<AccessibleNameSource>& accessibleNameSources();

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
};

} // namespace variorbe::ui
