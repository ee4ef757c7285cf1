#include "platform/ui/TextLabel.h"

#include "platform/ui/Strings.h"

namespace Platform {

const std::string& TextLabel::Text() const {
    if (_textKey.empty()) return _text;
    const Strings& strings = Strings::Instance();
    if (_version != strings.Version()) {
        _text = strings.Get(_textKey);
        _version = strings.Version();
    }
    return _text;
}

}  // namespace Platform
