/*
 * Parses a whole XML text up front into a flat list of nodes, then serves them one at a time.
 * OpenText fills the list and OpenFile feeds it from disk; both go through Close, which wipes
 * nodes, position and error. Read only moves pos_ along the list, and the accessors answer for the
 * node it stands on. A parse error is stored at once but shown by ErrCode only when Read has
 * passed the last node, so the part before the fault stays usable.
 */
#include "runtime/net/XmlReader.h"

#include <QFile>
#include <QXmlStreamReader>

namespace qv::net {

// Expects Close to have run, so that the position is before the first node. With no nodes left,
// the first Read reports the error at once.
void QVXmlReader::limitReached(const QString& why) {
    // Nothing of such a text is offered: it is refused whole.
    nodes_.clear();
    text_.clear();
    errCode_ = static_cast<int>(QXmlStreamReader::CustomError);
    errText_ = why;
    limit_ = true;
}

bool QVXmlReader::OpenText(const QString& text) {
    Close();
    if (text.size() > MaxTextLength) {
        limitReached(QStringLiteral("The XML text is longer than %1 characters.").arg(MaxTextLength));
        return false;
    }
    // Example: an element a holding x, then a child b holding y, then z, fills text_ with xyz. The
    // list becomes start a with range 0 to 3, simple b with range 1 to 2, and end a.
    QXmlStreamReader xr(text);
    // Open elements: index of the start node and whether a child element was
    // seen. Text goes once into text_; an element keeps the range of it that
    // lies between its start and its end (its own text and its children's).
    struct Open { int index; bool hasChild; };
    std::vector<Open> stack;
    int elements = 0;
    while (!xr.atEnd()) {
        const auto tok = xr.readNext();
        if (tok == QXmlStreamReader::StartElement) {
            // The stack holds the elements already open, so 256 levels pass and the 257th is
            // refused.
            if (static_cast<int>(stack.size()) >= MaxDepth) {
                limitReached(QStringLiteral("The XML text nests elements more than %1 deep.").arg(MaxDepth));
                return false;
            }
            if (++elements > MaxElements) {
                limitReached(QStringLiteral("The XML text holds more than %1 elements.").arg(MaxElements));
                return false;
            }
            // Decides how the parent will close: with an end node of its own instead of as a
            // single simple node.
            if (!stack.empty())
                stack.back().hasChild = true;
            Node n;
            n.type = XmlNodeType::StartElement;
            n.name = xr.qualifiedName().toString();
            n.localName = xr.name().toString();
            n.ns = xr.namespaceUri().toString();
            for (const auto& a : xr.attributes()) {
                n.attrNames << a.qualifiedName().toString();
                n.attrValues << a.value().toString();
            }
            // Qt reports namespace declarations apart from the attributes. They are added under
            // their written names, such as xmlns:xsi, so callers can find them like other
            // attributes.
            for (const auto& d : xr.namespaceDeclarations()) {
                n.attrNames << (d.prefix().isEmpty() ? QStringLiteral("xmlns")
                                                     : QStringLiteral("xmlns:") + d.prefix().toString());
                n.attrValues << d.namespaceUri().toString();
            }
            n.textBegin = n.textEnd = text_.size();
            nodes_.push_back(std::move(n));
            stack.push_back({static_cast<int>(nodes_.size()) - 1, false});
        } else if (tok == QXmlStreamReader::Characters) {
            // Text outside the root element is dropped.
            if (!stack.empty())
                text_ += xr.text();
        } else if (tok == QXmlStreamReader::EndElement) {
            if (stack.empty())
                break;
            Open o = stack.back();
            stack.pop_back();
            Node& start = nodes_[o.index];
            start.textEnd = text_.size();
            if (!o.hasChild) {
                start.simple = true;  // one node for the whole element
            } else {
                // The names are copied out of start before the push_back, which may move the
                // vector's storage and leave start dangling; start must not be used after it.
                Node end;
                end.type = XmlNodeType::EndElement;
                end.name = start.name;
                end.localName = start.localName;
                end.ns = start.ns;
                nodes_.push_back(std::move(end));
            }
        }
    }
    // The nodes read so far stay. Elements still open get no end node and are not marked simple.
    if (xr.hasError()) {
        // Elements left open keep the text read up to the fault.
        for (const Open& o : stack)
            nodes_[o.index].textEnd = text_.size();
        errCode_ = static_cast<int>(xr.error());
        errText_ = xr.errorString() + QStringLiteral(" (line %1, column %2)")
                                          .arg(xr.lineNumber())
                                          .arg(xr.columnNumber());
        return false;
    }
    return true;
}

bool QVXmlReader::OpenFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Close();
        errCode_ = 1;
        errText_ = QStringLiteral("Cannot open file %1: %2").arg(path, f.errorString());
        // Set directly, unlike for a broken text: ErrCode shows the failure without a Read.
        errReached_ = true;
        return false;
    }
    // Checked before readAll, so an oversized file is never loaded. The bound counts bytes here
    // and characters in OpenText.
    if (f.size() > MaxTextLength) {
        // Close also clears the error fields, so it has to come before limitReached sets them.
        Close();
        limitReached(QStringLiteral("The file %1 is larger than %2 bytes.").arg(path).arg(MaxTextLength));
        return false;
    }
    return OpenText(QString::fromUtf8(f.readAll()));
}

