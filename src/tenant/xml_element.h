#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// A parsed XML element with its namespace, attributes and text, enough for the path queries of
// the archive scans. Names are local names; namespaces are URIs (empty for none).
struct XmlElement {
    XmlElement() = default;
    // Frees the subtree without recursion.
    ~XmlElement();
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;

    struct Attribute {
        std::string namespace_uri;
        std::string name;
        std::string value;
    };

    std::string namespace_uri;
    std::string name;
    std::vector<Attribute> attributes;
    // Character data before the first child element, and after this element's end tag up to
    // the next tag of its parent.
    std::string text;
    std::string tail;
    std::vector<std::unique_ptr<XmlElement>> children;

    bool is(std::string_view element_namespace, std::string_view local_name) const {
        return namespace_uri == element_namespace && name == local_name;
    }
    // The value of an attribute, or nullptr.
    const std::string* attribute(std::string_view attribute_namespace,
                                 std::string_view local_name) const;
    // All character data inside the element, its children's included, in document order.
    std::string text_content() const;
};

// Elements nested deeper than this are refused: the tree's walks recurse once per level.
inline constexpr std::size_t kMaxXmlDepth = 256;

// Parses a whole document and returns its root element; throws tarnwick::Error when the bytes
// are not well-formed XML, nest elements deeper than kMaxXmlDepth or hold a document type
// declaration (no entity is ever expanded). `what` names the document in the message.
std::unique_ptr<XmlElement> parse_xml(std::string_view bytes, const std::string& what);

}  // namespace tarnwick
