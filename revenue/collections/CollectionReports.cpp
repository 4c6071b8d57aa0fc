/*
 * Gives the printed collection reports their folio bounds as text, their document captions and
 * their notice that nothing matched.
 */
#include "revenue/collections/CollectionReports.h"

#include "runtime/report/ReportFrame.h"
#include "runtime/core/Message.h"

namespace revenue::collections {

QString FolioBoundText(std::int32_t folio)
{
    const QString digits = QString::number(folio);
    // 202 gives "00000202" and 123456789 gives "12345678"; with equal widths, comparing the texts
    // orders folios as their numbers would.
    return digits.size() >= 8 ? digits.left(8) : digits.rightJustified(8, u'0');
}

QString ReportTipdocText(int tipdoc)
{
    switch (tipdoc) {
    case 1: return QStringLiteral("Factura");
    case 3: return QStringLiteral("Nota de Credito");
    case 4: return QStringLiteral("Nota de Cargo");
    }
    return {};
}

void TellNothingToPrint()
{
    qv::ShowMessage(NothingToPrintText(), qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

QString NothingToPrintText()
{
    return qv::report::NothingMatchedText();
}

} // namespace revenue::collections
