#pragma once
// What a fiscal-document screen is called with and hands back when it closes:
// the document's key (its number comes from the folio the caller typed, the
// screen's own rule), the client and the consecutive the caller gives. The
// screen names its parameters and its table's columns:
//
//   TakeCall(*this, kIssuedCallColumns, {.tipdoc = frA542tipdoc, ...});   // QVPrepare
//   HandBackCall(*this, kIssuedCallColumns, {.tipdoc = frA542tipdoc, ...}); // QVRelease

#include "revenue/documents/DocumentLines.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/screens/TransactionScreen.h"

#include <QString>

namespace revenue::documents {

// The screen's parameters.
struct DocumentCall {
    short& tipdoc;
    short& tipcte;
    int& client;
    short& emfc;
    short& scfc;
    short& alfc;
    int& consecutive;
    QString& series;
};

// The header's columns for them: the key as the document's tables name it,
// the client's and the consecutive's.
struct DocumentCallColumns {
    const LineColumnNames& key;
    QString client, consecutive;
};

inline const DocumentCallColumns kIssuedCallColumns{kIssuedLineNames, QStringLiteral("ncliente2"),
                                                    QStringLiteral("consecfac")};
inline const DocumentCallColumns kDraftCallColumns{kDraftLineNames, QStringLiteral("ncliente2tmp"),
                                                   QStringLiteral("consecfactmp")};

// The parameters into the header (the series right-trimmed).
inline void TakeCall(qv::screens::TransactionScreen& s, const DocumentCallColumns& n, const DocumentCall& c)
{
    s.SetAttr(1, n.key.docType, int(c.tipdoc));
    s.SetAttr(1, n.key.clientType, int(c.tipcte));
    s.SetAttr(1, n.client, c.client);
    s.SetAttr(1, n.key.branch, int(c.emfc));
    s.SetAttr(1, n.key.unit, int(c.scfc));
    s.SetAttr(1, n.key.warehouse, int(c.alfc));
    s.SetAttr(1, n.consecutive, c.consecutive);
    s.SetAttr(1, n.key.series, qv::RTrim(c.series));
}

// The header's values back into the parameters.
inline void HandBackCall(const qv::screens::TransactionScreen& s, const DocumentCallColumns& n, const DocumentCall& c)
{
    const auto number = [&s](const QString& column) { return short(s.Attr(1, column).toInt()); };
    c.tipdoc = number(n.key.docType);
    c.tipcte = number(n.key.clientType);
    c.client = s.Attr(1, n.client).toInt();
    c.emfc = number(n.key.branch);
    c.scfc = number(n.key.unit);
    c.alfc = number(n.key.warehouse);
    c.consecutive = s.Attr(1, n.consecutive).toInt();
    c.series = s.Attr(1, n.key.series).toString();
}

} // namespace revenue::documents
