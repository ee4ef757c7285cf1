/*
 * Gives a label's text, fetching a keyed one again only when the version of the interface texts
 * has moved on.
 */
#include "platform/ui/TextLabel.h"

#include "platform/ui/Strings.h"

namespace Platform {

const std::string& TextLabel::Text() const {
    if (_textKey.empty()) return _text;
    if (!_strings) _strings = &Strings::Instance();
    const Strings& strings = *_strings;
    if (_version != strings.Version()) {
        _text = strings.Get(_textKey);
        // Asked again after Get, whose first call may load the tables and raise the version.
        _version = strings.Version();
    }
    return _text;
}

}  // namespace Platform