void QVXmlReader::Close() {
    nodes_.clear();
    text_.clear();
    pos_ = -1;
    errCode_ = 0;
    errText_.clear();
    errReached_ = false;
    limit_ = false;
}

int QVXmlReader::Read() {
    // The position stops one past the last node, so calling Read again at the end repeats the same
    // 0 or negative code.
    if (pos_ < static_cast<int>(nodes_.size()))
        ++pos_;
    if (pos_ < static_cast<int>(nodes_.size()))
        return 1;
    if (errCode_ != 0) {
        errReached_ = true;
        return -errCode_;
    }
    return 0;
}

// Null before the first Read and after the last node; the accessors then return None, false, 0 or
// an empty string.
const QVXmlReader::Node* QVXmlReader::current() const {
    if (pos_ < 0 || pos_ >= static_cast<int>(nodes_.size()))
        return nullptr;
    return &nodes_[pos_];
}

XmlNodeType QVXmlReader::NodeType() const { auto n = current(); return n ? n->type : XmlNodeType::None; }
QString QVXmlReader::Name() const { auto n = current(); return n ? n->name : QString(); }
QString QVXmlReader::LocalName() const { auto n = current(); return n ? n->localName : QString(); }
QString QVXmlReader::NamespaceURI() const { auto n = current(); return n ? n->ns : QString(); }
QString QVXmlReader::Value() const {
    auto n = current();
    // For a complex element this includes the text of its children; an end node gives an empty
    // string.
    return n && n->type == XmlNodeType::StartElement ? text_.mid(n->textBegin, n->textEnd - n->textBegin) : QString();
}
bool QVXmlReader::IsSimple() const {
    auto n = current();
    return n && n->type == XmlNodeType::StartElement && n->simple;
}
bool QVXmlReader::IsEmptyElement() const {
    auto n = current();
    // White space alone counts as empty, but an element with children does not, even if it holds
    // no text. The view trims without copying the text.
    return n && n->type == XmlNodeType::StartElement && n->simple &&
           QStringView(text_).mid(n->textBegin, n->textEnd - n->textBegin).trimmed().isEmpty();
}
int QVXmlReader::AttributeCount() const { auto n = current(); return n ? n->attrNames.size() : 0; }
QString QVXmlReader::AttributeName(int i) const {
    auto n = current();
    return n && i >= 0 && i < n->attrNames.size() ? n->attrNames[i] : QString();
}
QString QVXmlReader::AttributeValue(int i) const {
    auto n = current();
    return n && i >= 0 && i < n->attrValues.size() ? n->attrValues[i] : QString();
}
QString QVXmlReader::AttributeByName(const QString& name) const {
    auto n = current();
    if (!n)
        return {};
    for (int i = 0; i < n->attrNames.size(); ++i) {
        const QString& a = n->attrNames[i];
        // Asking for type also finds xsi:type. The first match in list order wins, and namespace
        // declarations stand after the ordinary attributes.
        if (a == name || a.section(u':', -1) == name)
            return n->attrValues[i];
    }
    return {};
}

// On a simple element or an end node it returns 1 without moving, so a caller's next Read goes on
// correctly either way. Otherwise it stops on the matching end node, or returns the Read result if
// the text breaks off first.
int QVXmlReader::SkipElement() {
    auto n = current();
    if (!n || n->type != XmlNodeType::StartElement || n->simple)
        return 1;
    int depth = 0;
    int r;
    while ((r = Read()) > 0) {
        auto c = current();
        // Simple elements have no end node; counting them would leave depth too high and run past
        // the element's end.
        if (c->type == XmlNodeType::StartElement && !c->simple)
            ++depth;
        else if (c->type == XmlNodeType::EndElement) {
            if (depth == 0)
                return r;
            --depth;
        }
    }
    return r;
}

QString RightTrimmed(const QString& s) {
    // Tabs and line breaks count as white space too; a string of nothing else becomes empty.
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace()) --n;
    return s.left(n);
}

} // namespace qv::net
