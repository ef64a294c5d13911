/*
 * Builds an owned tree of XmlElement from an XML document in one pass of a stream reader. It keeps
 * a stack of the elements still open and hands character data to the innermost open element's
 * text, or to the tail of the element that closed last. A document type declaration, nesting
 * deeper than kMaxXmlDepth, malformed bytes or a missing root each throw Error. Queries on the
 * tree read attributes by namespace and local name, or gather all nested text, and the destructor
 * frees deep trees without recursion.
 */
#include "tenant/xml_element.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QXmlStreamReader>

#include "core/error.h"
#include "core/translated.h"

namespace tarnwick {
namespace {

std::string utf8(QStringView text) {
    QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Text is rebuilt in document order: an element's own text, then for each child that child's
// content followed by its tail. For <a>x<b>y</b>z</a>, a.text is "x", b.text is "y" and b.tail is
// "z", giving "xyz". Recursion depth equals tree depth, which parse_xml bounds.
void append_text_content(const XmlElement& element, std::string& out) {
    out += element.text;
    for (const auto& child : element.children) {
        append_text_content(*child, out);
        out += child->tail;
    }
}

}  // namespace

XmlElement::~XmlElement() {
    // Children are moved out before any of them is destroyed, and each popped element's children
    // are moved into pending before it goes. So every destructor call below finds an empty
    // children vector and stack depth stays constant however deep the tree is.
    std::vector<std::unique_ptr<XmlElement>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<XmlElement> element = std::move(pending.back());
        pending.pop_back();
        for (auto& child : element->children) {
            pending.push_back(std::move(child));
        }
        element->children.clear();
    }  // each element is freed with no children left
}

const std::string* XmlElement::attribute(std::string_view attribute_namespace,
                                         std::string_view local_name) const {
    // Returns the first match, pointing into `attributes`, so the pointer is valid only while that
    // vector is unchanged. Unprefixed attributes carry an empty namespace URI, so they are found
    // with an empty attribute_namespace.
    for (const Attribute& candidate : attributes) {
        if (candidate.namespace_uri == attribute_namespace && candidate.name == local_name) {
            return &candidate.value;
        }
    }
    return nullptr;
}

std::string XmlElement::text_content() const {
    std::string out;
    append_text_content(*this, out);
    return out;
}

std::unique_ptr<XmlElement> parse_xml(std::string_view bytes, const std::string& what) {
    // fromRawData wraps the bytes without copying them. This is sound because the reader is local
    // and `bytes` outlives it.
    QXmlStreamReader reader(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    std::unique_ptr<XmlElement> root;
    std::vector<XmlElement*> open;
    XmlElement* last_closed = nullptr;  // its tail collects text until the next tag
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                // The check runs before the new element is pushed, so at most kMaxXmlDepth
                // elements are ever open. With a limit of 256, the 257th nested start tag throws.
                if (open.size() >= kMaxXmlDepth) {
                    throw Error(
                        filled(QCoreApplication::translate("TenantReply",
                                                           "Ungültiges XML in %1: mehr als %2 "
                                                           "verschachtelte Elemente (Zeile %3)"),
                               what, kMaxXmlDepth, reader.lineNumber()));
                }
                auto element = std::make_unique<XmlElement>();
                element->namespace_uri = utf8(reader.namespaceUri());
                element->name = utf8(reader.name());
                for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                    element->attributes.push_back({utf8(attribute.namespaceUri()),
                                                   utf8(attribute.name()),
                                                   utf8(attribute.value())});
                }
                // The raw pointer stays valid after the unique_ptr moves into root or into the
                // parent's children, because moving a unique_ptr does not move the element it
                // owns.
                XmlElement* raw = element.get();
                if (open.empty()) {
                    root = std::move(element);
                } else {
                    open.back()->children.push_back(std::move(element));
                }
                open.push_back(raw);
                // Text after a start tag belongs to the new element's text, not to the tail of a
                // sibling that closed earlier.
                last_closed = nullptr;
                break;
            }
            case QXmlStreamReader::DTD:
                // A document type may declare entities, whose expansion can turn a small file
                // into gigabytes of text; flow and mapping files have none.
                throw Error(
                    QCoreApplication::translate(
                        "XmlDocument",
                        "%1 enthält eine Dokumenttypdeklaration (DOCTYPE, Zeile %2); "
                        "Tarnwick liest XML nur ohne sie, damit keine Entitäten "
                        "expandiert werden.")
                        .arg(QString::fromStdString(what), QString::number(reader.lineNumber()))
                        .toStdString());
            case QXmlStreamReader::EndElement:
                // Characters after this end tag now go to this element's tail until the next start
                // tag resets last_closed.
                last_closed = open.back();
                open.pop_back();
                break;
            case QXmlStreamReader::Characters:
                // Comments and processing instructions fall to the default case and are skipped.
                // Text on both sides of one is therefore joined into the same text or tail:
                // "a<!--c-->b" gives "ab".
                if (last_closed != nullptr) {
                    last_closed->tail += utf8(reader.text());
                } else if (!open.empty()) {
                    open.back()->text += utf8(reader.text());
                }
                break;
            default:
                break;
        }
    }
    // An empty input, or one holding only a prolog, yields no error from the reader but no root
    // either, and is refused here.
    if (reader.hasError() || root == nullptr) {
        throw Error(filled(
            QCoreApplication::translate("TenantReply", "Ungültiges XML in %1: %2 (Zeile %3)"), what,
            reader.errorString(), reader.lineNumber()));
    }
    return root;
}

}  // namespace tarnwick
