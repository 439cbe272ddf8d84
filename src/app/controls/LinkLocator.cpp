#include "controls/LinkLocator.h"

#include <algorithm>
#include <cctype>

#include "kit/text/HtmlEntities.h"
#include "tools/RegexPattern.h"

namespace app {

namespace {

constexpr std::size_t MAX_ENTITY_LENGTH = 12;  // between '&' and ';', as the text engine reads

// An anchor with an address, or any other tag (shortest, across lines). Case-sensitive: an
// upper-case anchor is markup here. The parts around href stop at '>' so that an anchor
// without an href does not reach out to a later one.
const RegexPattern& linkPattern() {
    static const RegexPattern pattern(
        R"(<a[^>\n]*?href=["'](?<url>.*?)["'][^>\n]*?>(?<name>.*?)</a>|<(.|\n)*?>)", 0);
    return pattern;
}

std::uint32_t codePoints(std::string_view text) {
    return static_cast<std::uint32_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (std::uint8_t(c) & 0xC0) != 0x80; }));
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool startsTag(const std::string& lower, std::string_view name) {
    if (lower.size() < name.size() + 1 || lower.compare(1, name.size(), name) != 0) {
        return false;
    }
    char after = lower.size() > name.size() + 1 ? lower[name.size() + 1] : '>';
    return after == '>' || after == ' ' || after == '/' || after == '\t' || after == '\n';
}

// The source length of the entity at `at` ('&'), or 0 when the text engine shows it as text.
std::size_t entityLength(std::string_view text, std::size_t at) {
    auto window = text.substr(at + 1, MAX_ENTITY_LENGTH + 1);
    auto semicolon = window.find(';');
    if (semicolon == std::string_view::npos || semicolon == 0) {
        return 0;
    }
    auto body = window.substr(0, semicolon);
    if (body.front() != '#') {
        return kit::namedEntity(body) ? semicolon + 2 : 0;
    }
    body.remove_prefix(1);
    bool hex = !body.empty() && (body.front() == 'x' || body.front() == 'X');
    if (hex) {
        body.remove_prefix(1);
    }
    if (body.empty()) {
        return 0;
    }
    bool digits = std::all_of(body.begin(), body.end(), [hex](char c) {
        return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                   : std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    return digits ? semicolon + 2 : 0;
}

// Counts what source pieces render as, in order, as the text engine shows them: entities and
// CR LF pairs are one character each; a line-break tag, paragraph end and list-item end is one
// line break, and so is a paragraph or list item that opens on a line that has text.
class RenderCounter {
public:
    std::uint32_t text(std::string_view text) {
        std::uint32_t hidden = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '&') {
                if (auto length = entityLength(text, i)) {
                    hidden += static_cast<std::uint32_t>(length - 1);
                    i += length - 1;
                }
            } else if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++hidden;
                ++i;
            }
        }
        if (!text.empty()) {
            mAtLineStart = text.back() == '\n' || text.back() == '\r';
        }
        return codePoints(text) - hidden;
    }

    std::uint32_t markup(std::string_view tag) {
        auto lower = lowerCase(tag);
        bool ends = lower.find("<br") != std::string::npos ||
                    lower.find("</p") != std::string::npos ||
                    lower.find("</li") != std::string::npos;
        bool opens = startsTag(lower, "p") || startsTag(lower, "li");
        if (ends || (opens && !mAtLineStart)) {
            mAtLineStart = true;
            return 1;
        }
        return 0;
    }

private:
    bool mAtLineStart = true;
};

std::optional<kit::Rectangle> firstBox(const LinkLocator::Link& link,
                                       const LinkLocator::CharBox& boxOf, std::uint32_t& index) {
    for (index = link.firstChar; index == link.firstChar || index < link.lastChar; ++index) {
        if (auto box = boxOf(index)) {
            return box;
        }
    }
    return std::nullopt;
}

std::optional<kit::Rectangle> lastBox(const LinkLocator::Link& link,
                                      const LinkLocator::CharBox& boxOf, std::uint32_t from) {
    for (std::uint32_t index = link.lastChar; index == link.lastChar || index > from; --index) {
        if (auto box = boxOf(index)) {
            return box;
        }
        if (index == 0) {
            break;
        }
    }
    return std::nullopt;
}

}  // namespace

std::uint32_t LinkLocator::renderedLength(std::string_view html) {
    static const RegexPattern tags(R"(<(.|\n)*?>)", 0);
    RenderCounter counter;
    std::uint32_t rendered = 0;
    std::size_t copied = 0;
    tags.forEachMatch(html, [&](const RegexPattern::Match& match) {
        rendered += counter.text(html.substr(copied, match.start() - copied));
        rendered += counter.markup(match.text(html));
        copied = match.end();
    });
    return rendered + counter.text(html.substr(copied));
}

std::vector<LinkLocator::Link> LinkLocator::findLinks(std::string_view html) {
    std::vector<Link> links;
    // Characters of the source so far that the rendered text does not have.
    std::uint32_t offset = 0;
    RenderCounter counter;
    std::size_t scanned = 0;
    std::uint32_t scannedChars = 0;
    linkPattern().forEachMatch(html, [&](const RegexPattern::Match& match) {
        auto between = html.substr(scanned, match.start() - scanned);
        auto betweenChars = codePoints(between);
        offset += betweenChars - counter.text(between);
        std::uint32_t position = scannedChars + betweenChars;
        auto text = match.text(html);
        auto length = codePoints(text);
        scanned = match.end();
        scannedChars = position + length;

        auto url = match.group("url");
        auto name = match.group("name");
        if (!url || !name) {
            offset += length - counter.markup(text);
            return;
        }
        auto nameText = html.substr(name->first, name->second - name->first);
        auto nameRendered = renderedLength(nameText);
        counter.text(nameText);  // the link's text leaves the line with text on it
        std::uint32_t first = position - offset;
        offset += length - nameRendered;
        if (nameRendered == 0) {
            return;
        }
        links.push_back({std::string(html.substr(url->first, url->second - url->first)),
                         std::string(nameText), first, first + nameRendered - 1});
    });
    return links;
}

std::vector<kit::Rectangle> LinkLocator::areas(const Link& link, const CharBox& boxOf,
                                               double fieldWidth) {
    std::uint32_t firstIndex = link.firstChar;
    auto first = firstBox(link, boxOf, firstIndex);
    if (!first) {
        return {};
    }
    auto last = lastBox(link, boxOf, link.firstChar);
    if (!last) {
        return {};
    }
    if (first->y == last->y) {
        return {first->united(*last)};
    }
    double height = first->height;
    if (height <= 0) {
        return {};
    }
    int lines = static_cast<int>((last->bottom() - first->y) / height);
    std::vector<kit::Rectangle> areas;
    for (int line = 0; line < lines; ++line) {
        double top = first->y + line * height;
        if (line == 0) {
            areas.push_back({first->x, top, fieldWidth - first->x, height});
        } else if (line == lines - 1) {
            areas.push_back({0, top, last->right(), height});
        } else {
            areas.push_back({0, top, fieldWidth, height});
        }
    }
    return areas;
}

}  // namespace app
