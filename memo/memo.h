// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace variorbe {

class App;

// The eight glossary words, in the order the list receives them at start-up.
QStringList glossaryWords();

// Handlers of the glossary memo: choosing a word and the blink clock.
void installMemo(App& app);

} // namespace variorbe
