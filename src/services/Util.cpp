#include "services/Util.h"

namespace crumble {
namespace {

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && Util::IsDigit(text[at])) ++at;
    return at;
}

}  // namespace

bool Util::IsNumeric(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    at = SkipDigits(text, at);
    if (at < text.size() && text[at] == '.') ++at;
    at = SkipDigits(text, at);
    return at == text.size();
}

}  // namespace crumble
