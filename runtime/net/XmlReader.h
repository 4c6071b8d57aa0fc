#pragma once
// Node reader over an XML text, in the shape the data types and the SOAP
// clients read with: Read() moves to the next element node (start or end),
// skipping blanks, comments and processing instructions. An element that holds
// only text (or nothing) is one node: the reader stands on its start, Value()
// gives the text, and the next Read() moves past its end. An element with
// child elements gives a start node and, after its children, an end node.
//
// Outside input is read within bounds: a text longer than MaxTextLength,
// nesting elements deeper than MaxDepth or holding more than MaxElements
// elements is refused whole (no node is offered, LimitExceeded() says why the
// reader failed). Memory grows with the text, not
// with its depth: each element keeps a range of one shared copy of the text.

#include <QString>
#include <QStringList>
#include <vector>

namespace qv::net {

enum class XmlNodeType { None = 0, StartElement = 1, EndElement = 2 };

class QVXmlReader {
public:
    static constexpr int MaxDepth = 256;
    static constexpr qsizetype MaxTextLength = 32 * 1024 * 1024;
    static constexpr int MaxElements = 500000;

    QVXmlReader() = default;
    explicit QVXmlReader(const QString& text) { OpenText(text); }

    // Opens on a text; false when it is not well-formed (the nodes before the
    // fault can still be read, the fault is reported when reading reaches it).
    bool OpenText(const QString& text);
    bool OpenFile(const QString& path);
    void Close();

    // Reads the next node: 1 when a node was read, 0 at the end of the text,
    // negative (minus the error code) when the text is broken at that point.
    int Read();

    XmlNodeType NodeType() const;
    QString Name() const;       // qualified name as written ("ns1:idLogin")
    QString LocalName() const;  // part after the last ':'
    QString NamespaceURI() const;
    QString Value() const;      // text of a simple element; all inner text of a complex one
    bool IsSimple() const;      // start node of an element without child elements
    bool IsEmptyElement() const;  // simple element whose text is empty after trimming

    int AttributeCount() const;
    QString AttributeName(int index) const;   // from 0
    QString AttributeValue(int index) const;
    QString AttributeByName(const QString& name) const;  // qualified or local name

    // The reader's own error: 0 and empty while the text read so far is sound.
    int ErrCode() const { return errReached_ ? errCode_ : 0; }
    QString ErrDescription() const { return errReached_ ? errText_ : QString(); }
    // False when the text could not be opened or is not well-formed anywhere.
    bool Sound() const { return errCode_ == 0; }
    // The text was refused for its length, depth or number of elements.
    bool LimitExceeded() const { return limit_; }
    bool AtEnd() const { return pos_ >= static_cast<int>(nodes_.size()); }

    // Reads on until the end node of the element whose start is the current
    // node (or nothing for a simple element). Returns the last Read() result.
    int SkipElement();

private:
    struct Node {
        XmlNodeType type = XmlNodeType::None;
        QString name, localName, ns;
        qsizetype textBegin = 0, textEnd = 0;   // range of text_
        bool simple = false;
        QStringList attrNames, attrValues;
    };
    const Node* current() const;
    void limitReached(const QString& why);

    std::vector<Node> nodes_;
    QString text_;
    int pos_ = -1;
    int errCode_ = 0;
    QString errText_;
    bool errReached_ = false;
    bool limit_ = false;
};

// The text without its trailing white space (values travel right-trimmed).
QString RightTrimmed(const QString& s);

} // namespace qv::net
