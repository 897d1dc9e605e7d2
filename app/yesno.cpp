// SPDX-License-Identifier: GPL-3.0-or-later
#include "yesno.h"

namespace variorbe {

std::optional<bool> yesNo(const QString& text) {
    // " OUI " becomes "oui" and gives true; "2" matches neither list and gives nullopt, which
    // callers can tell from false.
    const QString word = text.trimmed().toLower();
    if (word == u"true" || word == u"oui" || word == u"1") {
        return true;
    }
    if (word == u"false" || word == u"non" || word == u"0") {
        return false;
    }
    return std::nullopt;
}

} // namespace variorbe
