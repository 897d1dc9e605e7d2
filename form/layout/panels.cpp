// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

namespace variorbe::layout {

std::span<const char* const> topicPanels() {
    // The frames that fill the topic-panel area: the menus show one of them at a time.
    static const char* const panels[] = {"Frame1", "Frame3",  "Frame4",  "Frame7", "Frame8",
                                         "Frame9", "Frame11", "Frame19", "Frame21"};
    return panels;
}

} // namespace variorbe::layout
