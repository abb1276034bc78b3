// The text of XML elements and attributes: entities read and written.
#pragma once
#include <string>
#include <string_view>

namespace kestrel {

// The text with XML's entities read (&amp; &lt; &gt; &quot; &apos; &#NN; &#xNN;, characters
// as UTF-8) appended to `out`; false for an entity that is none of these.
bool DecodeXmlText(std::string_view raw, std::string& out);
// The text with "&", "<", ">" and '"' written as entities.
std::string EscapeXmlText(std::string_view text);

}  // namespace kestrel
