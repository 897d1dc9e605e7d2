#pragma once

namespace variorbe {

class App;

// Handlers of the glossary memo: choosing a word and the blink clock.
void installMemo(App& app);

} // namespace variorbe
